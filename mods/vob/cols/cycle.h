// Cycles: the elements of a tuple, repeated without end.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/cycle", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                  "vob/math", "vob/cols/col", "vob/cols/seq"));

VOB_EXPORT(Class, Cycle, "<cycle>");
VOB_EXPORT(Function, cycle, "cycle");
VOB_PRIVATE(Accessor, cycle_elts, "cycle-elts");

// A position in a cycle: `%key` is the current index, `%len` the tuple's length as taken when the
// enumerator was made, and `%dat` the cycle whose tuple is read.
VOB_PRIVATE(Class, CycleEnum, "<cycle-enum>");
VOB_PRIVATE(Accessor, cycle_sys_key, "%key");
VOB_PRIVATE(Function, cycle_sys_key_setter, "%key-setter");
VOB_PRIVATE(Accessor, cycle_sys_len, "%len");
VOB_PRIVATE(Accessor, cycle_sys_dat, "%dat");

}  // namespace vob
