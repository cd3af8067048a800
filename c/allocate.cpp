// Memory. Small blocks come from free lists of the thread's own, which the collector refills a
// page at a time.
//
// Live data may take half of the memory that the process can have. Beyond that the thread that
// allocates gets an error, at its next safe point, and the other half is there to handle it.
#define GC_THREADS
#include <gc/gc.h>
#include <gc/gc_inline.h>
#include <gc/gc_mark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/process.h"
#include "runtime.h"

namespace vob::runtime {
namespace {

constexpr unsigned long max_atomic_bytes = 100'000'000;
constexpr unsigned long max_words = 25'000'000;

// Collections are at least this many allocated bytes apart, so start-up needs none.
constexpr size_t nursery_bytes = 16 << 20;

// In a large heap a collection waits until the program has allocated half as much as the
// collector has to mark, rather than its usual third: each collection marks all live data, so that
// a large heap would spend more of its time marking than a small one, whose collections the floor
// spaces out. A small heap stays as small as it was.
constexpr size_t large_heap_bytes = 64 << 20;
constexpr int large_heap_divisor = 2;

// Each section of the heap is asked to be backed by huge pages, where the system offers them on
// request. Collections wait until the free memory is used up, so allocation soon passes over every
// page of a section, whatever the heap's size; and the fault of a huge page costs about as much as
// a few dozen of small ones, the first touch of fresh memory being much of the time of a short
// run. In a large heap the blocks are also reached in no particular order, and with small pages
// each access to a large table or vector needs an address translation that the processor seldom
// still holds. The collector adds memory in sections, as a rule each below those it added before,
// and knows at first only the first page of each, one free block. A section that lies elsewhere
// keeps small pages.
//
// The first section is placed to begin on a huge page, so that none of it keeps small pages.
GC_word last_heap_bytes;
std::uintptr_t lowest_section;

void on_new_section(GC_word bytes) {
  constexpr std::uintptr_t page = 4096;
  const auto low = reinterpret_cast<std::uintptr_t>(GC_least_plausible_heap_addr);
  if (!lowest_section)
    lowest_section = reinterpret_cast<std::uintptr_t>(GC_greatest_plausible_heap_addr);
  std::uintptr_t start = (low + page - 1) & ~(page - 1);
  while (start < lowest_section && !GC_is_heap_ptr(reinterpret_cast<void*>(start))) start += page;
  if (start >= lowest_section) return;
  lowest_section = start;
  platform::prefer_huge_pages(reinterpret_cast<void*>(start), bytes);
}

void on_heap_resize(GC_word heap_bytes) {
  if (heap_bytes >= large_heap_bytes) GC_set_free_space_divisor(large_heap_divisor);
  if (heap_bytes > last_heap_bytes) on_new_section(heap_bytes - last_heap_bytes);
  last_heap_bytes = heap_bytes;
}

// The collector's ordinary kind spends a byte at the end of each block, and does not scan the last
// word. This one does neither.
int exact_kind;

// A page of small blocks that a collection finds empty joins the free pages beside it, and the
// collector finds a page for a free list by trying its lists of free runs from the shortest up. A
// heap whose young objects all die thus frees one long run, in the last list, and every page then
// costs a look at each list. So every sixteenth page keeps a block that is never handed out: no
// collection finds that page empty, and a free run ends at it, within the first lists.
//
// A block longer than such a run needs pages that were never used, since nothing was freed before
// the first collection. Once a program asks for one after it, pages are kept no longer: the kept
// blocks are forgotten, and a collection frees their pages at once.
constexpr std::uintptr_t page_bytes = 4096;  // the collector's unit of memory
constexpr std::uintptr_t pages_per_kept = 16;
constexpr size_t longest_run_bytes = (pages_per_kept - 2) * page_bytes;

P** kept_blocks;  // in memory of our own, scanned as roots
long kept_capacity;
std::atomic<long> kept_count;
std::atomic<bool> keeping;
GC_word collections_at_start;

// Keeps `block` if it is the last of a fresh page that is to keep one. A page gives its free blocks
// last first, and a page that keeps one never gives its last.
bool keeps(P* block, unsigned long bytes) {
  const auto address = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t page = address & ~(page_bytes - 1);
  if (address != page + (page_bytes / bytes - 1) * bytes || page / page_bytes % pages_per_kept)
    return false;
  if (!keeping.load(std::memory_order_relaxed)) return false;
  const long index = kept_count.fetch_add(1, std::memory_order_relaxed);
  if (index >= kept_capacity) return false;
  kept_blocks[index] = block;
  return true;
}

void make_room_for(size_t bytes) {
  if (bytes > longest_run_bytes && keeping.load(std::memory_order_relaxed) &&
      GC_get_gc_no() != collections_at_start) {
    keeping = false;
    kept_count = 0;
    GC_gcollect();
  }
}

[[noreturn]] void refuse_size() { YPbreak(P("ALLOCATE: BAD SIZE")); }

void* checked(void* block) {
  if (!block) YPbreak(P("ALLOCATE: OUT OF MEMORY"));
  return block;
}

size_t budget;
std::atomic<size_t> next_audit;  // the use at which live data are told from garbage again

size_t bytes_in_use() { return GC_get_heap_size() - GC_get_free_bytes(); }

void audit(size_t wanted) {
  if (bytes_in_use() + wanted < next_audit.load(std::memory_order_relaxed)) return;
  forget_dead_frames();
  GC_gcollect();
  const size_t needed = bytes_in_use() + wanted, margin = budget / 8;
  next_audit = needed + margin > budget ? needed + margin : budget;
  if (needed > budget) report_memory_shortage();
}

void* collected_block(size_t bytes, bool atomic) {
  constexpr size_t large = 1 << 20;
  make_room_for(bytes);
  audit(bytes);
  void* const block = atomic ? GC_malloc_atomic(bytes) : GC_malloc(bytes);
  // Where a large block is refused there is still room for a handler, but no way to resume.
  if (!block && bytes >= large) signal_error(out_of_memory);
  return checked(block);
}

// The language stacks lie outside the heap, where a block of their size would be cleared, and so
// backed, at once. They are scanned as roots, along with what the collector scans by itself.
struct Area {
  char* start;
  char* end;
};

std::vector<Area>& scanned_areas() {
  static auto& areas = *new std::vector<Area>;
  return areas;
}

GC_push_other_roots_proc push_other_roots;

void push_scanned_areas() {
  for (const Area& area : scanned_areas()) GC_push_all(area.start, area.end);
  if (const long kept = std::min(kept_count.load(std::memory_order_relaxed), kept_capacity))
    GC_push_all(kept_blocks, kept_blocks + kept);
  if (push_other_roots) push_other_roots();
}

}  // namespace

void start_collector() {
  // The collection that the collector would make as it starts could only look at its first few
  // pages, which the first section then dwarfs, and would read every page of static data.
  GC_set_dont_precollect(1);
  GC_set_all_interior_pointers(1);
  GC_set_max_retries(1);  // collect before refusing
  GC_set_warn_proc(GC_ignore_warn_proc);
  GC_INIT();
  push_other_roots = GC_get_push_other_roots();
  GC_set_push_other_roots(push_scanned_areas);
  exact_kind = GC_new_kind(GC_new_free_list(), GC_DS_LENGTH, 1, 1);
  GC_set_min_bytes_allocd(nursery_bytes);
  last_heap_bytes = GC_get_heap_size();
  GC_set_on_heap_resize(on_heap_resize);
  const platform::Room room = platform::align_next_mapping(nursery_bytes);
  GC_expand_hp(nursery_bytes);
  platform::unmap_memory(room.start, room.bytes);
  next_audit = budget = platform::memory_limit() / 2;
  kept_capacity = long(budget / page_bytes / pages_per_kept + 1);
  kept_blocks = static_cast<P**>(platform::map_memory(kept_capacity * sizeof(P*)));
  keeping = kept_blocks != nullptr;
  collections_at_start = GC_get_gc_no();
}

void* allocate_root(unsigned long bytes) {
  make_room_for(bytes);
  return checked(GC_malloc_uncollectable(bytes));
}
void release_root(void* block) { GC_free(block); }

// The list changes under the collector's lock, which it holds while it scans.
void* allocate_scanned_area(unsigned long bytes) {
  Area area;
  area.start = static_cast<char*>(checked(platform::map_memory(bytes)));
  area.end = area.start + bytes;
  GC_call_with_alloc_lock(
      [](void* added) { return scanned_areas().push_back(*static_cast<Area*>(added)), added; },
      &area);
  return area.start;
}

void release_scanned_area(void* start, unsigned long bytes) {
  GC_call_with_alloc_lock(
      [](void* start) {
        auto& areas = scanned_areas();
        areas.erase(std::find_if(areas.begin(), areas.end(),
                                 [&](const Area& area) { return area.start == start; }));
        return start;
      },
      start);
  platform::unmap_memory(start, bytes);
}

long capacity_in_words(P object) { return GC_size(reinterpret_cast<void*>(object)) / sizeof(P); }

void for_each_block(void (*visit)(P block, long words, P data), P data) {
  struct Walk {
    decltype(visit) step;
    P data;
  } walk = {visit, data};
  static constexpr auto on_block = [](void* block, size_t bytes, void* state) {
    const Walk* const walk = static_cast<Walk*>(state);
    if (GC_get_kind_and_size(block, nullptr) != GC_I_PTRFREE)
      walk->step(P(block), bytes / sizeof(P), walk->data);
  };
  GC_gcollect();
  GC_call_with_alloc_lock(
      [](void* state) { return GC_enumerate_reachable_objects_inner(on_block, state), state; },
      &walk);
}

extern "C" {

P* vob_allocate_slowly(REGS* regs, unsigned long words) {
  if (words > max_words) refuse_size();
  const unsigned long size = (words + 1) / 2;
  if (size == 0 || size >= VOB_FREE_LISTS)
    return static_cast<P*>(collected_block(words * sizeof(P), false));
  audit(0);
  const unsigned long bytes = size * 2 * sizeof(P);
  P** const list = &regs->free_lists[size];
  for (;;) {
    GC_generic_malloc_many(bytes, exact_kind, reinterpret_cast<void**>(list));
    P* block = static_cast<P*>(checked(*list));
    if (keeps(block, bytes)) {
      block = reinterpret_cast<P*>(std::exchange(block[0], 0));
      if (!block) continue;
    }
    *list = reinterpret_cast<P*>(block[0]);
    return block;
  }
}

void* allocate_block(unsigned long bytes, int atomic) {
  if (bytes > (atomic ? max_atomic_bytes : max_words * sizeof(P))) refuse_size();
  REGS* const regs = tregs;
  const unsigned long words = (bytes + sizeof(P) - 1) / sizeof(P);
  if (regs->stack_alloc) return reinterpret_cast<void*>(YPallocate_stack(words));
  if (atomic) return collected_block(bytes, true);
  P* const block = vob_allocate(regs, words);
  block[0] = 0;
  return block;
}

void* allocate(unsigned long bytes) { return allocate_block(bytes, 0); }
void* allocate_atomic(unsigned long bytes) { return allocate_block(bytes, 1); }

void* allocate_on_stack(unsigned long bytes) {
  const P saved = tregs->stack_alloc;
  tregs->stack_alloc = 1;
  void* const block = allocate(bytes);
  tregs->stack_alloc = saved;
  return block;
}
}

}  // namespace vob::runtime
