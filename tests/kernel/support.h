// What the kernel's tests share.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "vob/support/handlers.h"
#include "vob/vob.h"

namespace vob {

inline std::string written(Value x) { return std::string(as_text(msg_to_str("%=", x))); }

inline void PrintTo(Value x, std::ostream* stream) { *stream << written(x); }

// The class of the error that `body` signals, or #f.
template <class Body>
Value failure_of(Body body) {
  return escape([&](Exit leave) {
    with_handler(
        Error, [&](Value condition, Value) { return leave(condition.klass()); }, body);
  });
}

// What `body` answers if each of its errors is resumed with `value`.
template <class Body>
Value resuming_with(Value value, Body body) {
  return with_handler(
      Error, [&](Value, Value resume) { return resume(value); }, body);
}

}  // namespace vob
