// Application builds: a loader that writes each module out as C where the system's would run it.
#include <algorithm>
#include <utility>

#include "eval/v2c/internal.h"
#include "platform/files.h"
#include "vob/support/ports.h"
#include "vob/system.h"

namespace vob {
namespace {

// `file-mtime` is a single float, which tells times apart only to about a minute.
using ExactTime = std::pair<long, long>;

// The start of time for a file that is not there.
ExactTime exact_mtime(Value path) {
  platform::FileStatus status;
  if (!platform::read_file_status(as_text(path).data(), status)) return {};
  return {status.modified_seconds, status.modified_nanoseconds};
}

// The nanoseconds are not padded, so 12 seconds and 5 nanoseconds give "12.5". The text serves
// only to be compared for equality, not to be ordered or read as a number.
Value time_stamp(Value path) {
  const auto [seconds, nanoseconds] = exact_mtime(path);
  return joined(text_of(decimal(seconds)), ".", text_of(decimal(nanoseconds)));
}

// A module with runtime data passes without a look at its source. For the others the stamp must be
// the same, so a source replaced by an older one counts as changed too. A source that has gone
// gives "0.0", and a differing stamp ends the test before `file_mtime` is asked.
bool is_up_to_date(Value module) {
  if (module_runtime_data(module)) return true;
  const Value source = module_src_file(module);
  return as_text(module_src_stamp(module)) == text_of(time_stamp(source)) &&
         gt_eq(module_mtime(module), file_mtime(source));
}

void copy_c_files(Value loader, Value module) {
  for (Value entry : elements(module_uses_c_files(module))) {
    const Value relpath = c_file_relpath(entry);
    const Value source = add_src_path(relpath), target = build_file(loader, relpath);
    // A target that is not there has the time {0, 0}, so it gets its first copy; equal times copy
    // again. Without the first test, a missing source would look older than a target left by an
    // earlier build and would be passed over in silence.
    if (!file_exists_p(source) || exact_mtime(source) >= exact_mtime(target))
      file_copy(source, target);
  }
}

Value write_module(Value loader, Value name) {
  const Value source = source_file(name);
  const Value module = fab_v2c_module(loader, name);
  const Value environment = module_target_environment(module);
  // The times are taken before the source is read. If it is edited while it compiles, the module
  // keeps the earlier stamp and the next purge finds it changed.
  module_src_file_setter(source, module);
  module_mtime_setter(file_mtime(source), module);
  module_src_stamp_setter(time_stamp(source), module);

  phase_hook("START");
  const Value tree = compute_ast(source, environment);
  const Value program = compute_program(tree, environment);
  phase_hook("OPTIMIZE");
  write_c_file(build_file(loader, c_filename(module_name_to_relpath(name))), tree, program, module);
  copy_c_files(loader, module);
  phase_hook("EMIT");
  return module;
}

Value load_for_application(Value loader, Value name) {
  if (const Value stand_in = stand_in_for(name, loader)) return stand_in;
  return dynamic_let(the_dynamic_compilation_p, False, [&] { return write_module(loader, name); });
}

void purge_outdated(Value loader) {
  Value names = Nil;
  // The names are gathered first and removed in one call, so the loader's modules do not change
  // during the walk.
  for (Value module : list_items(modules_of(loader)))
    if (!module_up_to_date_p(module)) names = cons(module_name(module), names);
  for (Value name : list_items(names)) msg(out, "%s has changed.\n", name);
  remove_modules_by_name_bang(loader, names);
}

void write_init_file(Value loader, Value main_module) {
  // For the application "v2c" the base name is "v2c-init".
  const Value name = c_filename(cat(module_loader_appname(loader), "-init"));
  with_open_port(FileOutPort, build_file(loader, name), [&](Value port) {
    generate_header(port, main_module);
    generate_main(port, main_module);
    generate_trailer(port);
  });
}

void build_application(Value loader) {
  dynamic_let(the_dynamic_compilation_p, False, [&] {
    // Outdated modules must go before the main module is asked for, or the loader could still
    // answer with one whose source has changed.
    purge_outdated_modules(loader);
    const Value main_module = probe_module(loader, module_loader_app_modname(loader));
    msg(out, "Searching for undefined global bindings.\n");
    do_module_loader_modules(report_undefined_global_bindings, loader);
    generate_c_application(loader, main_module);
    generate_makefile(loader);
  });
}

void define_loader() {
  define_class(V2cModuleLoader, {ModuleLoader});
  define_prop(module_loader_appname, V2cModuleLoader, Str);
  define_prop(module_loader_app_modname, V2cModuleLoader, Sym);

  define_class(V2cModule, {Module});
  define_prop(module_src_file, module_src_file_setter, V2cModule, Str);
  define_prop(module_mtime, module_mtime_setter, V2cModule, Flo);
  define_prop(module_src_stamp, module_src_stamp_setter, V2cModule, Str);

  const Parameter loader = {"loader", V2cModuleLoader};
  // Gives this loader's modules the type that has the source, time and stamp properties, which
  // `write_module` fills and `is_up_to_date` reads.
  define_method(module_loader_module_type, {loader}, [](Value) -> Value { return V2cModule; });
  define_method(load_module, {loader, {"name", Sym}}, load_for_application);
  define_function(module_up_to_date_p, {{"module", V2cModule}}, Log, is_up_to_date);

  // `(for-mods (m app) body ...)` turns into a call of `do_module_loader_modules` with `(fun (m)
  // body ...)` first and `app` second.
  define_macro("for-mods", [](Pattern operands) {
    const auto [clause, body] = operands.take_with_rest<1>();
    const auto [variable, modules] = operands.inside(clause).take<2>();
    return form(own(do_module_loader_modules), form("fun"_sym, form(variable), splice(body)),
                modules);
  });
}

// The name stands unquoted in the Makefile and in the path of the application's folder.
bool is_plain_name(std::string_view name) {
  const auto is_plain = [](char c) {
    return ('a' <= c && c <= 'z') || ('A' <= c && c <= 'Z') || ('0' <= c && c <= '9') || c == '-' ||
           c == '_';
  };
  // `all_of` holds for an empty range, so the empty name needs its own test.
  return !name.empty() && std::all_of(name.begin(), name.end(), is_plain);
}

// Only the application's name is checked, and before the loader is made; the main module's name is
// taken as given.
Value define_application(Value name, Value main) {
  if (!is_plain_name(as_text(name)))
    return error("Application name %= may hold only letters, digits, - and _.", name);
  return new_(V2cModuleLoader, module_loader_appname, name, module_loader_app_modname, main);
}

// Puts a new loader in `the_v2c_app`, so what the former one had recorded about its modules no
// longer counts for the next build.
Value start_system_build(Value application) {
  return the_v2c_app = v2c_def_app(application, "eval/main"_sym);
}

}  // namespace

// The list is a copy, so a caller may remove modules from the loader while it walks the list.
Value modules_of(Value loader) {
  ListBuilder modules;
  for (Value module : elements(module_loader_modules(loader))) modules.add(module);
  return modules.list();
}

// Paths lie under the application's name, which keeps the files of "v2c" and "v2c-2" apart. The
// parent directory is seen to here, before a caller opens or copies the file.
Value build_file(Value loader, Value relpath) {
  const Value path = add_build_path(module_loader_appname(loader), relpath);
  probe_directory(parent_directory(path));
  return path;
}

Value source_file(Value name) { return add_src_path(vob_filename(module_name_to_relpath(name))); }

// A symbol is turned into a path as a module name is; another entry already is a relative path.
Value c_file_relpath(Value entry) { return entry.is(Sym) ? module_name_to_relpath(entry) : entry; }

void define_applications() {
  // The classes come first, since the parameters below are typed with `V2cModuleLoader`.
  define_loader();

  const Parameter loader = {"loader", V2cModuleLoader};
  define_function(purge_outdated_modules, {loader}, purge_outdated);
  define_function(generate_c_application, {loader, {"module", Module}}, write_init_file);
  define_makefile();
  define_function(v2c_build_app, {loader}, build_application);
  define_function(v2c_def_app, {{"appname", Str}, {"modname", Sym}}, define_application);

  // This calls `v2c_def_app`, so it has to follow that definition.
  start_system_build("v2c");
  define_function(v2c_top, {}, [] { return v2c_build_app(the_v2c_app); });
  define_alias(v2c_vob, v2c_top);
  define_function(v2c_clean, {}, [] { start_system_build("v2c"); });
  // An argument of 2 names the application "v2c-2"; one whose text holds a space is refused by
  // `define_application`.
  define_function(v2c_test, {"x"},
                  [](Value x) { return start_system_build(cat("v2c-", to_str(x))); });
}

}  // namespace vob
