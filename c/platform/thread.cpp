/*
 * Starts detached threads and lets others wait for them through an event in the handle instead of
 * pthread_join. start_thread allocates the handle, launch creates the thread, and run_thread runs
 * the routine and then sets the event. A thread-local slot gives a started thread its own handle
 * back.
 */
#include "platform/thread.h"

#ifndef GC_THREADS
#define GC_THREADS
#endif
#include <gc.h>
#include <sched.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <new>

#include "platform/sync.h"

namespace vob::platform {

class Thread {
 public:
  void (*routine)(void*) = nullptr;
  void* argument = nullptr;
  Event ended{Event::Reset::manual};
};

namespace {

// Pages that a thread never touches cost nothing.
constexpr std::size_t stack_bytes = 16 << 20;

// The collector does not see this slot; the frame of run_thread keeps the handle alive.
thread_local Thread* started_thread = nullptr;

void* run_thread(void* handle) {
  Thread* const thread = static_cast<Thread*>(handle);
  started_thread = thread;
  thread->routine(thread->argument);
  // The handle may be kept long after the thread ends, and must not keep the argument alive in the
  // collector.
  thread->argument = nullptr;
  thread->ended.set();
  return nullptr;
}

// Threads are detached, so one that nobody joins leaves nothing behind. Answers an error number.
int launch(Thread* thread) {
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_attr_setstacksize(&attributes, stack_bytes);

  // A new thread inherits its creator's mask, so SIGINT is blocked around the creation and the
  // caller's mask is restored after it. Blocking it in run_thread would leave a moment when the
  // signal could land there.
  sigset_t interrupt, before;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  pthread_sigmask(SIG_BLOCK, &interrupt, &before);
  pthread_t id;
  const int status = GC_pthread_create(&id, &attributes, run_thread, thread);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  pthread_attr_destroy(&attributes);
  return status;
}

}  // namespace

Thread* start_thread(void (*routine)(void*), void* argument) {
  void* const block = GC_MALLOC(sizeof(Thread));
  Thread* const thread = block ? new (block) Thread{routine, argument} : nullptr;
  const int status = thread ? launch(thread) : ENOMEM;
  if (status == 0) return thread;
  errno = status;
  return nullptr;
}

Thread* current_thread() { return started_thread ? started_thread : main_thread(); }

Thread* main_thread() {
  static Thread thread;
  return &thread;
}

bool join_thread(Thread* thread, Deadline deadline) { return thread->ended.wait_until(deadline); }

void yield_thread() { sched_yield(); }

std::uint64_t thread_number() {
  static std::atomic<std::uint64_t> last_number = 0;
  thread_local std::uint64_t number = 0;
  // Counting starts at 1, which leaves 0 to mean no number yet here and no holder in
  // RecursiveLock.
  if (number == 0) number = ++last_number;
  return number;
}

}  // namespace vob::platform
