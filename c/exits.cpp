// Non-local exits and cleanups.
//
// Their records lie on the C stack, chained from the register block. An exit function is an
// ordinary object of the heap that points at nothing: it is live exactly while a record in the
// calling thread's chain names it.
#include <csetjmp>
#include <cstring>

#include "runtime.h"

struct EXIT_RECORD {
  P function;
  EXIT_RECORD* next;
  CLEANUP_ENTRY* cleanups;
  P *sp, *fp;
  P auxiliary[VOB_AUXILIARY_WORDS];
  volatile P value;
  std::jmp_buf jump;
};

struct CLEANUP_ENTRY {
  P (*run)(void* data);
  void* data;
  CLEANUP_ENTRY* next;
  EXIT_RECORD* exits;
  P *sp, *fp;
};

namespace vob::runtime {
namespace {

P make_exit_function() {
  static const P model = YPfab_met(
      do_exit, YPsig(YPpair(VOB_BOOT_CLASS(VOB_ANY), Ynil), YPfalse, YPib(1), YPfalse, Ynil),
      YPfalse, Ynil, YPfalse, YPfalse);
  return vob_make_closure(tregs, model, 0);
}

// The entry is off the chain before it runs, so a cleanup that itself exits runs once. The frames
// above it are dead, and their room is the cleanup's.
void run_innermost_cleanup(REGS* regs) {
  const CLEANUP_ENTRY* const entry = regs->cleanups;
  regs->cleanups = entry->next;
  regs->exits = entry->exits;
  regs->sp = entry->sp;
  regs->fp = entry->fp;
  entry->run(entry->data);
}

P call_thunk(void* thunk) { return vob_call0(tregs, 1, P(thunk)); }

}  // namespace

extern "C" {

P vob_with_exit(P (*body)(void* data, P exit), void* data) {
  REGS* const regs = tregs;
  EXIT_RECORD record;
  record.function = make_exit_function();
  record.next = regs->exits;
  record.cleanups = regs->cleanups;
  record.sp = regs->sp;
  record.fp = regs->fp;
  std::memcpy(record.auxiliary, regs->auxiliary, sizeof record.auxiliary);
  regs->exits = &record;

  if (_setjmp(record.jump) == 0)
    record.value = body(data, record.function);
  else if (regs->overflow_level > 0)
    rearm_overflow_check(regs);
  regs->exits = record.next;
  return record.value;
}

P vob_take_exit(P exit, P value) {
  REGS* const regs = tregs;
  EXIT_RECORD* record = regs->exits;
  while (record && record->function != exit) record = record->next;
  if (!record) return signal_error("Exit function called outside its extent.");

  while (regs->cleanups != record->cleanups) run_innermost_cleanup(regs);
  record->value = value;
  regs->sp = record->sp;
  regs->fp = record->fp;
  regs->next_methods = Ynil;
  std::memcpy(regs->auxiliary, record->auxiliary, sizeof record->auxiliary);
  _longjmp(record->jump, 1);
}

// Links no frame and so meets no stack check: leaving must be possible at any depth.
P do_exit(REGS* regs) {
  regs->next_methods = Ynil;
  return vob_take_exit(regs->sp[-1], regs->sp[-3]);
}

P vob_with_cleanup(P (*body)(void*), void* body_data, P (*cleanup)(void*), void* cleanup_data) {
  REGS* const regs = tregs;
  CLEANUP_ENTRY entry = {cleanup, cleanup_data, regs->cleanups, regs->exits, regs->sp, regs->fp};
  regs->cleanups = &entry;
  const P value = body(body_data);
  run_innermost_cleanup(regs);
  return value;
}

P with_exit(P function) {
  const auto body = [](void* data, P exit) { return vob_call1(tregs, 1, P(data), exit); };
  return vob_with_exit(body, reinterpret_cast<void*>(function));
}

P with_cleanup(P body, P cleanup) {
  return vob_with_cleanup(call_thunk, reinterpret_cast<void*>(body), call_thunk,
                          reinterpret_cast<void*>(cleanup));
}
}

}  // namespace vob::runtime
