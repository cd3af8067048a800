// The running process: its id, its interrupt signal, its memory and the calling thread's C stack.
#pragma once

#include <cstddef>

namespace vob::platform {

int process_number();

// `hook` runs inside the signal handler. A blocking call that the signal meets fails with EINTR.
void on_interrupt(void (*hook)(int signal));

// The bytes of memory that the machine, its container and the resource limits allow at most.
std::size_t memory_limit();

inline constexpr std::size_t huge_page_bytes = 2 << 20;

// Asks that the aligned huge pages within [start, start + bytes) be backed as such, where the
// system offers that on request.
void prefer_huge_pages(void* start, std::size_t bytes);

// Takes the room above where the system would place a mapping of `bytes` now, so that such a
// mapping made next begins on a huge page, as a rule. Answers the room, which is given back with
// `unmap_memory` once that mapping is made.
struct Room {
  void* start = nullptr;
  std::size_t bytes = 0;
};
Room align_next_mapping(std::size_t bytes);

// Zeroed memory whose pages are backed only once they are touched; null if there is no room.
void* map_memory(std::size_t bytes);
void unmap_memory(void* start, std::size_t bytes);

struct StackBounds {
  char* top;  // the stack grows down from here
  std::size_t size;
};

StackBounds stack_bounds();

}  // namespace vob::platform
