// Writes, for each native module, the storage of its variables, their C names, its record and its
// entry, from the declarations in its header.
//
// usage: generate_records MODS-DIRECTORY OUTPUT-DIRECTORY

#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>

#include "declarations.h"
#include "mangle.h"

namespace {

using namespace records;

std::string mangled(std::string_view name) {
  std::string text;
  vob::mangle_text(name, [&](char c) { text += c; });
  return text;
}

// Modules other than vob/boot put their own mangled path before the name, so that equal names in
// different modules get different C names.
std::string c_name(const Module& module, const Binding& binding) {
  return (module.path == "vob/boot" ? "" : "Y" + mangled(module.path)) + "Y" +
         mangled(binding.name);
}

std::string record_name(const std::string& path) { return "module_info_" + mangled(path); }
std::string entry_name(const std::string& path) { return "load_module_" + mangled(path); }
std::string literal(const std::string& text) { return '"' + text + '"'; }

// A Dynamic binding foo becomes constinit DynamicVariable foo asm("vob_variable_foo"). The
// variables come first because an alias needs its target defined in the same translation unit.
void write_variables(std::ostream& out, const Module& module) {
  out << "namespace vob {\n";
  for (const Binding& binding : module.bindings)
    if (binding.has_storage())
      out << "constinit " << binding.kind << "Variable " << binding.identifier
          << " asm(\"vob_variable_" << binding.identifier << "\");\n";
  if (module.has_main) out << "VOB_MAIN(" << literal(module.path) << ");\n";
  // The extern "C" block opened here stays open through write_record and is closed by the last
  // line of write_entry.
  out << "}\n\nextern \"C\" {\n";
  // The label keeps the C name clear of the run-time header's macros.
  for (const Binding& binding : module.bindings)
    if (binding.has_storage())
      out << "extern P alias_" << binding.identifier << " asm(\"" << c_name(module, binding)
          << "\") __attribute__((alias(\"vob_variable_" << binding.identifier << "\")));\n";
}

void write_record(std::ostream& out, const Module& module) {
  std::set<std::string> others(module.uses.begin(), module.uses.end());
  // The owner of an import can be a module that is used only indirectly, through a re-export, and
  // its record has to be declared too.
  for (const auto& [name, owner] : module.imports) others.insert(owner);
  for (const std::string& path : others) out << "extern MODULE_INFO " << record_name(path) << ";\n";

  // The empty last entry keeps the table from having zero length when the module uses nothing; the
  // import and export tables end in the same way.
  out << "\nstatic const USE_INFO uses[] = {\n";
  for (const std::string& path : module.uses) out << "  {&" << record_name(path) << "},\n";
  out << "  {}};\n\nstatic const IMPORT_INFO imports[] = {\n";
  for (const auto& [name, owner] : module.imports)
    out << "  {" << literal(name) << ", &" << record_name(owner) << ", nullptr},\n";
  out << "  {}};\n\nstatic const BINDING_INFO bindings[] = {\n";
  for (const Binding& binding : module.bindings) {
    out << "  {" << literal(binding.name);
    // Without storage there is no alias to point to, so macros and primitives get PVAR and a null
    // pointer. Kinds other than Dynamic get CVAR.
    if (!binding.has_storage())
      out << ", PVAR, nullptr},\n";
    else
      out << (binding.kind == "Dynamic" ? ", DVAR" : ", CVAR") << ", &alias_" << binding.identifier
          << "},\n";
  }
  out << "  {nullptr, NVAR, nullptr}};\n\nstatic const EXPORT_INFO exports[] = {\n";
  for (const auto& [name, owner] : module.exports) out << "  {" << literal(name) << ", nullptr},\n";
  out << "  {}};\n\nMODULE_INFO " << record_name(module.path) << " = {" << literal(module.path)
      << ", nullptr, uses, imports, bindings, exports};\n\n";
}

// In the generated function the flag is cleared before the used modules are loaded, so a cycle of
// uses ends and a shared module runs once. The used modules load before this module's own main
// runs.
void write_entry(std::ostream& out, const Module& module) {
  for (const std::string& path : module.uses) out << "void " << entry_name(path) << "();\n";
  out << "\nvoid " << entry_name(module.path) << "() {\n"
      << "  static bool need_init = true;\n  if (!need_init) return;\n  need_init = false;\n";
  for (const std::string& path : module.uses) out << "  " << entry_name(path) << "();\n";
  const std::string main =
      module.has_main ? "vob::module_main<" + literal(module.path) + ">" : "nullptr";
  out << "  vob::run_module_main(" << record_name(module.path) << ", " << main << ");\n";
  out << "}\n}\n";
}

// An unchanged file keeps its time, so that it is not compiled again.
void write_if_changed(const std::filesystem::path& file, const std::string& text) {
  if (std::filesystem::exists(file) && read_file(file) == text) return;
  std::filesystem::create_directories(file.parent_path());
  // The flush brings a write error to light before the stream is tested.
  if (!(std::ofstream(file) << text << std::flush))
    throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) try {
  if (argc != 3) throw std::runtime_error("usage: generate_records MODS OUTPUT");
  // read_modules throws before the first file is written, so headers that disagree leave the
  // output as it was.
  for (const auto& [path, module] : read_modules(argv[1])) {
    std::ostringstream out;
    out << "// Generated from " << module.header.string() << ".\n#include \"define/module.h\"\n\n";
    write_variables(out, module);
    write_record(out, module);
    write_entry(out, module);
    // With out as the output directory, the header list/map.h gives out/list/map.cpp.
    write_if_changed((argv[2] / module.header).replace_extension(".cpp"), out.str());
  }
} catch (const std::exception& failure) {
  std::cerr << failure.what() << '\n';
  return 1;
}
