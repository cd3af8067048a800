// The clock, the process and its environment.

#include <cerrno>
#include <cstring>

#include "platform/clock.h"
#include "platform/environment.h"
#include "vob/system/internal.h"
#include "vob/vob.h"

namespace vob {
namespace {

// The count has outgrown a fixnum, and wraps.
Value clock_time() { return platform::calendar_seconds() - seconds_from_1970_to_2001; }

// The leading colons pick the global function; inside the namespace, process_id is the function
// variable defined below.
Value this_process_id() { return ::process_id(); }

// A resumed failure simply returns, so the setters answer with the given value whether or not it
// was stored.
void set_variable(const char* name, const char* value) {
  if (!platform::set_environment_value(name, value)) report_system_failure("setenv", name);
}

}  // namespace

void report_system_failure(const char* operation, const char* subject) {
  // The reason is taken from errno first, before raising the error can run code that changes it.
  // Callers must likewise report before they make another call.
  const char* const reason = std::strerror(errno);
  error("%s: %s failed: %s.\n", operation, subject, reason);
}

void define_process_functions() {
  define_function(time, {}, clock_time);
  define_method(os_name, {}, Str, [] { return platform::system_name; });
  define_method(os_val, {{"name", Str}}, Str,
                [](Value name) { return platform::environment_value(bytes_of(name)); });
  // The new value comes first and the name second, the reverse of what set_variable takes.
  define_method(os_val_setter, {{"value", Str}, {"name", Str}}, Str, [](Value value, Value name) {
    set_variable(bytes_of(name), bytes_of(value));
    return value;
  });
  define_method(process_id, {}, this_process_id);
}

extern "C" {
P YvobSsystemYPtime() { return clock_time().word(); }
P YvobSsystemYPpid() { return this_process_id().word(); }
// The platform's own pointer is handed out as a word, with no copy made here.
P YvobSsystemYPos_name() { return P(platform::system_name); }
P YvobSsystemYPos_val(P name) { return P(platform::environment_value(c_string(name))); }
P YvobSsystemYPos_val_setter(P value, P name) {
  set_variable(c_string(name), c_string(value));
  return value;
}
}

}  // namespace vob
