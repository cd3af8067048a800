// Looking at an object must not change it. While a thread does so, a required prop that is unset
// reads as #f, and neither that stand-in nor an initial value computed from it is stored.
#pragma once

namespace vob {

struct Inspection {
  int depth;           // how many objects the thread is in the middle of printing
  unsigned stand_ins;  // how many it has been given so far
};

inline thread_local Inspection inspection;

}  // namespace vob
