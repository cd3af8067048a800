// The values of module bindings. A global keeps its value in a box, a variable of compiled code at
// the address of its C variable, and a dynamic variable in the running thread's table.
#include "eval/ast-eval/internal.h"
#include "vob/support/raising.h"

namespace vob::interpreter {
namespace {

Value signal_unbound(Value binding) { return raise_unbound_variable(binding_name(binding)); }

// A reference into the running thread's storage, used both to read and to assign.
Value& dynamic_value_at(Value locative) { return *place_in_holder(tregs, locative); }

// Every method definition ends here too, for it stores its generic back into the variable.
Value write_runtime_binding(Value value, Value binding) {
  const Value written = env_runtime_value_setter(value, binding_locative(binding));
  // Has to follow the store, since it compares what the variables hold now with what they held
  // when built.
  notice_changes();
  return written;
}

// Each definition makes a new variable, so defining a binding again gives it another locative. If
// none can be made, the answer is #f and the binding stays as it was. The locative is stored
// before the value is set through it.
Value define_dynamic_binding(Value value, Value binding) {
  const P variable = YPfab_dyn_var();
  if (!variable) return False;
  const Value locative = Value::from_word(YPlb(variable));
  binding_locative_setter(locative, binding);
  return env_dynamic_value_setter(value, locative);
}

void define_global_access() {
  define_method(env_global_binding_value, {{"b", ModuleBinding}}, [](Value b) {
    // The box is tested, not its content, so a global whose value is #f still counts as bound.
    const Value box = binding_global_box(b);
    return box ? global_box_value(box) : signal_unbound(b);
  });

  // Assigning an unbound global binds it: with no box yet, one is made. No error is signalled,
  // unlike for a dynamic variable.
  define_method(env_global_binding_value_setter, {"value", {"b", ModuleBinding}},
                [](Value value, Value b) {
                  if (const Value box = binding_global_box(b))
                    return global_box_value_setter(value, box);
                  // Filled first, so that no other thread finds it empty.
                  binding_global_box_setter(new_(GlobalBox, global_box_value, value), b);
                  return value;
                });

  define_method(env_global_binding_bound_p, {{"b", ModuleBinding}}, Log,
                [](Value b) { return bool(binding_global_box(b)); });

  // The default is a program tree, evaluated in `env` only when the binding has no value.
  define_method(env_global_binding_value_or, {{"b", ModuleBinding}, "default", {"env", LocEnv}},
                [](Value b, Value fallback, Value env) {
                  return env_global_binding_bound_p(b) ? env_global_binding_value(b)
                                                       : ast_eval(fallback, env);
                });
}

void define_access_through_locatives() {
  define_method(env_runtime_value, {{"x", Loc}}, [](Value x) { return loc_val(x); });
  define_method(env_runtime_value_setter, {"v", {"x", Loc}},
                [](Value v, Value x) { return loc_val_setter(v, x); });
  define_method(env_dynamic_value, {{"x", Loc}}, [](Value x) { return dynamic_value_at(x); });
  define_method(env_dynamic_value_setter, {"v", {"x", Loc}},
                [](Value v, Value x) { return dynamic_value_at(x) = v; });
}

}  // namespace

// A variable of compiled code has an address before it has a value, so the word stored there is
// compared with the unbound mark. For other bindings it is enough that the holder is not #f; the
// running thread's value of a dynamic variable is not looked at.
bool has_value(Value binding) {
  const Value holder = binding_info(binding);
  if (holder.is_loc() && binding_kind(binding) == "runtime"_sym)
    return *holder.address<P>() != PNUL;
  return bool(holder);
}

Value read_binding(Value binding) {
  const Value kind = binding_kind(binding);
  // The global reader tests its own box, so `has_value` is asked only for the two kinds that are
  // reached through a locative.
  if (kind != "runtime"_sym && kind != "dynamic"_sym) return env_global_binding_value(binding);
  if (!has_value(binding)) return signal_unbound(binding);
  const Value locative = binding_locative(binding);
  return kind == "runtime"_sym ? env_runtime_value(locative) : env_dynamic_value(locative);
}

// A runtime variable may be written while it is still unbound, which is how it gets its first
// value. A dynamic one must have been defined before, as there would be no locative to write
// through; then the answer is whatever the signal returns.
Value write_binding(Value value, Value binding) {
  const Value kind = binding_kind(binding);
  if (kind == "runtime"_sym) return write_runtime_binding(value, binding);
  if (kind != "dynamic"_sym) return env_global_binding_value_setter(value, binding);
  if (!has_value(binding)) return signal_unbound(binding);
  return env_dynamic_value_setter(value, binding_locative(binding));
}

void define_binding_access() {
  define_global_access();
  define_access_through_locatives();

  define_method(env_define_binding_bang, {"b", "v"}, [](Value b, Value v) {
    const Value kind = binding_kind(b);
    // For these kinds a first write is also the definition. A dynamic binding needs its variable
    // made first, for `write_binding` would signal it as unbound.
    if (kind == "runtime"_sym || kind == "global"_sym) return write_binding(v, b);
    if (kind == "dynamic"_sym) return define_dynamic_binding(v, b);
    return internal_error("Defining invalid binding kind %=", kind);
  });

  // The default is a value that the caller has already evaluated, not a tree.
  define_function(binding_value_or, {{"binding", ModuleBinding}, "default"},
                  [](Value binding, Value fallback) {
                    return has_value(binding) ? read_binding(binding) : fallback;
                  });

  // Gives the name a binding to resolve to. In translated steps `primitive_step` answers it from
  // the activation instead.
  define_function(init_environment_for_eval, {{"env", StaticGlobalEnvironment}}, [](Value env) {
    return ast_define_binding(env, "%next-methods"_sym, False, "predefined"_sym);
  });
}

}  // namespace vob::interpreter
