// The running process: its id, its interrupt signal, its memory and the calling thread's C stack.
#pragma once

#include <cstddef>

namespace vob::platform {

int process_number();

// `hook` runs inside the signal handler. A blocking call that the signal meets fails with EINTR.
void on_interrupt(void (*hook)(int signal));

// The bytes of memory that the machine, its container and the resource limits allow at most.
std::size_t memory_limit();

struct StackBounds {
  char* top;  // the stack grows down from here
  std::size_t size;
};

StackBounds stack_bounds();

}  // namespace vob::platform
