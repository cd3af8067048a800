// Non-local exits and cleanups.
//
// Their records lie on the C stack, chained from the register block. An exit function is an
// ordinary object of the heap that points at nothing: it is live exactly while a record in the
// calling thread's chain names it. A cleanup on an exit's way must have the room of all the frames
// that were above it. Where the exit starts close above the cleanup's own C frame and no overflow
// is being handled, the exit calls the cleanup where it is, with the stacks as the cleanup's entry
// left them, and goes on; otherwise it stops at the cleanup, which runs in its own frame.
#include <atomic>
#include <cstdint>
#include <cstring>

#include "runtime.h"

namespace vob::runtime {
namespace {

P make_exit_function() {
  static const P model = YPfab_met(
      do_exit, YPsig(YPpair(VOB_BOOT_CLASS(VOB_ANY), Ynil), YPfalse, YPib(1), YPfalse, Ynil),
      YPfalse, Ynil, YPfalse, YPfalse);
  return vob_make_closure(tregs, model, 0);
}

void prepare(VOB_LANDING& landing, const REGS* regs) {
  landing.sp = regs->sp;
  landing.fp = regs->fp;
  landing.exits = regs->exits;
  landing.cleanups = regs->cleanups;
  landing.target = nullptr;
}

// Takes the landing off its chain, whether its body has returned or an exit has arrived. The limits
// of the stacks come down only where the exit ends: a cleanup on its way may stand just below the
// limit that overflowed, and must have the room that the frames above it had.
void leave(const VOB_LANDING& landing, REGS* regs) {
  regs->sp = landing.sp;
  regs->fp = landing.fp;
  regs->exits = landing.exits;
  regs->cleanups = landing.cleanups;
  if (landing.target == static_cast<const void*>(&landing) && regs->overflow_level > 0)
    rearm_overflow_check(regs);
}

// How far above a cleanup's C frame an exit may start for the cleanup to run as a plain call: the
// few frames of a call or two, which the cleanup's own calls could not tell from their own.
constexpr long bytes_near_a_cleanup = 4096;

// Covers the frames between the check and the body's own, the C ones too.
constexpr long words_to_enter_a_body = 64;

bool runs_in_place(const REGS* regs, const CLEANUP_ENTRY* entry) {
  const auto c_sp = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return entry->cleanup && regs->overflow_level == 0 &&
         reinterpret_cast<std::uintptr_t>(entry) - c_sp < bytes_near_a_cleanup &&
         has_ample_room(regs, words_to_enter_a_body);
}

// What a landing holds once an exit has reached it, whether by a jump or where it stands.
void arrive(VOB_LANDING* landing, EXIT_RECORD* target, P value, REGS* regs) {
  landing->target = target;
  landing->value = value;
  regs->next_methods = Ynil;
}

[[noreturn]] void jump(VOB_LANDING* landing, EXIT_RECORD* target, P value, REGS* regs) {
  arrive(landing, target, value, regs);
  __builtin_longjmp(reinterpret_cast<void**>(landing->jump), 1);
}

// Closing a handler's entry on the way would restore the handlers, and then go on at once; so
// does closing a cleanup that runs in place. Returns once the target's cleanups are the chain.
void pass_cleanups(EXIT_RECORD* target, P value, REGS* regs) {
  for (CLEANUP_ENTRY* entry; (entry = regs->cleanups) != target->landing.cleanups;) {
    if (entry->saved) {
      regs->dyn_values[vob_handlers_index] = entry->saved;
      regs->cleanups = entry->landing.cleanups;
    } else if (runs_in_place(regs, entry)) {
      leave(entry->landing, regs);
      regs->next_methods = Ynil;
      vob_call0(regs, 1, entry->cleanup);
    } else {
      jump(&entry->landing, target, value, regs);
    }
  }
}

[[noreturn]] void unwind_towards(EXIT_RECORD* target, P value, REGS* regs) {
  pass_cleanups(target, value, regs);
  jump(&target->landing, target, value, regs);
}

// A loc that names one opening of an exit, in every thread, for as long as the process runs. Each
// thread takes them from a stock of its own, so that taking one needs no atomic step.
P fresh_exit_token() {
  constexpr long stock = 1 << 12;
  static std::atomic<long> reserved{1};
  thread_local long next = 0, end = 0;
  if (next == end) {
    next = reserved.fetch_add(stock, std::memory_order_relaxed);
    end = next + stock;
  }
  return TAG(next++, VOB_LOC_TAG);
}

// A token with this bit stands in a frame for an exit function that no one has asked for yet.
constexpr unsigned long unmade_bit = 1UL << 60;

bool is_unmade_exit(P x) {
  return TAGBITS(x) == VOB_LOC_TAG && (static_cast<unsigned long>(x) >> 2 & unmade_bit);
}

P exit_with(P (*body)(void* data, P exit), void* data, P function) {
  REGS* const regs = tregs;
  EXIT_RECORD record;
  vob_open_exit(regs, &record, 0);
  record.function = function;
  if (vob_setjmp(record.landing.jump) == 0) record.landing.value = body(data, function);
  vob_close_exit(regs, &record);
  return record.landing.value;
}

// Codes of compiled functions that have some property, each a set of their addresses. Entries are
// only added, and libraries of code are never unloaded, so an address keeps its meaning.
class CodeSet {
 public:
  void add(P function) {
    const std::uintptr_t code = code_of(function);
    for (long i = 0, slot = slot_of(code); i < capacity; ++i, slot = (slot + 1) & (capacity - 1)) {
      std::uintptr_t seen = 0;
      if (codes_[slot].compare_exchange_strong(seen, code, std::memory_order_release) ||
          seen == code)
        return;
    }
  }

