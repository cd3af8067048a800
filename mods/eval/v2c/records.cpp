// A module's record and its entry, and the `main` of an application.
#include "eval/v2c/internal.h"

namespace vob {
namespace {

Value used_module_names(Value module) {
  ListBuilder names;
  for (Value used : elements(environment_uses_modules(module_target_environment(module))))
    names.add(module_name(used));
  return names.list();
}

// The name under which a binding is entered is left out where it is the binding's own.
Value other_name(Value name, Value binding) {
  // A binding `f` entered as `g` gives `"g"`, quotes included; entered as `f` it gives `NULL`.
  return name == binding_name(binding) ? "NULL" : mangle_string_literal(name);
}

void declare_records(Value out, Value module) {
  Value declared = Nil;
  // One list of names serves both loops, so a module that is used and also owns bindings is
  // declared once.
  const auto declare = [&](Value name) {
    if (has_item(declared, name)) return;
    declared = cons(name, declared);
    Writer(out).line("extern MODULE_INFO ", module_info_name(name), ";");
  };
  for (Value name : list_items(used_module_names(module))) declare(name);
  // A binding can belong to a module that is not itself among those used, as when another passes
  // it on. The import rows take the address of the owner's record, so the owner needs a
  // declaration too.
  for (Value binding : list_items(bindings_in(module_target_environment(module))))
    if (!binding_native_to_p(binding, module)) declare(binding_module_name(binding));
}

void write_uses(Writer row, Value module) {
  for (Value name : list_items(used_module_names(module)))
    row.line("{&", module_info_name(name), "},");
}

// A row holds the binding's own name, its owner's record and the name it goes by here. A binding
// `map` of module `seq`, known here as `seq-map`, gives `{"map", &module_info_seq, "seq-map"},`.
void write_imports(Writer row, Value module) {
  const auto write_import = [=](Value name, Value binding) {
    if (binding_native_to_p(binding, module)) return;
    row.line("{", mangle_string_literal(binding_name(binding)), ", &",
             module_info_name(binding_module_name(binding)), ", ", other_name(name, binding), "},");
  };
  do_named_static_global_bindings(closure({"name", "binding"}, write_import),
                                  module_target_environment(module));
}

void write_bindings(Writer row, Value module) {
  for (Value binding : list_items(bindings_in(module_target_environment(module)))) {
    // Complements the test in `write_imports`: native bindings are entered here, the others there.
    if (!binding_native_to_p(binding, module)) continue;
    const Value name = mangle_string_literal(binding_name(binding));
    if (has_kind(binding, "global"_sym))
      row.line("{", name, ", CVAR, &", name_of(binding), "},");
    else if (has_kind(binding, "dynamic"_sym))
      row.line("{", name, ", DVAR, &", name_of(binding), "},");
    else
      row.line("{", name, ", PVAR, NULL},");
  }
}

void write_exports(Writer row, Value module) {
  const auto write_export = [=](Value name, Value binding) {
    row.line("{", mangle_string_literal(binding_name(binding)), ", ", other_name(name, binding),
             "},");
  };
  do_keyed(closure({"name", "binding"}, write_export), module_exports(module));
}

// The order matters: `write_record` lists the arrays in the record in this same order, so it must
// match the fields of `MODULE_INFO`. The end marker closes each array and also keeps it from being
// empty, which standard C long did not allow.
constexpr struct {
  const char *type, *name, *end_marker;
  void (*write_rows)(Writer row, Value module);
} record_arrays[] = {
    {"USE_INFO", "use_infos", "{NULL}", write_uses},
    {"IMPORT_INFO", "import_infos", "{NULL,NULL,NULL}", write_imports},
    {"BINDING_INFO", "binding_infos", "{NULL, NVAR, NULL}", write_bindings},
    {"EXPORT_INFO", "export_infos", "{NULL, NULL}", write_exports},
};

// Goes from the declarations to the arrays to the record, because C must have seen a name before
// its address can be used in an initializer.
void write_record(Value out, Value module) {
  const Writer c(out), row = c.deeper();
  c.line("\n/* MODULE ENVIRONMENT INFORMATION */\n");
  declare_imported_module_infos(out, module);
  for (const auto& array : record_arrays) {
    c.line("\nstatic ", array.type, " ", array.name, "[] = {");
    array.write_rows(row, module);
    row.line(array.end_marker);
    c.line("};");
  }
  const Value record = module_info_name(module_name(module));
  c.line("\nextern MODULE_INFO ", record, ";");
  c.line("MODULE_INFO ", record, " = {");
  row.line(mangle_string_literal(module_name(module)), ",");
  row.line("NULL,");
  for (const auto& array : record_arrays) row.line(array.name, ",");
  c.line("};");
}

// The value of a library is that of its last main function.
void write_library_code(Value top_level, Writer c) {
  const Value last_call = value_node(form_program(top_level));
  // The call gets register 0 before the registers are declared and the code is written, so that
  // its value has a place from which `DLRESULT` can take it at the end.
  program_register_setter(0, last_call);
  generate_registers(vec(last_call), c.out);
  c.node(top_level);
  c.statement("DLRESULT(", value_of(last_call), ")");
}

void write_entry(Value out, Value module, Value top_level) {
  const Writer c(out), body = c.deeper();
  const bool is_library = compiling_for_loading();
  const Value used = used_module_names(module);
  // Only an application's entry calls the entries of the modules it uses, so a library needs no
  // declarations for them.
  if (!is_library) {
    c.line("\n/* MODULES USED: */\n");
    for (Value name : list_items(used)) c.line("extern ", module_init_decl(name), ";");
  }
  // Every library has the same entry, `load_module_dl`, whatever its module is called.
  const Value declaration = module_init_decl(is_library ? "dl" : module_name(module));
  c.line("\n/* EXPRESSION: */\n");
  // With the main functions that it calls.
  const bool in_parts = parts_of_last_file() > 1;
  // The guard is written only where the file was split; otherwise the entry is compiled
  // unconditionally.
  if (in_parts) c.line("#if VOB_IN_PART(0)");
  c.line("extern ", declaration, ";\n");
  c.line(declaration, " {");
  body.line("static int need_init = 1;");
  body.line("if (!need_init) return;\n");
  // Cleared before any other entry is called. Modules that use each other would otherwise call
  // back and forth without end, and one used by several others still runs its code once.
  body.line("need_init = 0;");
  if (is_library) {
    write_library_code(top_level, body);
  } else {
    // The modules used are initialized first, since the top-level code may depend on what they
    // define.
    for (Value name : list_items(used)) body.line(module_init_name(name), "();");
    c.line();
    body.node(top_level);
  }
  c.line("\n}");
  if (in_parts) c.line("#endif");
}

void write_main(Value out, Value module) {
  const Writer c(out), body = c.deeper();
  const Value name = module_name(module);
  c.line("\n/* APPLICATION: */\n");
  c.line("extern MODULE_INFO ", module_info_name(name), ";");
  c.line("extern ", module_init_decl(name), ";\n");
  // Set by an initializer, so the pointer is in place before `main` starts and `YPinit_world` can
  // run.
  c.line("MODULE_INFO *vob_toplevel_module_info = &", module_info_name(name), ";\n");
  c.line("int main(int argc, char* argv[]) {");
  // The world is set up before the module's entry, which in turn starts the modules it uses.
  body.line("YPinit_world(argc, argv);");
  body.line(module_init_name(name), "();");
  body.line("return 0;");
  c.line("}");
}

}  // namespace

// For a module `app` the three names are `module_info_app`, `load_module_app` and `void
// load_module_app (void)`.
void define_module_records() {
  define_function(module_info_name, {"name"}, Str, [](Value name) {
    return joined("module_info_", as_text(mangle_raw_name(name)));
  });
  define_function(module_init_name, {"name"}, Str, [](Value name) {
    return joined("load_module_", as_text(mangle_raw_name(name)));
  });
  define_function(module_init_decl, {"name"}, Str, [](Value name) {
    // Has no semicolon, so that the same text serves for a declaration and for the head of the
    // definition in `write_entry`.
    return joined("void ", as_text(module_init_name(name)), " (void)");
  });

  const Parameter module = {"module", Module};
  define_function(declare_imported_module_infos, {"out", module}, declare_records);
  define_function(generate_module_info, {"out", module}, write_record);
  define_function(generate_module_init, {"out", module, "form"}, write_entry);
  define_function(generate_main, {"out", module}, write_main);
}

}  // namespace vob
