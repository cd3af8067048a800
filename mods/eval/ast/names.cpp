// Local scopes, and the resolution of a name into a reference node.
#include "eval/ast/internal.h"
#include "vob/support/locking.h"

namespace vob::ast {
namespace {

// The bindings of the functions and classes that native macros name, made once for each. Each is of
// kind `runtime` in the library's module, but its cell is the one of the function or class the
// system built, which programs never assign.
platform::RecursiveLock own_bindings_lock;
// Maps an own name to its binding. It stays null until the first request, and is read and filled
// only while `own_bindings_lock` is held.
Value own_bindings;

// The search and the creation happen under one hold of the lock, so two threads that name the same
// function get the same binding. The binding's info is the location of `built`, so the cell is
// shared and not copied.
Value own_binding(Value own_name, const void* variable, const Value* built) {
  return while_holding(own_bindings_lock, [&] {
    if (own_bindings.is_null()) own_bindings = fab(Tab, 0);
    if (const Value known = elt_or(own_bindings, own_name, False)) return known;
    const Value binding =
        new_(ModuleBinding, binding_name, name_of_variable(variable), binding_kind, "runtime"_sym,
             binding_module, runtime_module(module_of_variable(variable)), binding_free_p, False,
             binding_info, Value::loc(built));
    return elt_setter(binding, own_bindings, own_name);
  });
}

void define_local_scopes() {
  define_method(
      r_extend_star, {"r", {"bindings", Lst}}, StaticEnvironment, [](Value r, Value bindings) {
        // The new scope points to `r` and leaves it unchanged, so several inner scopes can share
        // one outer scope.
        return new_(StaticLocalEnvironment, environment_next, r, environment_bindings, bindings);
      });

  // A loop along the scopes that this method would be called for again, so that their number
  // costs no stack.
  define_method(find_binding, {"name", {"r", StaticLocalEnvironment}}, [](Value name, Value r) {
    // Scopes are searched from the innermost outwards, so an inner variable hides an outer one of
    // the same name.
    for (;; safe_point()) {
      for (Value binding : list_items(environment_bindings(r)))
        if (binding_name(binding) == name) return binding;
      r = environment_next(r);
      // The loop may stand in for the generic call only while the next scope is exactly of this
      // class and `find_binding` has its built-in methods. Otherwise a more specific method could
      // apply, so the call is dispatched.
      if (!r.is_exactly(StaticLocalEnvironment) || !find_binding.as_built_for_built_ins())
        return find_binding(name, r);
    }
  });
  // Ends the chain of environments. The #f leads `objectify_binding` to treat the name as a free
  // global one.
  define_method(find_binding, {"name", {"r", StaticNulEnvironment}},
                [](Value, Value) { return False; });
}

// Counts frames outwards from `r`, starting at 0. With the scope (a b) inside the scope (c), `b`
// is at frame 0, offset 1, and `c` at frame 1, offset 0. Bindings are compared by identity, so a
// variable of the same name in between does no harm. The answer holds only for a use at the depth
// of `r`.
Value frame_and_offset(Value binding, Value r) {
  for (int frame = 0; r.is(StaticLocalEnvironment); ++frame, r = environment_next(r)) {
    safe_point();
    const int offset = position_in(environment_bindings(r), [=](Value x) { return x == binding; });
    if (offset >= 0) return tuple_of(frame, offset);
  }
  return namespace_error("didn't find local binding %= in %=", binding_name(binding), r);
}

// The use is counted on whatever the binding holds as its value, which is #f by default.
Value refer_to_local(Value, Value binding, Value r) {
  const Value place = compute_local_reference_offsets(binding, r);
  incf_ref_count(binding_value(binding));
  return new_(LocalReference, reference_binding, binding, reference_frame_number, first(place),
              reference_frame_offset, second(place));
}

// The reference is registered from `r`, the place of use, and the binding's kind then selects the
// node class.
Value refer_to_module_binding(Value, Value binding, Value r) {
  register_referenced_binding(r, binding);
  return new_(binding_reference_class(binding), reference_binding, binding);
}

// A new binding kind needs a branch here, since an unlisted one is an error.
Value reference_class_of(Value binding) {
  const Value kind = binding_kind(binding);
  if (kind == "global"_sym) return GlobalReference;
  if (kind == "predefined"_sym) return PredefinedReference;
  if (kind == "runtime"_sym) return RuntimeReference;
  if (kind == "dynamic"_sym) return DynamicReference;
  if (kind == "macro"_sym) return MacroReference;
  if (kind == "magic"_sym) return MagicReference;
  return ast_error("Unknown binding-kind %=", kind);
}

// The binding made here stays free until a definition fills it.
Value refer_to_unknown_name(Value name, Value r) {
  // Where foreign names are not allowed, a name with a colon goes on as an ordinary global name.
  const Value globals = find_static_global_environment(r);
  if (environment_allows_foreign_names_p(globals) && foreign_name_p(name))
    return objectify_foreign_reference(name, r);

  // Another thread may have made it meanwhile.
  bool made = false;
  const Value binding = find_or_add_binding(
      name, globals, globals,
      [&] {
        return new_(ModuleBinding, binding_free_p, True, binding_kind, "global"_sym, binding_name,
                    name, binding_module, find_environment_module(r));
      },
      made);
  // The binding that another thread made can be of any kind, so it goes through the general
  // dispatch. One made here is known to be `global`.
  if (!made) return objectify_binding(name, binding, r);
  register_referenced_binding(globals, binding);
  return new_(GlobalReference, reference_binding, binding);
}

// Splits at the first colon: `a/b:car` means `car` in module `a/b`, and `a:b:c` means `b:c` in
// module `a`. `:car` and `a:` are refused, as either part would be empty.
Value refer_to_qualified_name(Value name, Value r) {
  const std::string_view text = as_text(as(Str, name));
  const size_t colon = text.find(':');
  if (colon == text.npos || colon == 0 || colon + 1 == text.size())
    return syntax_error("Malformed foreign name %s.\n", name);
  const std::string_view module_part = text.substr(0, colon), name_part = text.substr(colon + 1);

  const Value globals = find_static_global_environment(r);
  const Value module = probe_module(environment_module_loader(globals), intern(module_part));
  ensure_module_data(module);
  // The search is in the module's target environment and not in its exports, so names that it does
  // not export are found too.
  const Value binding = find_binding(intern(name_part), module_target_environment(module));
  if (!binding) return namespace_error("No binding %s in %s.\n", name_part, module_part);
  insert_global_bang(binding, globals);
  return objectify_binding(name, binding, r);
}

}  // namespace

void define_name_resolution() {
  define_local_scopes();

  define_method(objectify_symbol, {{"name", Sym}, "r"}, [](Value name, Value r) {
    // Own names are tried before `r` is searched, so no variable of the program can capture a name
    // that a native macro put into its expansion.
    if (const FunctionVariable* variable = owner_of_own_name(name))
      return objectify_binding(name, own_binding(name, variable, &variable->built), r);
    if (const ClassVariable* variable = class_owner_of_own_name(name))
      return objectify_binding(name, own_binding(name, variable, &variable->built), r);
    return objectify_binding(name, find_binding(name, r), r);
  });

  // The general case, reached when `find_binding` answered #f. The two methods below take the real
  // bindings.
  define_method(
      objectify_binding, {"name", "binding", "r"}, Reference,
      [](Value name, Value, Value r) { return objectify_free_global_reference(name, r); });
  define_method(objectify_binding, {"name", {"binding", LocalBinding}, "r"}, LocalReference,
                refer_to_local);
  define_method(objectify_binding, {"name", {"binding", ModuleBinding}, "r"}, Reference,
                refer_to_module_binding);

  define_method(compute_local_reference_offsets,
                {{"binding", LocalBinding}, {"r", StaticLocalEnvironment}}, t_star(Int, Int),
                frame_and_offset);
  define_method(binding_reference_class, {{"binding", ModuleBinding}}, Type, reference_class_of);

  // Accepts a colon at any position, so that `:car` also reaches `refer_to_qualified_name` and
  // gets its error message.
  define_function(foreign_name_p, {"name"}, Log, [](Value name) {
    return as_text(as(Str, name)).find(':') != std::string_view::npos;
  });
  define_method(objectify_free_global_reference, {"name", "r"}, Reference, refer_to_unknown_name);
  define_method(objectify_foreign_reference, {"name", "r"}, Reference, refer_to_qualified_name);
}

}  // namespace vob::ast
