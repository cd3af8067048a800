// Dynamic variables: each holds an index into every thread's table of values.
#include "runtime.h"

namespace vob::runtime {

extern "C" {

P DYNFAB(P* variable) {
  static P next_index;
  const P index = __atomic_fetch_add(&next_index, 1, __ATOMIC_RELAXED);
  if (index < max_dynamic_variables) return *variable = index;
  signal_error("TOO MANY DYNAMIC VARIABLES.");
  return -1;
}

P YPfab_dyn_var() {
  const P cell = YPraw_alloc(1);
  return DYNFAB(&RAWELT(cell, 0)) < 0 ? PNUL : cell;
}
}

}  // namespace vob::runtime
