// Register blocks, the limits of the two stacks, and what is delivered at safe points.
//
// Both stacks end in a reserve that is divided into steps. An overflow raises the limits by a step,
// so that its handlers have room and can overflow in their turn; leaving them lowers the limits.
#include <csignal>

#include "platform/process.h"
#include "runtime.h"

__thread REGS* tregs;
__thread REGS* msc_calln_regs;

namespace vob::runtime {

REGS* main_regs;

namespace {

// The first limit lets a form nest 2,000 levels deep through the converter and the compiler, whose
// passes each take a few frames for a level.
constexpr long stack_words = 160'000;
constexpr long first_limit = 106'000;
constexpr long words_per_step = 6'000;
constexpr int last_step = 8;
// So many words may be used above the stack pointer unasked: the callee's own check follows.
constexpr P always_free = 64;

volatile std::sig_atomic_t interrupted;
__thread bool short_of_memory;

P* limit_at(const REGS* regs, P step) {
  return regs->stack_base + first_limit + step * words_per_step;
}

P refuse_call(REGS*) { return signal_error("Local function called outside its extent."); }

bool is_on_stack(const REGS* regs, P x) { return x >= P(regs->stack_base) && x < P(regs->sp); }

// A closure on the stack dies with its frame, so programs get a likeness of it to look at.
P lasting_function(const REGS* regs, P function) {
  if (!is_on_stack(regs, function)) return function;
  return YPmet(refuse_call, RAWELT(function, VOB_FUN_SIG), RAWELT(function, VOB_FUN_INFO_WORD),
               YPfalse);
}

template <class Visit>
void for_each_frame(REGS* regs, Visit visit) {
  for (P* fp = regs->fp; fp != regs->stack_base; fp = reinterpret_cast<P*>(fp[0])) visit(fp);
}

bool is_closure_on_stack(REGS* regs, P x) {
  return !TAGBITS(x) && is_on_stack(regs, x) && RAWELT(x, 0) == VOB_BOOT_CLASS(VOB_MET) &&
         VOB_CODE_OF(x) != do_exit;
}

bool is_same_closure(P x, P y) {
  if (TAGBITS(y) || RAWELT(y, 0) != VOB_BOOT_CLASS(VOB_MET) || VOB_CODE_OF(x) != VOB_CODE_OF(y) ||
      RAWELT(x, VOB_FUN_SIG) != RAWELT(y, VOB_FUN_SIG) ||
      RAWELT(x, VOB_FUN_INFO_WORD) != RAWELT(y, VOB_FUN_INFO_WORD))
    return false;
  const P count = VOB_ENV_VALUES(x)[-1];
  if (VOB_ENV_VALUES(y)[-1] != count) return false;
  for (P i = 0; i < count; ++i)
    if (VOB_ENV_VALUES(x)[i] != VOB_ENV_VALUES(y)[i]) return false;
  return true;
}

// A closure on the stack that a frame has as an argument, and no exit function, was made for a
// walk that does not keep it, and nothing else holds it. Before programs look at the frames, each
// such argument is moved to the heap, and the frames of the closure show the function that the
// walk was given, so that every look shows the one function, as if it had been made in the heap.
// The walk goes on calling the closure on the stack, which holds the same values.
void move_walked_closures(REGS* regs) {
  for_each_frame(regs, [&](P* fp) {
    for (P i = 0; i < fp[-2]; ++i) {
      const P x = fp[-3 - i];
      if (!is_closure_on_stack(regs, x)) continue;
      const P copy = vob_closure_in_heap(x);
      for_each_frame(regs, [&](P* other) {
        for (P j = 0; j < other[-2]; ++j)
          if (other[-3 - j] == x) other[-3 - j] = copy;
      });
    }
  });
  for_each_frame(regs, [&](P* fp) {
    if (!is_closure_on_stack(regs, fp[-1])) return;
    for_each_frame(regs, [&](P* other) {
      for (P j = 0; j < other[-2]; ++j)
        if (!is_on_stack(regs, other[-3 - j]) && is_same_closure(fp[-1], other[-3 - j]))
          fp[-1] = other[-3 - j];
    });
  });
}

// Half of the C stack, and a twentieth more for each step.
char* c_limit_at(const REGS* regs, P step) {
  return regs->c_stack_top - regs->c_stack_size / 20 * (10 + step);
}

void set_limits(REGS* regs, P step) {
  regs->overflow_level = step;
  regs->c_stack_limit = c_limit_at(regs, step);
  regs->stack_limit = limit_at(regs, step);
  if ((interrupted && regs == main_regs) || short_of_memory) regs->stack_limit = nullptr;
}

// The lowest step whose limits leave room for the present frames.
P step_needed(const REGS* regs) {
  const char* const c_sp = static_cast<char*>(__builtin_frame_address(0));
  P step = 0;
  while (step <= last_step && (regs->sp > limit_at(regs, step) || c_sp < c_limit_at(regs, step)))
    ++step;
  return step;
}

// Whether either stack would pass its limit within the frames of `words` more. The C stack is
// allowed three times its even share, since frames differ.
bool lacks_room(const REGS* regs, long words) {
  const P step = regs->overflow_level;
  const long c_bytes = 3 * (c_limit_at(regs, 0) - c_limit_at(regs, 1)) * words / words_per_step;
  const char* const c_sp = static_cast<char*>(__builtin_frame_address(0));
  return limit_at(regs, step) - regs->sp < words || c_sp - c_limit_at(regs, step) < c_bytes;
}

// Standing beyond the present limit keeps exits from lowering the next one.
void step_over_limit(REGS* regs) {
  P* const limit = limit_at(regs, regs->overflow_level);
  if (regs->sp <= limit) regs->sp = limit + 1;
}

void interrupt_handler(int) {
  interrupted = 1;
  main_regs->stack_limit = nullptr;
}

}  // namespace

void install_interrupt_handler() { platform::on_interrupt(interrupt_handler); }

void report_memory_shortage() {
  short_of_memory = true;
  tregs->stack_limit = nullptr;
}

void forget_dead_frames() {
  for (P* word = tregs->sp + always_free; word < tregs->stack_base + stack_words; ++word) *word = 0;
}

void rearm_overflow_check(REGS* regs) {
  const P step = step_needed(regs);
  if (step < regs->overflow_level) set_limits(regs, step);
}

extern "C" {

void (*vob_overflow_hook)(bool room_left);

P vob_trap(REGS* regs) {
  const P level = regs->overflow_level, step = step_needed(regs);
  const auto hook = regs == main_regs ? vob_overflow_hook : nullptr;
  if (step > last_step) {
    if (hook) hook(false);
    YPbreak(P("Stack overflow, with no room left to handle it."));
  }
  if (step > level) {
    set_limits(regs, step);
    if (hook) hook(true);
    const P resumed = vob_call0(regs, 1, Ystack_overflow_error[VOB_BUILT]);
    set_limits(regs, level);
    return resumed;
  }
  if (short_of_memory) {
    short_of_memory = false;
    set_limits(regs, level);
    signal_error(out_of_memory);
  }
  if (interrupted && tregs == main_regs) {
    interrupted = 0;
    set_limits(regs, level);
    if (Ykeyboard_interrupt[VOB_BUILT]) vob_call0(regs, 1, Ykeyboard_interrupt[VOB_BUILT]);
  }
  return PNUL;
}

bool vob_interrupt_pending() { return interrupted && tregs == main_regs; }

P vob_reserve_stack(REGS* regs, P words) {
  if (words <= always_free || words <= limit_at(regs, regs->overflow_level) - regs->sp) return PNUL;
  return vob_call0(regs, 1, Ystack_overflow_error[VOB_BUILT]);
}

P YPallocate_stack(P words) {
  REGS* const regs = tregs;
  if (vob_reserve_stack(regs, words) && words > regs->stack_base + stack_words - regs->sp)
    YPbreak(P("Stack overflow, with no room left to go on."));
  regs->sp += words;
  return P(regs->sp - words);
}

P YPstack_check_regQ_setter(P armed) {
  set_limits(tregs, armed ? 0 : tregs->overflow_level > 0 ? tregs->overflow_level : 1);
  return armed;
}

P vob_overflow_within(long words) {
  REGS* const regs = tregs;
  if (has_ample_room(regs, words) || !lacks_room(regs, words)) return PNUL;
  P* const sp = regs->sp;
  step_over_limit(regs);
  const P resumed = vob_trap(regs);
  regs->sp = sp;
  return resumed;
}

bool vob_make_room(long words) {
  REGS* const regs = tregs;
  const P step = regs->overflow_level;
  const bool cramped = lacks_room(regs, words);
  if (step + cramped >= last_step) return false;
  if (cramped) {
    step_over_limit(regs);
    set_limits(regs, step + 1);
  }
  return true;
}

REGS* fab_regs() {
  REGS* const regs = static_cast<REGS*>(allocate_root(sizeof(REGS)));
  regs->stack_base = static_cast<P*>(allocate_scanned_area(stack_words * sizeof(P)));
  regs->sp = regs->fp = regs->stack_base;
  regs->next_methods = Ynil;
  regs->current_thread = YPfalse;
  regs->auxiliary[0] = regs->auxiliary[1] = YPib(0);

  const auto [top, size] = platform::stack_bounds();
  regs->c_stack_top = top;
  regs->c_stack_size = size;
  set_limits(regs, 0);

  regs->dyn_values = static_cast<P*>(allocate_root(max_dynamic_variables * sizeof(P)));
  for (int i = 0; i < max_dynamic_variables; ++i)
    regs->dyn_values[i] = main_regs ? main_regs->dyn_values[i] : YPfalse;
  return regs;
}

void vob_release_regs(REGS* regs) {
  release_root(regs->dyn_values);
  release_scanned_area(regs->stack_base, stack_words * sizeof(P));
  release_root(regs);
}

P vob_lasting_value(REGS* regs, P x) {
  P first = x;
  P* last = &first;
  for (; !TAGBITS(x) && is_on_stack(regs, x) && RAWELT(x, 0) == VOB_BOOT_CLASS(VOB_LST);
       x = RAWELT(x, 2)) {
    *last = YPpair(RAWELT(x, 1), Ynil);
    last = &RAWELT(*last, 2);
  }
  *last = x;
  return first;
}

P YPdo_stack_frames(P function) {
  REGS* const regs = tregs;
  move_walked_closures(regs);
  for_each_frame(regs, [&](P* fp) {
    P last_first = Ynil;
    for (P i = 0; i < fp[-2]; ++i)
      last_first =
          YPpair(vob_lasting_value(regs, vob_frame_argument(regs, &fp[-3 - i])), last_first);
    vob_call2(regs, 1, function, lasting_function(regs, fp[-1]), last_first);
  });
  return YPfalse;
}
}

}  // namespace vob::runtime