  bool has(P function) const {
    const std::uintptr_t code = code_of(function);
    for (long i = 0, slot = slot_of(code); i < capacity; ++i, slot = (slot + 1) & (capacity - 1)) {
      const std::uintptr_t seen = codes_[slot].load(std::memory_order_acquire);
      if (seen == code) return true;
      if (seen == 0) return false;
    }
    return false;
  }

 private:
  static constexpr long capacity = 1 << 12;

  static std::uintptr_t code_of(P function) {
    return reinterpret_cast<std::uintptr_t>(VOB_CODE_OF(function));
  }
  static long slot_of(std::uintptr_t code) { return long(code >> 4 ^ code >> 16) & (capacity - 1); }

  std::atomic<std::uintptr_t> codes_[capacity];
};

CodeSet ignoring_second, answering_true;

P call_thunk(void* thunk) { return vob_call0(tregs, 1, P(thunk)); }

}  // namespace

extern "C" {

long vob_handlers_index;

P vob_open_exit(REGS* regs, EXIT_RECORD* record, int named) {
  record->function = named == 1 ? make_exit_function() : named ? fresh_exit_token() : PNUL;
  prepare(record->landing, regs);
  std::memcpy(record->auxiliary, regs->auxiliary, sizeof record->auxiliary);
  regs->exits = record;
  return record->function;
}

void vob_close_exit(REGS* regs, EXIT_RECORD* record) {
  if (record->landing.target)
    std::memcpy(regs->auxiliary, record->auxiliary, sizeof record->auxiliary);
  leave(record->landing, regs);
}

P vob_exit_to(REGS* regs, EXIT_RECORD* record, P value) { unwind_towards(record, value, regs); }

void vob_unwind_to(REGS* regs, EXIT_RECORD* record, P value) {
  pass_cleanups(record, value, regs);
  arrive(&record->landing, record, value, regs);
}

P vob_with_exit(P (*body)(void* data, P exit), void* data) {
  return exit_with(body, data, make_exit_function());
}

P vob_with_unmade_exit(P (*body)(void* data, P exit), void* data) {
  return exit_with(body, data, fresh_exit_token() | P(unmade_bit << 2));
}

P vob_frame_argument(REGS* regs, P* place) {
  const P x = *place;
  if (!is_unmade_exit(x)) return x;
  for (EXIT_RECORD* record = regs->exits; record; record = record->landing.exits)
    if (record->function == x) return *place = record->function = make_exit_function();
  return x;
}

P vob_mark_ignoring_second(P function) {
  ignoring_second.add(function);
  return function;
}

int vob_ignores_second_argument(P function) { return ignoring_second.has(function); }

P vob_mark_answering_true(P function) {
  answering_true.add(function);
  return function;
}

int vob_answers_true(P function) { return answering_true.has(function); }

P vob_take_exit(P exit, P value) {
  REGS* const regs = tregs;
  for (EXIT_RECORD* record = regs->exits; record; record = record->landing.exits)
    if (record->function == exit) unwind_towards(record, value, regs);
  return signal_error("Exit function called outside its extent.");
}

P vob_call_exit(REGS* regs, P exit, P value) {
  regs->next_methods = Ynil;
  return vob_take_exit(exit, value);
}

// Links no frame and so meets no stack check: leaving must be possible at any depth.
P do_exit(REGS* regs) { return vob_call_exit(regs, regs->sp[-1], regs->sp[-3]); }

// The room for the body's first frame is looked for before the cleanup is on the chain, so that an
// overflow there leaves no cleanup behind whose body never began. A handler that resumes it gives
// the value of the whole.
P vob_open_cleanup(REGS* regs, CLEANUP_ENTRY* entry, P cleanup) {
  if (!has_ample_room(regs, words_to_enter_a_body))
    if (const P resumed = vob_overflow_within(words_to_enter_a_body)) return resumed;
  prepare(entry->landing, regs);
  entry->saved = PNUL;
  entry->cleanup = cleanup;
  regs->cleanups = entry;
  return PNUL;
}

void vob_leave_cleanup(REGS* regs, CLEANUP_ENTRY* entry) { leave(entry->landing, regs); }

P vob_finish_cleanup(REGS* regs, CLEANUP_ENTRY* entry) {
  if (entry->landing.target) unwind_towards(entry->landing.target, entry->landing.value, regs);
  return entry->landing.value;
}

P vob_close_cleanup(REGS* regs, CLEANUP_ENTRY* entry) {
  leave(entry->landing, regs);
  vob_call0(regs, 1, entry->cleanup);
  return vob_finish_cleanup(regs, entry);
}

P vob_with_cleanup(P (*body)(void*), void* body_data, P (*cleanup)(void*), void* cleanup_data) {
  REGS* const regs = tregs;
  CLEANUP_ENTRY entry;
  prepare(entry.landing, regs);
  entry.saved = entry.cleanup = PNUL;
  regs->cleanups = &entry;

  if (vob_setjmp(entry.landing.jump) == 0) entry.landing.value = body(body_data);
  leave(entry.landing, regs);
  cleanup(cleanup_data);
  if (entry.landing.target) unwind_towards(entry.landing.target, entry.landing.value, regs);
  return entry.landing.value;
}

P with_exit(P function) {
  const auto body = [](void* data, P exit) { return vob_call1(tregs, 1, P(data), exit); };
  return vob_with_exit(body, reinterpret_cast<void*>(function));
}

P with_cleanup(P body, P cleanup) {
  if (const P resumed = vob_overflow_within(words_to_enter_a_body)) return resumed;
  return vob_with_cleanup(call_thunk, reinterpret_cast<void*>(body), call_thunk,
                          reinterpret_cast<void*>(cleanup));
}
}

}  // namespace vob::runtime
