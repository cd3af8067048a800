// The modules compiled into the system, as an application sees them. They have no source to
// convert, so a stand-in holds copies of their exported bindings, which a build is free to change.
#include "eval/v2c/internal.h"
#include "vob/system.h"

namespace vob {
namespace {

// No module of the application asked for the owner, so its stand-in is made without a word.
Value owner_in(Value loader, Value name) {
  if (!elt_or(module_loader_modules(loader), name, False))
    if (const Value stand_in = stand_in_for(name, loader)) register_module_bang(loader, stand_in);
  return probe_module(loader, name);
}

// There is one copy for each loader, and the module that owns the binding keeps it.
Value copy_of(Value original, Value importer, Value loader) {
  const Value name = binding_name(original), owner_name = binding_module_name(original);
  const Value owner = owner_name == module_name(importer) ? importer : owner_in(loader, owner_name);
  const Value environment = module_target_environment(owner);
  // The boot module starts out with the special forms' templates, which belong to no module.
  const Value known = find_binding(name, environment);
  if (known && binding_module(known)) return known;

  const bool is_runtime = has_kind(original, "runtime"_sym);
  const Value copy = new_(ModuleBinding, binding_name, name, binding_module, owner, binding_kind,
                          is_runtime ? "global"_sym : binding_kind(original), binding_info,
                          is_variable(original) ? False : binding_handler(original));
  insert_global_bang(copy, environment);
  return copy;
}

}  // namespace

Value stand_in_for(Value name, Value loader) {
  const Value original = elt_or(module_loader_modules(runtime_module_loader()), name, False);
  if (!original || !module_runtime_data(original) || file_exists_p(source_file(name))) return False;

  const Value module = fab_v2c_module(loader, name);
  const Value environment = module_target_environment(module);
  module_runtime_data_setter(module_runtime_data(original), module);

  // Its code is built already, against the system's own modules: only the owners of what it
  // exports matter to the application.
  const auto export_copy = [=](Value export_name, Value binding) {
    const Value copy = copy_of(binding, module, loader);
    insert_global_bang(copy, environment);
    export_binding_bang(module, export_name, copy);
  };
  do_keyed(closure({"name", "binding"}, export_copy), module_exports(original));
  return module;
}

}  // namespace vob
