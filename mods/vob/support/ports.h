// What native code that reads or writes ports needs again and again.
#pragma once

#include "define/define.h"
#include "vob/chr.h"
#include "vob/io/port.h"

namespace vob {

inline Value end_of_input() { return Value::character(-1); }

// What `eof-object?` answers.
inline bool is_eof(Value x) {
  return eof_object_p.as_built(x) ? x == end_of_input() : bool(eof_object_p(x));
}

// Has the effect of a `put` of each character.
void put_each(Value port, std::string_view text);

// A <file-out-port> on a new file that only this user may read and write, or #f, with the reason in
// errno, if the name is taken, even by a link that leads nowhere.
Value create_file_port(Value name);

// Answers `body(port)` for a newly opened port, which is closed however the body is left.
template <class Body>
Value with_open_port(Value port_class, Value name, Body body) {
  const Value port = open(port_class, name);
  return ensure([&] { return detail::value_of(body, port); },
                [&] { return port ? close(port) : port; });
}

// The text that `body(port)` writes.
template <class Body>
Value text_written_by(Body body) {
  return with_open_port(StrOutPort, "", [&](Value port) {
    body(port);
    return port_contents(port);
  });
}

}  // namespace vob
