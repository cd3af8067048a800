// Threads that the collector knows: it scans their stacks, and stops them when it collects. The
// interrupt signal is blocked in them, so it always reaches the main thread.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace vob::platform {

// The handle of a thread: a block of the collected heap, valid also after the thread has ended.
class Thread;

// Runs `routine(argument)` on a new thread. Null, with errno set, when none can be made.
Thread* start_thread(void (*routine)(void*), void* argument);

// The handle of the calling thread. Threads that were not started here share main_thread().
Thread* current_thread();
Thread* main_thread();

// Answers false when the deadline passed before the thread ended. Any thread may ask, and again.
bool join_thread(Thread* thread, Deadline deadline);

void yield_thread();

// A number for the calling thread: never 0, and never given to another.
std::uint64_t thread_number();

}  // namespace vob::platform
