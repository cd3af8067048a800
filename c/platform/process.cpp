#include "platform/process.h"

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

namespace vob::platform {

int process_number() { return getpid(); }

void on_interrupt(void (*hook)(int)) {
  struct sigaction action = {};
  action.sa_handler = hook;
  sigaction(SIGINT, &action, nullptr);
}

StackBounds stack_bounds() {
  constexpr std::size_t assumed = 1 << 20, largest = 64 << 20;
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0)
    return {static_cast<char*>(__builtin_frame_address(0)), assumed};
  void* bottom;
  std::size_t size;
  pthread_attr_getstack(&attributes, &bottom, &size);
  pthread_attr_destroy(&attributes);
  return {static_cast<char*>(bottom) + size, size < largest ? size : largest};
}

}  // namespace vob::platform
