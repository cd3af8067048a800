// Locks and events. They own nothing and need no disposal, so they may live in the collected heap.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "platform/clock.h"

namespace vob::platform {

// A lock that its holder may enter again. It knows its holder, so misuse is refused, not undefined.
class RecursiveLock {
 public:
  bool try_enter();
  bool enter_by(Deadline deadline);
  // The calling thread must be the holder.
  void leave();
  bool held_by_caller() const;

  // Marks the lock as out of use. Answers false, and does nothing, when any thread holds it.
  bool retire();
  bool is_retired() const { return retired_; }

 private:
  void note_entry();

  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  std::atomic<std::uint64_t> holder_ = 0;
  std::uint64_t depth_ = 0;
  std::atomic<bool> retired_ = false;
};

// A flag that threads wait for. A signal to an automatic event releases one waiter, or is kept for
// the next one when none waits; a manual event stays set and releases them all.
class Event {
 public:
  enum class Reset { automatic, manual };

  explicit Event(Reset reset) : reset_(reset) {}

  // The process's one automatic event of that name.
  static Event& named(const char* name);

  void set();
  void reset();
  // Answers false when the deadline passed first.
  bool wait_until(Deadline deadline);

 private:
  bool take_signal();

  pthread_mutex_t mutex_ = PTHREAD_MUTEX_INITIALIZER;
  pthread_cond_t changed_ = PTHREAD_COND_INITIALIZER;
  const Reset reset_;
  bool is_set_ = false;
  int waiters_ = 0;
  // Signals given to waiters that have not woken yet. Counting them keeps two quick signals from
  // merging into one.
  int releases_ = 0;
};

}  // namespace vob::platform
