// Preloaded into a process, this makes it collect whenever it asks the collector for memory, as far
// as time allows. A value that the collector cannot see is then soon overwritten.
#include <dlfcn.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Collecting takes up to forty times as long as the work at first. After that it takes no longer
// than the work, so that long tests still end.
constexpr auto eager_time = std::chrono::milliseconds(1500);
constexpr int eager_ratio = 40;

thread_local Clock::time_point next_collection;
thread_local Clock::duration time_collecting;

template <class Function>
Function* original(const char* name) {
  return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

void collect_if_due() {
  static const auto collect = original<void()>("GC_gcollect");
  const Clock::time_point start = Clock::now();
  if (start < next_collection) return;
  collect();
  const Clock::duration taken = Clock::now() - start;
  time_collecting += taken;
  next_collection = start + taken + taken / (time_collecting < eager_time ? eager_ratio : 1);
}

}  // namespace

extern "C" {

void* GC_malloc_atomic(size_t bytes) {
  static const auto allocate = original<void*(size_t)>("GC_malloc_atomic");
  collect_if_due();
  return allocate(bytes);
}

void GC_generic_malloc_many(size_t bytes, int kind, void** list) {
  static const auto allocate = original<void(size_t, int, void**)>("GC_generic_malloc_many");
  collect_if_due();
  allocate(bytes, kind, list);
}
}
