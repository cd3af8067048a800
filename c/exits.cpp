// Non-local exits and cleanups.
//
// Their records lie on the C stack, chained from the register block. An exit function is an
// ordinary object of the heap that points at nothing: it is live exactly while a record in the
// calling thread's chain names it. An exit stops at each cleanup on its way, so that the cleanup
// runs in its own frame and has the room of all the frames that were above it.
#include <csetjmp>
#include <cstring>

#include "runtime.h"

// A place to which an exit can jump, with the registers to go on with there.
struct LANDING {
  P *sp, *fp;
  EXIT_RECORD* exits;
  CLEANUP_ENTRY* cleanups;
  // The exit that has arrived, and its value.
  EXIT_RECORD* volatile target;
  volatile P value;
  std::jmp_buf jump;
};

struct EXIT_RECORD : LANDING {
  P function;
  P auxiliary[VOB_AUXILIARY_WORDS];
};

struct CLEANUP_ENTRY : LANDING {};

namespace vob::runtime {
namespace {

P make_exit_function() {
  static const P model = YPfab_met(
      do_exit, YPsig(YPpair(VOB_BOOT_CLASS(VOB_ANY), Ynil), YPfalse, YPib(1), YPfalse, Ynil),
      YPfalse, Ynil, YPfalse, YPfalse);
  return vob_make_closure(tregs, model, 0);
}

void prepare(LANDING& landing, const REGS* regs) {
  landing.sp = regs->sp;
  landing.fp = regs->fp;
  landing.exits = regs->exits;
  landing.cleanups = regs->cleanups;
  landing.target = nullptr;
}

// Takes the landing off its chain, whether its body has returned or an exit has arrived. The limits
// of the stacks come down only where the exit ends: a cleanup on its way may stand just below the
// limit that overflowed, and must have the room that the frames above it had.
void leave(const LANDING& landing, REGS* regs) {
  regs->sp = landing.sp;
  regs->fp = landing.fp;
  regs->exits = landing.exits;
  regs->cleanups = landing.cleanups;
  if (landing.target == &landing && regs->overflow_level > 0) rearm_overflow_check(regs);
}

[[noreturn]] void unwind_towards(EXIT_RECORD* target, P value, REGS* regs) {
  LANDING* next = target;
  if (regs->cleanups != target->cleanups) next = regs->cleanups;
  next->target = target;
  next->value = value;
  regs->next_methods = Ynil;
  _longjmp(next->jump, 1);
}

// Covers the frames between the check and the body's own, the C ones too.
constexpr long words_to_enter_a_body = 64;

P call_thunk(void* thunk) { return vob_call0(tregs, 1, P(thunk)); }

}  // namespace

extern "C" {

P vob_with_exit(P (*body)(void* data, P exit), void* data) {
  REGS* const regs = tregs;
  EXIT_RECORD record;
  record.function = make_exit_function();
  prepare(record, regs);
  std::memcpy(record.auxiliary, regs->auxiliary, sizeof record.auxiliary);
  regs->exits = &record;

  if (_setjmp(record.jump) == 0)
    record.value = body(data, record.function);
  else
    std::memcpy(regs->auxiliary, record.auxiliary, sizeof record.auxiliary);
  leave(record, regs);
  return record.value;
}

P vob_take_exit(P exit, P value) {
  REGS* const regs = tregs;
  for (EXIT_RECORD* record = regs->exits; record; record = record->exits)
    if (record->function == exit) unwind_towards(record, value, regs);
  return signal_error("Exit function called outside its extent.");
}

// Links no frame and so meets no stack check: leaving must be possible at any depth.
P do_exit(REGS* regs) {
  regs->next_methods = Ynil;
  return vob_take_exit(regs->sp[-1], regs->sp[-3]);
}

P vob_with_cleanup(P (*body)(void*), void* body_data, P (*cleanup)(void*), void* cleanup_data) {
  REGS* const regs = tregs;
  CLEANUP_ENTRY entry;
  prepare(entry, regs);
  regs->cleanups = &entry;

  if (_setjmp(entry.jump) == 0) entry.value = body(body_data);
  // Off the chain first, so that a cleanup that itself exits runs once.
  leave(entry, regs);
  cleanup(cleanup_data);
  if (entry.target) unwind_towards(entry.target, entry.value, regs);
  return entry.value;
}

P with_exit(P function) {
  const auto body = [](void* data, P exit) { return vob_call1(tregs, 1, P(data), exit); };
  return vob_with_exit(body, reinterpret_cast<void*>(function));
}

// The room for the body's first frame is looked for before the cleanup is on the chain, so that an
// overflow there leaves no cleanup behind whose body never began. A handler that resumes it gives
// the value of the whole.
P with_cleanup(P body, P cleanup) {
  if (const P resumed = vob_overflow_within(words_to_enter_a_body)) return resumed;
  return vob_with_cleanup(call_thunk, reinterpret_cast<void*>(body), call_thunk,
                          reinterpret_cast<void*>(cleanup));
}
}

}  // namespace vob::runtime
