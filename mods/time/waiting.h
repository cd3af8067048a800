// What threads, locks and events share: handles of the platform's objects, and waits that an
// interrupt can break into.
#pragma once

#include "platform/sync.h"
#include "platform/thread.h"
#include "vob/vob.h"

namespace vob {

using platform::Deadline;

inline Deadline deadline_after(float seconds) {
  return Deadline::after_milliseconds(double(seconds) * 1000);
}

// Repeats `attempt(deadline)` until it succeeds or the deadline passes. Interrupts go to the main
// thread, so that one waits in slices with a safe point after each.
template <class Attempt>
bool wait_for(Attempt attempt, Deadline deadline = Deadline::never()) {
  constexpr double slice_milliseconds = 25;
  if (platform::current_thread() != platform::main_thread()) return attempt(deadline);
  while (!attempt(deadline.or_sooner(Deadline::after_milliseconds(slice_milliseconds)))) {
    safe_point();
    if (deadline.has_passed()) return false;
  }
  return true;
}

// Answers `use(object)` for the platform's object at the handle. A handle that was never set is
// whatever a handler resumed that error with.
template <class Object, class Use>
Value with_handle(Value handle, Use use) {
  if (!handle.is_loc()) return type_error(handle, Loc);
  return use(*handle.address<Object>());
}

// The primitives take untagged handles and the bits of floats.
template <class Object>
Object& object_at(P handle) {
  return *reinterpret_cast<Object*>(handle);
}
inline float float_of_bits(P bits) { return __builtin_bit_cast(float, unsigned(bits)); }

// Waits for the lock and enters it; answers false, and holds nothing, if it has been destroyed.
bool enter_lock(platform::RecursiveLock& section);

// Signals why the calling thread cannot enter, or does not hold, the lock.
Value refuse_lock(Value lock, const platform::RecursiveLock& section);

}  // namespace vob
