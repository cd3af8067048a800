// Handlers and restarts around native code. The lambdas may capture by reference.
//
//   escape([&](Exit leave) {
//     return with_handler(Error, [&](Value condition, Value resume) { leave(False); },
//                         [&] { return risky(); });
//   });
//
//   with_restart(Restart, restart_info("Skip %s", name), [&] { return load(name); });
#pragma once

#include "vob/support/lists.h"

namespace vob {

namespace detail {
Value default_handler_info();
Value make_restart_info(Value message, Value arguments);
Value monitor(Value type, Value info, Value handler, Value body);
}  // namespace detail

// The description under which a handler is listed: a `msg` format and its arguments.
template <class... Arguments>
Value restart_info(Value message, const Arguments&... arguments) {
  return detail::make_restart_info(message, form(arguments...));
}

// Answers `body()`, during which conditions of the class `type` are offered to
// `handle(condition, resume)`. That may call `resume(value)`, take an exit, or return to decline.
template <class Handle, class Body>
Value with_handler(Value type, Value info, Handle handle, Body body, SourceLine where = {}) {
  const auto install = [&](Value handler) {
    return lend(
        {}, body, [&](Value run) { return detail::monitor(type, info, handler, run); }, where);
  };
  return lend({"condition", "resume"}, handle, install, where);
}

template <class Handle, class Body>
Value with_handler(Value type, Handle handle, Body body, SourceLine where = {}) {
  return with_handler(type, detail::default_handler_info(), handle, body, where);
}

// Answers `body()`, during which a restart of the class `type` is on offer. Choosing it abandons
// the body and answers #f.
template <class Body>
Value with_restart(Value type, Value info, Body body, SourceLine where = {}) {
  return escape([&](Exit leave) {
    return with_handler(
        type, info, [&](Value, Value) { return leave(False); }, body, where);
  });
}

}  // namespace vob
