/*
 * Deadlines are absolute nanosecond counts on CLOCK_MONOTONIC, so setting the calendar clock moves
 * none of them.
 */
#include "platform/clock.h"

#include <cerrno>

namespace vob::platform {
namespace {

constexpr std::int64_t nanoseconds_per_second = 1'000'000'000;
constexpr std::int64_t nanoseconds_per_millisecond = 1'000'000;
constexpr double endless_milliseconds = 1e12;

std::int64_t monotonic_nanoseconds() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * nanoseconds_per_second + now.tv_nsec;
}

}  // namespace

std::int64_t calendar_seconds() { return std::time(nullptr); }

Deadline Deadline::after_milliseconds(double milliseconds) {
  // Comes before the cast, which is undefined for a double out of range. Below 1e12 ms the product
  // stays under 1e18 ns, which leaves room for the clock's reading.
  if (milliseconds >= endless_milliseconds) return never();
  // NaN fails both comparisons and becomes 0; 2.9 becomes 2.
  const std::int64_t whole = milliseconds > 0 ? static_cast<std::int64_t>(milliseconds) : 0;
  return Deadline(monotonic_nanoseconds() + whole * nanoseconds_per_millisecond);
}

bool Deadline::has_passed() const { return monotonic_nanoseconds() >= nanoseconds_; }

timespec Deadline::as_timespec() const {
  return {nanoseconds_ / nanoseconds_per_second, nanoseconds_ % nanoseconds_per_second};
}

void sleep_until(Deadline deadline) {
  // Being absolute, it lets an interrupted sleep resume without starting its length anew.
  const timespec moment = deadline.as_timespec();
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr) == EINTR) continue;
}

}  // namespace vob::platform
