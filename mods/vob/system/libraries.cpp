// Building a C file into a dynamic library, and loading one. A library is linked against nothing
// of ours: the loader binds it to the symbols that the executable exports.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/environment.h"
#include "platform/files.h"
#include "platform/library.h"
#include "threads.h"
#include "vob/support/text.h"
#include "vob/system/internal.h"
#include "vob/vob.h"

namespace vob {
namespace {

using Arguments = Buffer<const char*>;

// The build of the executable knows them too, since it compiles the headers beforehand with them.
constexpr const char* compiler_options[] = {VOB_C_BUILD_OPTIONS};

// Reading the C library takes the linker a quarter of a small build, and the process has it loaded.
constexpr const char* bare_link_options[] = {"-nostdlib", "-lgcc"};

template <class... Pieces>
const char* c_joined(const Pieces&... pieces) {
  return bytes_of(joined(pieces...));
}

// The headers lie below the executable in a build tree, and beside its directory once installed.
const char* header_directory() {
  const char* const home = platform::executable_directory();
  platform::FileStatus status;
  const bool in_build_tree =
      platform::read_file_status(c_joined(home, "/include/vob/vrt.h"), status);
  return c_joined(home, in_build_tree ? "/include/vob" : "/../include/vob");
}

// Whether nobody but its owner, who is this user or the owner of the headers, could have written
// the file beside them, which names what the compiler reads or runs.
bool is_guarded(const char* path, const char* headers, platform::FileStatus& status) {
  return platform::read_guarded_file_status(path, c_joined(headers, "/vrt.h"), status);
}

// Every form's C includes dlvrt.h first, and the build compiles it beforehand for each level that
// forms are built at, into a folder of that name beside the headers: "O2/dlvrt.h" stands for it and
// leads to the header. The compiler takes that file only where it fits, made by the same compiler
// with the same options; otherwise it reads the header. A file made beforehand is taken here only
// if it is no older than any header, and nobody but its owner, who is this user or the owner of the
// headers, could have written it. Null where there is none to take.
const char* precompiled_header(const char* headers, std::string_view optimisation) {
  const std::string_view level = optimisation.substr(0, optimisation.find(' '));
  if (level != "-O1" && level != "-O2") return nullptr;
  const char* const stand_in = c_joined(headers, "/", level.substr(1), "/dlvrt.h");
  platform::FileStatus compiled, read;
  if (!is_guarded(c_joined(stand_in, ".gch"), headers, compiled) ||
      !is_guarded(stand_in, headers, read) ||
      !platform::is_no_older_than_files_in(compiled, headers, ".h"))
    return nullptr;
  return stand_in;
}

// The specs beside the headers, which let the compiler start the linker without a program between,
// if nobody but their owner could have written them: they name a program that the compiler runs.
const char* link_specs(const char* headers) {
  const char* const specs = c_joined(headers, "/link.specs");
  platform::FileStatus status;
  return is_guarded(specs, headers, status) ? c_joined("-specs=", specs) : nullptr;
}

// The compiler would take these names for an option, or for a file of options.
const char* file_argument(const char* name) {
  return *name == '-' || *name == '@' ? c_joined("./", name) : name;
}

// An option runs up to the next blank and hyphen, so the name of a directory may hold blanks.
void add_options(Arguments& arguments, std::string_view options) {
  for (size_t start = options.find('-'); start != options.npos;) {
    const size_t end = options.find(" -", start);
    const std::string_view option = options.substr(start, end - start);
    // A bare -I or -l would swallow the argument after it.
    if (option.size() > 2) arguments.add(c_joined(option));
    start = options.find('-', end);
  }
}

// The part of a file built in parts that a run of the compiler makes an object of: the number of
// the part, and how many there are. The whole file, with no number, is made into a library.
struct Part {
  int number = -1, count = 1;
};

void add_link_options(Arguments& command, const char* include_options,
                      const char* library_options) {
  add_options(command, library_options);
  if (!*include_options && !*library_options)
    for (const char* word : bare_link_options) command.add(word);
}

Arguments build_command(const char* c_file, const char* output, const char* include_options,
                        const char* library_options, const char* optimisation, Part part = {}) {
  const char* const headers = header_directory();
  const bool is_whole = part.number < 0;
  Arguments command;
  command.add("cc");
  add_options(command, optimisation);
  if (!is_whole) {
    command.add("-c");
    command.add(c_joined("-DVOB_PARTS=", text_of(decimal(part.count))));
    command.add(c_joined("-DVOB_PART=", text_of(decimal(part.number))));
  }
  for (const char* word : compiler_options) command.add(word);
  if (is_whole)
    if (const char* const specs = link_specs(headers)) command.add(specs);
  command.add(c_joined("-I", headers));
  // Only for quoted names: whoever may write here must not stand in for a system header, some of
  // which the compiler includes unasked, nor for the headers of the generated code, which it names
  // as its own.
  command.add(c_joined("-iquote", headers));
  command.add("-iquote.");
  add_options(command, include_options);
  if (const char* const header = precompiled_header(headers, optimisation)) {
    command.add("-include");
    command.add(header);
  }
  // As a file of its own the entry would cost a second run of the compiler and the assembler.
  command.add("-include");
  command.add(c_joined(headers, "/dllentry.c"));
  command.add("-o");
  command.add(file_argument(output));
  command.add(file_argument(c_file));
  if (is_whole) add_link_options(command, include_options, library_options);
  return command;
}

Arguments link_command(const Buffer<const char*>& objects, const char* library,
                       const char* include_options, const char* library_options) {
  Arguments command;
  command.add("cc");
  for (const char* word : compiler_options) command.add(word);
  if (const char* const specs = link_specs(header_directory())) command.add(specs);
  command.add("-o");
  command.add(file_argument(library));
  for (const char* object : objects) command.add(file_argument(object));
  add_link_options(command, include_options, library_options);
  return command;
}

// What follows may be written by another process, or never be reached.
void announce(const char* action, const char* subject) {
  std::printf("%s %s\n", action, subject);
  std::fflush(stdout);
}

const char* as_one_line(const Arguments& command) {
  TextBuffer line;
  for (const char* word : command) {
    if (!line.empty()) line.add(' ');
    line.add(word);
  }
  return bytes_of(line.str());
}

using LibraryEntry = P (*)();

LibraryEntry entry_of(const char* library) {
  return reinterpret_cast<LibraryEntry>(
      platform::load_library_entry(library, "LoadModuleDl", "load_module_dl", VOB_INTERFACE_NAME));
}

}  // namespace

namespace {

// Runs the commands at once, and answers whether all of them succeeded. An interrupt stops them;
// the caller delivers it at its next safe point.
bool run_commands(Buffer<Arguments>& commands) {
  Buffer<const char* const*> runs;
  for (Arguments& command : commands) {
    announce("Executing", as_one_line(command));
    command.add(nullptr);
    runs.add(command.begin());
  }
  const platform::ProgramOutcome outcome =
      platform::run_programs(runs.begin(), runs.size(), vob_interrupt_pending);
  if (outcome == platform::ProgramOutcome::not_started)
    std::printf("%s: %s\n", commands[0][0], std::strerror(errno));
  return outcome == platform::ProgramOutcome::succeeded;
}

// The parts of a file are built at once, each into an object beside the library, and then linked.
bool compile_in_parts(const char* c_file, const char* library, const char* include_options,
                      const char* library_options, const char* optimisation, int parts) {
  Buffer<const char*> objects;
  Buffer<Arguments> builds;
  for (int number = 0; number < parts; ++number) {
    const char* const object = c_joined(library, ".", text_of(decimal(number)), ".o");
    platform::remove_file(object);
    objects.add(object);
    builds.add(build_command(c_file, object, include_options, library_options, optimisation,
                             {number, parts}));
  }
  Buffer<Arguments> link;
  link.add(link_command(objects, library, include_options, library_options));
  const bool built = run_commands(builds) && !vob_interrupt_pending() && run_commands(link);
  for (const char* object : objects) platform::remove_file(object);
  return built;
}

}  // namespace

bool compile_library(const char* c_file, const char* library, const char* include_options,
                     const char* library_options, const char* optimisation, int parts) {
  // An old library must not pass for the product of a failed build. The compiler itself refuses
  // to write over its input.
  const bool removes_library = !platform::is_same_file(c_file, library);
  parts = std::min({parts, platform::available_processors(), platform::max_programs_at_once});
  if (removes_library) platform::remove_file(library);
  bool built;
  if (parts > 1 && removes_library) {
    built =
        compile_in_parts(c_file, library, include_options, library_options, optimisation, parts);
  } else {
    Buffer<Arguments> build;
    build.add(build_command(c_file, library, include_options, library_options, optimisation));
    built = run_commands(build);
  }
  // An interrupt stops the build, and is delivered once it has ended.
  safe_point();
  return built;
}

Value load_library(const char* library) {
  announce("Loading", library);
  if (const LibraryEntry entry = entry_of(library)) return Value::from_word(entry());
  announce("Failed to load library", library);
  return False;
}

bool can_load_library(const char* library) { return entry_of(library); }

void define_library_loading() {
  define_function(so_load, {{"name", Str}},
                  [](Value name) { return load_library(bytes_of(name)); });
}

extern "C" {
P YvobSsystemYPcompile(P c_file, P library, P include_options, P library_options) {
  return YPbb(compile_library(c_string(c_file), c_string(library), c_string(include_options),
                              c_string(library_options)));
}
P YvobSsystemYPload(P library) { return load_library(c_string(library)).word(); }
}

}  // namespace vob
