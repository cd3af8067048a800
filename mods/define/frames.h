// `for (Frame frame : frames())` walks the running calls of this thread, the newest first.
#pragma once

#include "define/call.h"
#include "threads.h"

namespace vob {

// Valid while its call runs.
class Frame {
 public:
  explicit Frame(const P* fp) : fp_(fp) {}

  Value function() const { return Value::from_word(fp_[-1]); }
  Rest arguments() const { return {fp_ - 3, static_cast<int>(fp_[-2])}; }

 private:
  const P* fp_;
};

struct Frames {
  struct End {};

  Frame operator*() const { return Frame(fp); }
  void operator++() { fp = reinterpret_cast<const P*>(fp[0]); }
  bool operator!=(End) const { return fp > tregs->stack_base; }
  Frames begin() const { return *this; }
  End end() const { return {}; }

  const P* fp;
};

inline Frames frames() { return {tregs->fp}; }

// For code that does without the argument fetch and the result check of function.h: answers
// `body(frame, next_methods)` as the running call.
template <class Body>
[[gnu::always_inline]] inline P run_in_frame(REGS* regs, Body body) {
  LINK_STACK();
  const Value result = body(Frame(vob_fp), Value::from_word(vob_next_methods));
  QRET(result.word());
}

// What such code keeps in a closure, and a new closure of `model` that keeps it.
template <class Captured>
Captured& captured_by(Value function) {
  return *reinterpret_cast<Captured*>(VOB_ENV_VALUES(function.word()));
}

template <class Captured>
Value closure_of(REGS* regs, Value model, const Captured& captured) {
  static_assert(sizeof captured % sizeof(P) == 0);
  const Value function =
      Value::from_word(vob_make_closure(regs, model.word(), sizeof captured / sizeof(P)));
  captured_by<Captured>(function) = captured;
  return function;
}

// Lets the stack overflow now if it would within `words` more. Answers the null word, or the value
// with which a handler resumed the overflow.
inline Value check_headroom(int words) { return Value::from_word(vob_overflow_within(words)); }

}  // namespace vob
