// Modules and their exports.

#include "eval/module/internal.h"
#include "vob/support/raising.h"

namespace vob {
namespace {

void define_module_class() {
  define_class(Module, {Any});
  define_prop(module_name, Module, Sym);
  define_prop(module_mangled_name, module_mangled_name_setter, Module, t_p(Str), False);
  define_prop(module_mangled_string_name, module_mangled_string_name_setter, Module, t_p(Str),
              False);
  define_prop(module_target_environment, module_target_environment_setter, Module, Any);
  define_prop(module_syntax_environment, module_syntax_environment_setter, Module, Any);
  // Read directly, this table may still lack the exports of a module from the executable;
  // module_exports has them processed first.
  define_prop(sys_module_exports, Module, Tab, fresh_table(64));
  // True suits a module loaded from a file, which has no record to process; create_module sets it
  // to false for those that have one.
  define_prop(module_data_processed_p, module_data_processed_p_setter, Module, Log, True);
  define_prop(module_runtime_data, module_runtime_data_setter, Module, Any, False);
  define_prop(module_transaction, module_transaction_setter, Module, Transaction,
              [](Value) { return new_(Transaction); });
  define_prop(module_referenced_bindings, Module, Tab, fresh_table(0));
  for (FunctionVariable* getter :
       {&module_uses_c_files, &module_c_forms, &module_uses_c_includes, &module_uses_c_libraries})
    define_prop(*getter, Module, Vec, fresh_vector());
}

// Exporting the same binding again under a name changes nothing, while a different one raises an
// error and leaves the first in place. The lookup goes through module_exports, so a pending record
// is processed before the comparison.
void export_as(Value module, Value name, Value binding) {
  const Value exports = module_exports(module);
  const Value present = elt_or(exports, name, False);
  if (present && present != binding)
    namespace_error("Tried to export %= and %= from %= as %=", present, binding, module, name);
  else
    elt_setter(binding, exports, name);
}

}  // namespace

Value make_module(Value loader, Value name, bool allow_foreign_names) {
  // The module comes first because its environment refers back to it. It is not registered here:
  // load_and_register does that after the load, create_module at once.
  const Value module = new_(module_loader_module_type(loader), module_name, name);
  const Value env = fab_static_global_environment(module, loader, allow_foreign_names);
  set_module_environments(module, env, env);
  return module;
}

void define_modules() {
  define_class(NamespaceError, {CompilerError, SimpleError});
  define_method(namespace_error, {{"msg", Str}, "args..."}, raising_with_message(NamespaceError));

  define_module_class();
  define_function(set_module_environments, {{"mod", Module}, "syntax-env", "target-env"},
                  [](Value module, Value syntax_env, Value target_env) {
                    module_syntax_environment_setter(syntax_env, module);
                    return module_target_environment_setter(target_env, module);
                  });
  define_method(module_exports, {{"module", Module}}, Tab, [](Value module) {
    ensure_module_data(module);
    return sys_module_exports(module);
  });
  define_function(export_binding_bang, {{"module", Module}, {"name", BindingName}, "binding"},
                  export_as);
  define_function(binding_native_to_p, {"binding", {"module", Module}}, Log,
                  [](Value binding, Value module) {
                    // Compares names, not modules. A binding with no module has the module name
                    // vob/boot and so is native to the module of that name.
                    return module_name(module) == binding_module_name(binding);
                  });
}

}  // namespace vob
