// What the compiler needs to know of a module's references: which bindings the form in hand uses,
// so that its C file declares only those, and which are used but defined nowhere.

#include "eval/module/references.h"

#include "eval/module/internal.h"

namespace vob {
namespace {

Value enclosing_module(Value env) {
  return environment_module(find_static_global_environment(env));
}

void record_reference(Value module, Value binding) {
  // While this is false no reference is kept, though the trace below still shows it.
  const Value recording = the_dynamic_compilation_p.get();
  if (the_tracing_refs_p) post("REG %= %=\n", binding_name(binding), recording);
  if (!recording) return;
  // Keyed by the binding itself, so repeated uses leave one entry.
  while_holding(references_lock,
                [&] { return elt_setter(binding, module_referenced_bindings(module), binding); });
}

void forget_references(Value module) {
  if (the_tracing_refs_p) post("ZAPPING REFS\n");
  // Emptied in place, as the property has no setter; anyone still holding the table sees it become
  // empty.
  while_holding(references_lock, [&] { return zap_bang(module_referenced_bindings(module)); });
}

void report_undefined(Value module) {
  const auto warn_if_undefined = [module](Value binding) {
    // Imports lie in the same table, and one that is free in its own module is left for that
    // module's report.
    if (binding_free_p(binding) && binding_native_to_p(binding, module))
      msg(out, "%s: warning: undefined binding '%s'.\n", module_name(module),
          binding_name(binding));
  };
  do_static_global_bindings(closure({"binding"}, warn_if_undefined),
                            module_target_environment(module));
}

}  // namespace

void define_reference_tracking() {
  define_dynamic(the_dynamic_compilation_p, False);
  the_tracing_refs_p = False;

  define_method(register_referenced_binding, {{"mod", Module}, "b"}, record_reference);
  define_method(register_referenced_binding, {"env", "b"}, [](Value env, Value binding) {
    // Tested here as well as in record_reference, which saves the walk to the global environment
    // when nothing is recorded. In that case a trace line appears only for calls that pass the
    // module directly.
    if (the_dynamic_compilation_p.get())
      register_referenced_binding(enclosing_module(env), binding);
  });
  define_method(zap_referenced_bindings_bang, {{"mod", Module}}, forget_references);
  define_method(zap_referenced_bindings_bang, {"env"},
                [](Value env) { zap_referenced_bindings_bang(enclosing_module(env)); });

  define_function(report_undefined_global_bindings, {{"mod", Module}}, report_undefined);
}

}  // namespace vob
