// Frames of local variables, addressed by position or searched by name.
#include "eval/ast-eval/internal.h"

namespace vob::interpreter {
namespace {

// The position of `name` in this one frame, or -1.
int offset_of(Value name, Value env) {
  return position_in(env_names(env), [=](Value bound) { return bound == name; });
}

// Here `i` counts frames outwards and `j` is the position within the frame reached. For i = 1 and
// j = 0 the method calls the generic again on the parent with i = 0, which then reads the parent's
// first value.
void define_access_by_position() {
  define_method(
      env_local_value, {{"env", LocEnv}, {"i", Int}, {"j", Int}}, [](Value env, int i, Value j) {
        return i == 0 ? rep_elt(env_values(env), j) : env_local_value(env_parent(env), i - 1, j);
      });
  define_method(env_local_value_setter, {"v", {"env", LocEnv}, {"i", Int}, {"j", Int}},
                [](Value v, Value env, int i, Value j) {
                  return i == 0 ? rep_elt_setter(v, env_values(env), j)
                                : env_local_value_setter(v, env_parent(env), i - 1, j);
                });

  define_method(env_local_reference_value, {{"env", LocEnv}, {"ref", LocalReference}},
                [](Value env, Value ref) {
                  return env_local_value(env, reference_frame_number(ref),
                                         reference_frame_offset(ref));
                });
  define_method(env_local_reference_value_setter, {"val", {"env", LocEnv}, {"ref", LocalReference}},
                [](Value val, Value env, Value ref) {
                  return env_local_value_setter(val, env, reference_frame_number(ref),
                                                reference_frame_offset(ref));
                });
}

// The innermost frame that holds the name wins, so an inner variable hides an outer one of the
// same name.
void define_access_by_name() {
  define_method(env_binding_value, {{"env", LocEnv}, {"name", Sym}}, [](Value env, Value name) {
    // The search ends here, so a name that no frame holds reads as False, just like a variable
    // whose value is False.
    if (env == k_nul_loc_env) return False;
    const int offset = offset_of(name, env);
    return offset < 0 ? env_binding_value(env_parent(env), name) : rep_elt(env_values(env), offset);
  });
  define_method(env_binding_value_setter, {"v", {"env", LocEnv}, {"name", Sym}},
                [](Value v, Value env, Value name) {
                  // The name must be bound in `env` or in a frame around it.
                  const int offset = offset_of(name, env);
                  return offset < 0 ? env_binding_value_setter(v, env_parent(env), name)
                                    : rep_elt_setter(v, env_values(env), offset);
                });
}

}  // namespace

void define_frames() {
  // `environment_of` in step.h relies on the order of these props.
  define_class(LocEnv, {Any});
  define_prop(env_parent, LocEnv, Any, False);
  define_prop(env_function, LocEnv, Any, False);
  define_prop(env_names, LocEnv, Lst, Nil);
  define_prop(env_values, LocEnv, Rep);
  // The end of each chain of frames. Its names default to Nil and its parent and function to
  // False, so a search finds nothing in it and `running_function` stops after it. It can be made
  // only once the props above exist.
  k_nul_loc_env = new_(LocEnv);

  // Names and values are matched by position alone: with names (x y) and arguments (1 2), y is
  // found at offset 1 and reads 2. The values are copied out of the list, so a later assignment to
  // a variable does not alter `args`.
  define_method(env_frame_bang, {{"env", LocEnv}, "function", {"names", Lst}, {"args", Lst}},
                LocEnv, [](Value env, Value function, Value names, Value args) {
                  const Value values = rep_fab(count_items(args), False);
                  int offset = 0;
                  for (Value x : list_items(args)) rep_elt_setter(x, values, offset++);
                  return new_(LocEnv, env_parent, env, env_function, function, env_values, values,
                              env_names, names);
                });

  define_access_by_position();
  define_access_by_name();
}

}  // namespace vob::interpreter
