// Makes modules and bindings from the records of the modules compiled into the executable. Each
// module gets its own bindings at start-up, but its imports and exports only when they are wanted.

#include "eval/module/internal.h"

namespace vob {
namespace {

Value create_module(std::string_view name, Value record) {
  const Value loader = runtime_module_loader();
  const Value module = make_module(loader, intern(name), true);
  module_data_processed_p_setter(False, module);
  module_runtime_data_setter(record, module);
  register_module_bang(loader, module);
  return module;
}

// A binding without storage counts as free until the converter gives it a meaning.
Value add_binding(Value module, std::string_view name, Value kind, Value locative) {
  const Value binding =
      new_(ModuleBinding, binding_name, intern(name), binding_kind, kind, binding_module, module,
           binding_free_p, !locative, binding_info, locative);
  return insert_global_bang(binding, module_target_environment(module));
}

void define_variable_callback(FunctionVariable& callback, Value kind) {
  define_function(callback, {{"mod", Module}, {"name", Str}, {"loc", Loc}},
                  [kind](Value module, std::string_view name, Value locative) {
                    return add_binding(module, name, kind, locative);
                  });
}

Value find_in_module(Value name, Value module) {
  return find_binding(intern(text_of(name)), module_target_environment(module));
}

// A record names the module that owns an import, so no other module's imports are needed first.
Value import_entry(Value module, Value, Value owner, Value name) {
  const Value binding = find_in_module(name, owner);
  if (binding) return insert_global_bang(binding, module_target_environment(module));
  return namespace_error("Can't find %s from %s for %s\n", name, module_name(owner),
                         module_name(module));
}

void export_entry(Value module, Value name, std::string_view export_name) {
  if (const Value binding = find_in_module(name, module))
    export_binding_bang(module, intern(export_name), binding);
  else
    namespace_error("Can't find %s in %s\n", name, module_name(module));
}

Value process_record(Value module) {
  const Value record = module_runtime_data(module);
  if (!record.is_loc()) return type_error(record, Loc);
  return Value::from_word(
      YPprocess_module(record.word(), reloader_do_import.word(), reloader_do_export.word()));
}

}  // namespace

void define_reloading() {
  const Parameter mod = {"mod", Module}, name = {"name", Str};

  define_function(reloader_do_create_module, {{"modname", Str}, "data"}, Module, create_module);
  define_function(reloader_do_use_module, {mod, {"uses", Module}}, [](Value module, Value used) {
    return push_bang(environment_uses_modules(module_target_environment(module)), used);
  });
  define_variable_callback(reloader_do_runtime_binding, "runtime"_sym);
  define_variable_callback(reloader_do_dynamic_binding, "dynamic"_sym);
  define_function(reloader_do_other_binding, {mod, name}, [](Value module, std::string_view text) {
    return add_binding(module, text, "predefined"_sym, False);
  });
  define_function(reload_modules, {}, [] {
    YPbuild_runtime_modules(reloader_do_create_module.word(), reloader_do_use_module.word(),
                            reloader_do_runtime_binding.word(), reloader_do_other_binding.word(),
                            reloader_do_dynamic_binding.word());
  });

  define_function(reloader_do_import, {mod, name, {"from-mod", Module}, {"original-name", Str}},
                  import_entry);
  define_function(reloader_do_export, {mod, name, {"as-name", Str}}, export_entry);
  define_function(process_module_data, {{"module", Module}}, process_record);
  // The flag is set first, because exporting asks for the module's data again.
  define_method(ensure_module_data, {{"module", Module}}, [](Value module) {
    if (module_data_processed_p(module)) return False;
    module_data_processed_p_setter(True, module);
    return process_module_data(module);
  });
}

}  // namespace vob
