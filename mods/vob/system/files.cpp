// Files and directories by name. When a failure is resumed, each operation has a fallback answer.

#include "platform/files.h"

#include <cerrno>

#include "vob/support/ports.h"
#include "vob/system/internal.h"
#include "vob/vob.h"

namespace vob {
namespace {

// On failure the status is not to be used. The report can return if a handler resumes it, so
// callers must test the answer and fall back.
bool read_status(const char* path, platform::FileStatus& status) {
  if (platform::read_file_status(path, status)) return true;
  report_system_failure("stat", path);
  return false;
}

// Counts seconds from the start of 2001: a platform time of 978'307'260 gives 60. After a resumed
// failure the answer is 0, the start of that year.
Value modification_time(const char* path) {
  platform::FileStatus status;
  if (!read_status(path, status)) return 0.0f;
  return static_cast<float>(status.modified_seconds - seconds_from_1970_to_2001);
}

// Reads the status directly instead of through read_status, because a missing file is an ordinary
// answer here. Other failures are reported, and count as absence if resumed.
Value exists(const char* path) {
  platform::FileStatus status;
  if (platform::read_file_status(path, status)) return True;
  if (!platform::means_absent(errno)) report_system_failure("stat", path);
  return False;
}

// Whatever is neither a regular file nor a directory is unknown, as is a file whose status could
// not be read.
Value kind_of_file(const char* path) {
  platform::FileStatus status;
  if (!read_status(path, status) || status.kind == platform::FileKind::other) return "unknown"_sym;
  return status.kind == platform::FileKind::regular ? "file"_sym : "directory"_sym;
}

// The answer is #f on success too, so it tells the caller nothing about the outcome.
Value make_directory(const char* path) {
  if (!platform::make_directory(path)) report_system_failure("mkdir", path);
  return False;
}

// A port is #f if a handler resumed the failure to open it.
void copy_file(Value src, Value dst) {
  // The source is opened first, so a failure there leaves the target untouched.
  with_open_port(FileInPort, src, [=](Value from) {
    // Opening the target would empty the source.
    if (!from || platform::is_same_file(bytes_of(src), bytes_of(dst))) return;
    with_open_port(FileOutPort, dst, [=](Value to) {
      if (!to) return;
      for (Value c = get(from); !is_eof(c); c = get(from)) put(to, c);
    });
  });
}

void define_on_filename(FunctionVariable& variable, Value result_type,
                        Value (*operation)(const char*)) {
  define_function(variable, {{"filename", Str}}, result_type,
                  [operation](Value filename) { return operation(bytes_of(filename)); });
}

}  // namespace

void define_file_functions() {
  define_method(file_mtime, {{"filename", Str}}, Flo,
                [](Value filename) { return modification_time(bytes_of(filename)); });
  define_on_filename(file_exists_p, Log, exists);
  define_on_filename(file_type, Sym, kind_of_file);
  define_on_filename(create_directory, Any, make_directory);
  define_method(file_copy, {{"src", Str}, {"dst", Str}}, copy_file);
}

extern "C" {
// These entries take and return raw words and call the same helpers as the functions above,
// without going through the function variables.
P YvobSsystemYPfile_mtime(P path) { return modification_time(c_string(path)).word(); }
P YvobSsystemYPfile_existsQ(P path) { return exists(c_string(path)).word(); }
P YvobSsystemYPfile_type(P path) { return kind_of_file(c_string(path)).word(); }
P YvobSsystemYPcreate_directory(P path) { return make_directory(c_string(path)).word(); }
}

}  // namespace vob
