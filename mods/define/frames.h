// `for (Frame frame : frames())` walks the running calls of this thread, the newest first.
#pragma once

#include "define/call.h"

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

// Lets the stack overflow now if it would within `words` more. Answers the null word, or the value
// with which a handler resumed the overflow.
inline Value check_headroom(int words) {
  REGS* const regs = tregs;
  if (!vob_must_trap(regs, regs->sp + words)) return {};
  regs->sp += words;
  const P resumed = vob_trap(regs);
  regs->sp -= words;
  return Value::from_word(resumed);
}

}  // namespace vob
