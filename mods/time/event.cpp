#include "time/event.h"

#include <new>

#include "time/lock.h"
#include "time/waiting.h"
#include "vob/support/text.h"

namespace vob {
namespace {

using Flag = platform::Event;
using platform::RecursiveLock;

Flag* open_flag(const char* name) {
  if (*name) return &Flag::named(name);
  return new (allocate_atomic(sizeof(Flag))) Flag(Flag::Reset::automatic);
}

// The caller holds the lock, and holds it again however the wait ends, unless it was destroyed.
Value wait_without_lock(Flag& flag, RecursiveLock& section, Deadline deadline) {
  const auto attempt = [&](Deadline limit) { return flag.wait_until(limit); };
  section.leave();
  return ensure([&] { return wait_for(attempt, deadline); }, [&] { enter_lock(section); });
}

Value await(Value event, Value lock, Deadline deadline) {
  return with_handle<Flag>(event_handle(event), [&](Flag& flag) {
    return with_handle<RecursiveLock>(lock_handle(lock), [&](RecursiveLock& section) {
      if (!section.held_by_caller()) return refuse_lock(lock, section);
      const Value signalled = wait_without_lock(flag, section, deadline);
      return section.held_by_caller() ? signalled : refuse_lock(lock, section);
    });
  });
}

P await_handle(P handle, P lock_handle, Deadline deadline) {
  RecursiveLock& section = object_at<RecursiveLock>(lock_handle);
  if (!section.held_by_caller()) return YPfalse;
  return wait_without_lock(object_at<Flag>(handle), section, deadline).word();
}

Value set_flag(Flag& flag) { return flag.set(), True; }
Value reset_flag(Flag& flag) { return flag.reset(), True; }

void define_event_operation(FunctionVariable& generic, Value (*operation)(Flag&)) {
  define_method(generic, {{"e", Event}}, [operation](Value event) {
    return with_handle<Flag>(event_handle(event), operation);
  });
}

Value make_event(Next next, Value type, Rest inits) {
  const Value event = next(type, inits);
  const Value name = event_name(event);
  event_handle_setter(Value::loc(open_flag(name ? as_text(as(Str, name)).data() : "")), event);
  return event;
}

}  // namespace

VOB_MAIN("time/event") {
  define_class(Event, {Any});
  define_prop(event_name, Event, t_p(Sym), False);
  define_prop(event_handle, event_handle_setter, Event, Any);
  define_method(new_, {{"type", t_lt(Event)}, "inits..."}, Event, make_event);

  // An event resets itself, so a broadcast too releases a single waiter.
  define_event_operation(event_signal, set_flag);
  define_event_operation(event_broadcast, set_flag);
  define_event_operation(event_reset, reset_flag);

  define_method(event_wait, {{"e", Event}, {"l", Lock}}, Log,
                [](Value event, Value lock) { return await(event, lock, Deadline::never()); });
  define_method(event_wait_timed, {{"e", Event}, {"l", Lock}, {"secs", Flo}}, Log,
                [](Value event, Value lock, Value secs) {
                  return await(event, lock, deadline_after(as_float(secs)));
                });
}

extern "C" {
P YtimeSeventYPevent_create(P name) { return P(open_flag(c_string(name))); }
P YtimeSeventYPevent_signal(P handle) { return set_flag(object_at<Flag>(handle)).word(); }
P YtimeSeventYPevent_broadcast(P handle) { return set_flag(object_at<Flag>(handle)).word(); }
P YtimeSeventYPevent_reset(P handle) { return reset_flag(object_at<Flag>(handle)).word(); }
P YtimeSeventYPevent_wait(P handle, P lock_handle) {
  return await_handle(handle, lock_handle, Deadline::never());
}
P YtimeSeventYPevent_wait_timed(P handle, P lock_handle, P seconds) {
  return await_handle(handle, lock_handle, deadline_after(float_of_bits(seconds)));
}
}

}  // namespace vob
