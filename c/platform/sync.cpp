/*
 * Builds a re-entrant lock and a waitable flag on pthread mutexes and condition variables. Both
 * ways into the lock end in note_entry, and each entry needs its own leave before another thread
 * can get in. An event's state changes under its mutex: set grants a release to a waiter or raises
 * the flag, and take_signal consumes what it finds.
 */
#include "platform/sync.h"

#include <map>
#include <mutex>
#include <string>

#include "platform/thread.h"

namespace vob::platform {

bool RecursiveLock::try_enter() {
  if (!held_by_caller() && pthread_mutex_trylock(&mutex_) != 0) return false;
  note_entry();
  return true;
}

bool RecursiveLock::enter_by(Deadline deadline) {
  const timespec moment = deadline.as_timespec();
  if (!held_by_caller() && pthread_mutex_clocklock(&mutex_, CLOCK_MONOTONIC, &moment) != 0) {
    return false;
  }
  note_entry();
  return true;
}

void RecursiveLock::note_entry() {
  holder_.store(thread_number(), std::memory_order_relaxed);
  ++depth_;
}

void RecursiveLock::leave() {
  if (--depth_ > 0) return;
  // Cleared before the unlock, since a store after it could wipe out the number of the next
  // holder.
  holder_.store(0, std::memory_order_relaxed);
  pthread_mutex_unlock(&mutex_);
}

bool RecursiveLock::held_by_caller() const {
  // Relaxed order is enough, because no thread but the caller ever stores the caller's number.
  return holder_.load(std::memory_order_relaxed) == thread_number();
}

bool RecursiveLock::retire() {
  if (pthread_mutex_trylock(&mutex_) != 0) return false;
  retired_ = true;
  pthread_mutex_unlock(&mutex_);
  return true;
}

Event& Event::named(const char* name) {
  // Never destroyed: threads may still be waiting while the process exits.
  static auto& events = *new std::map<std::string, Event>;
  static std::mutex guard;
  const std::lock_guard hold(guard);
  return events.try_emplace(name, Reset::automatic).first->second;
}

void Event::set() {
  pthread_mutex_lock(&mutex_);
  // With two waiters, two quick calls raise releases_ to 2, and a third sets the flag for a later
  // wait.
  if (reset_ == Reset::automatic && releases_ < waiters_) {
    ++releases_;
    pthread_cond_signal(&changed_);
  } else {
    is_set_ = true;
    pthread_cond_broadcast(&changed_);
  }
  pthread_mutex_unlock(&mutex_);
}

void Event::reset() {
  pthread_mutex_lock(&mutex_);
  is_set_ = false;
  pthread_mutex_unlock(&mutex_);
}

bool Event::wait_until(Deadline deadline) {
  const timespec moment = deadline.as_timespec();
  pthread_mutex_lock(&mutex_);
  ++waiters_;
  bool released = take_signal();
  // The signal is tried once more after a timeout, so one that came just at the deadline still
  // counts.
  for (int status = 0; !released && status == 0; released = take_signal()) {
    status = pthread_cond_clockwait(&changed_, &mutex_, CLOCK_MONOTONIC, &moment);
  }
  --waiters_;
  pthread_mutex_unlock(&mutex_);
  return released;
}

bool Event::take_signal() {
  if (releases_ > 0) {
    --releases_;
    return true;
  }
  const bool was_set = is_set_;
  if (reset_ == Reset::automatic) is_set_ = false;
  return was_set;
}

}  // namespace vob::platform
