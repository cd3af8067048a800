#include "platform/process.h"

#include <pthread.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <initializer_list>

namespace vob::platform {

int process_number() { return getpid(); }

void on_interrupt(void (*hook)(int)) {
  struct sigaction action = {};
  action.sa_handler = hook;
  sigaction(SIGINT, &action, nullptr);
}

std::size_t memory_limit() {
  std::size_t limit = std::size_t(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGESIZE);
  for (const auto resource : {RLIMIT_AS, RLIMIT_DATA}) {
    rlimit bounds;
    if (getrlimit(resource, &bounds) == 0 && bounds.rlim_cur < limit) limit = bounds.rlim_cur;
  }
  if (std::FILE* const group = std::fopen("/sys/fs/cgroup/memory.max", "re")) {
    std::size_t bytes;
    if (std::fscanf(group, "%zu", &bytes) == 1 && bytes < limit) limit = bytes;
    std::fclose(group);
  }
  return limit;
}

void prefer_huge_pages(void* start, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t huge = huge_page_bytes;
  const auto first = (reinterpret_cast<std::uintptr_t>(start) + huge - 1) & ~(huge - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(start) + bytes) & ~(huge - 1);
  if (first < end) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

void* map_memory(std::size_t bytes) {
  void* const start =
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  return start == MAP_FAILED ? nullptr : start;
}

void unmap_memory(void* start, std::size_t bytes) {
  if (bytes) munmap(start, bytes);
}

// The system places a mapping at the top of the highest gap that has room for it. A probe a page
// longer than the mapping finds that top (one of the mapping's own length might be aligned by the
// system itself); the room between the top and the aligned place below it stays taken.
Room align_next_mapping(std::size_t bytes) {
  constexpr std::size_t page = 4096;
  const std::size_t probe_bytes = bytes + page;
  char* const probe = static_cast<char*>(
      mmap(nullptr, probe_bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0));
  if (probe == MAP_FAILED) return {};
  char* const top = probe + probe_bytes;
  const std::size_t above = reinterpret_cast<std::uintptr_t>(top - bytes) % huge_page_bytes;
  munmap(probe, probe_bytes - above);
  return {top - above, above};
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
