// The calendar clock, and deadlines on the monotonic one. Every wait of the platform layer ends at
// a deadline, so that its caller can wait in slices and attend to interrupts in between.
#pragma once

#include <cstdint>
#include <ctime>

namespace vob::platform {

// Whole seconds since the start of 1970, UTC.
std::int64_t calendar_seconds();

// A moment on the monotonic clock.
class Deadline {
 public:
  // A time that is negative or not a number counts as none; one of many years never passes.
  static Deadline after_milliseconds(double milliseconds);
  static constexpr Deadline never() { return Deadline(INT64_MAX); }

  Deadline or_sooner(Deadline other) const {
    return other.nanoseconds_ < nanoseconds_ ? other : *this;
  }
  bool has_passed() const;
  timespec as_timespec() const;

 private:
  explicit constexpr Deadline(std::int64_t nanoseconds) : nanoseconds_(nanoseconds) {}

  std::int64_t nanoseconds_;
};

// Sleeps until the deadline, whatever signals arrive meanwhile.
void sleep_until(Deadline deadline);

}  // namespace vob::platform
