// The running process: its id, its interrupt signal and the C stack of the calling thread.
#pragma once

#include <cstddef>

namespace vob::platform {

int process_number();

// `hook` runs inside the signal handler. A blocking call that the signal meets fails with EINTR.
void on_interrupt(void (*hook)(int signal));

struct StackBounds {
  char* top;  // the stack grows down from here
  std::size_t size;
};

StackBounds stack_bounds();

}  // namespace vob::platform
