// The Makefile of an application. Whoever runs it supplies CFLAGS and LIBS, as from pkg-config.
#include "eval/v2c/internal.h"
#include "vob/support/ports.h"
#include "vob/system.h"

namespace vob {
namespace {

// Calls `write` on each element of the vector that `getter` answers for each module.
template <class Write>
void for_each_entry(Value modules, Value getter, Write write) {
  // Modules go in list order and repeats are kept, so a library that two modules name is written
  // twice.
  for (Value module : list_items(modules))
    for (Value entry : elements(getter(module))) write(entry);
}

void write_compile_rule(Writer c, Value modules) {
  // With `C_OBJS` holding `a.o b.o` and `/` as the separator, make expands this to `../a.o
  // ../b.o`.
  c.line("C_OBJS_DD = $(patsubst %,..", the_path_separator, "%,$(C_OBJS))");
  c.line(the_c_extension, the_obj_extension, ": ..", the_path_separator, "vrt.h");
  c.text("\t$(CC) -I.. ");
  for_each_entry(modules, module_uses_c_includes, [&](Value entry) {
    if (!include_filename(entry)) c.text("-I", entry, " ");
  });
  // The backslashes that reach the Makefile keep the quotes from the shell, so that the macro's
  // value is a C string literal.
  c.line("$(CFLAGS) -DDEFAULT_VOB_ROOT=\\\"$(VOB_ROOT)\\\" -c -o $@ $<\n");
}

void write_objects(Writer c, Value modules, Value application) {
  const auto list = [&](Value base) { c.line("\t", obj_filename(base), " \\"); };
  c.line("OBJS = \\");
  for (Value module : list_items(modules)) {
    // Skips the module's C files along with its own object.
    if (module_runtime_data(module)) continue;
    list(module_name_to_relpath(module_name(module)));
    for (Value entry : elements(module_uses_c_files(module))) {
      const std::string_view file = as_text(c_file_relpath(entry));
      if (file.ends_with(".c")) list(file.substr(0, file.size() - 2));
    }
  }
  // The application's own object ends the list, so its line has no backslash and `OBJS` is never
  // empty.
  c.line("\t", obj_filename(cat(application, "-init")), "\n");
}

void write_link_rule(Writer c, Value modules, Value executable) {
  c.line(executable, ": $(C_OBJS_DD) $(OBJS)");
  c.text("\t$(CC) $(LDFLAGS) -o ", executable, " $(C_OBJS_DD) $(OBJS) $(LIBS)");
  for_each_entry(modules, module_uses_c_libraries, [&](Value entry) { c.text(" -l", entry); });
  // `clean` leaves the `C_OBJS_DD` objects in place.
  c.line("\n\nclean:\n\trm -f ", executable, " $(OBJS)");
}

}  // namespace

void define_makefile() {
  define_function(generate_makefile, {{"loader", V2cModuleLoader}}, [](Value loader) {
    const Value application = module_loader_appname(loader), modules = modules_of(loader);
    with_open_port(FileOutPort, build_file(loader, "Makefile"), [&](Value port) {
      const Writer c(port);
      // Make expands the prerequisites of a rule as it reads them, so both object lists must be
      // written ahead of the link rule.
      write_compile_rule(c, modules);
      write_objects(c, modules, application);
      write_link_rule(c, modules, exe_filename(application));
    });
  });
}

}  // namespace vob
