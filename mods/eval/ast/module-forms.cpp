// `use`, its variants and `export`. They change the module while they are converted, and leave the
// constant #f. A file's name may be given as a string, which keeps its letter case.
#include "eval/ast/internal.h"
#include "vob/support/handlers.h"

namespace vob::ast {
namespace {

// The error is signalled with a restart in force. Its answer is not used, so a handler that takes
// the restart lets `export_names` go on to the next name.
void report_undefined_export(Value name) {
  with_restart(Restart, restart_info("Continue without exporting %s", name),
               [=] { return namespace_error("Can't export undefined binding %s.\n", name); });
}

Value export_names(Value names, Value r, Value) {
  const Value globals = find_static_global_environment(r);
  const Value module = environment_module(globals);
  // Checked before a name is touched, so a form that is converted in another global environment
  // exports nothing.
  if (globals != module_target_environment(module))
    return namespace_error("Can only export bindings from target environment.\n");
  // Names are exported one at a time. When one is undefined, those before it in the list have been
  // exported already.
  for (Value name : list_items(names)) {
    if (const Value binding = find_binding(name, globals))
      export_binding_bang(module, name, binding);
    else
      report_undefined_export(name);
  }
  return false_constant();
}

// Loads the module if need be, notes that it is used and calls `import(binding, globals)` for each
// of its exports. Answers the module.
template <class Import>
Value use_module(Value name, Value r, Import import) {
  const Value globals = find_static_global_environment(r);
  const Value module = probe_module(environment_module_loader(globals), name);
  push_bang(environment_uses_modules(globals), module);
  for (Value binding : elements(module_exports(module))) import(binding, globals);
  return module;
}

// The class is compared along with the text, so the symbol and the string of one spelling count as
// two entries.
void add_once(Value names, Value name) {
  for (Value known : elements(names))
    if (known.klass() == name.klass() && eq(known, name)) return;
  push_bang(names, name);
}

// The ending of the name decides: a C file is only noted for the current module, and anything
// without a known ending is used as a module.
Value use_module_or_c_file(Value name, Value r, Value) {
  const std::string_view text = as_text(as(Str, name));
  if (text.ends_with(".c") || text.ends_with(".h")) {
    add_once(module_uses_c_files(find_environment_module(r)), name);
  } else if (text.ends_with(".swig")) {
    // For `gl.swig` this uses the module `gl` and then notes `gl.swig.c` among the C files of `gl`
    // itself, not of the module that contains the form.
    const Value module = use_module(intern(text.substr(0, text.find('.'))), r, import_global_bang);
    const Value wrapper = joined(text, ".c");
    add_once(module_uses_c_files(module), name.is_str() ? wrapper : as(Sym, wrapper));
  } else {
    use_module(name, r, import_global_bang);
  }
  return false_constant();
}

// Works from the bindings that `use_module` passes on, so no exported name has to be looked up
// again.
Value use_and_export(Value name, Value r, Value) {
  use_module(name, r, [](Value binding, Value globals) {
    import_global_bang(binding, globals);
    export_binding_bang(environment_module(globals), binding_name(binding), binding);
  });
  return false_constant();
}

// The prefix may be a symbol or a string. It is turned into a string once, before the loop over
// the exports.
Value use_with_prefix(Value name, Value prefix, Value r, Value) {
  use_module(name, r, [text = as(Str, prefix)](Value binding, Value globals) {
    import_and_mangle_global_bang(binding, text, globals);
  });
  return false_constant();
}

// Serves both includes and libraries, which differ only in the list that `requirements_of`
// answers. The lambda copies that getter because it outlives this call.
void define_c_requirement(FunctionVariable& converter, Value requirements_of) {
  define_method(converter, {"name", "r", "tail?"}, Constant, [=](Value name, Value r, Value) {
    add_once(requirements_of(find_environment_module(r)), name);
    return false_constant();
  });
}

}  // namespace

void define_module_forms() {
  define_method(objectify_export, {"names", "r", "tail?"}, Constant, export_names);
  define_method(objectify_use_module, {"name", "r", "tail?"}, Constant, use_module_or_c_file);
  define_method(objectify_use_slash_export_module, {"name", "r", "tail?"}, Constant,
                use_and_export);
  define_method(objectify_use_mangle_module, {"name", "prefix", "r", "tail?"}, Constant,
                use_with_prefix);
  define_c_requirement(objectify_use_include, module_uses_c_includes);
  define_c_requirement(objectify_use_library, module_uses_c_libraries);
}

}  // namespace vob::ast
