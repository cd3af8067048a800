// Ranges: sequences of numbers computed from a first value by a step function, for as long as a
// test of the value against a limit holds.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/range", uses("vob/boot", "vob/fun", "vob/class", "vob/macros",
                                  "vob/functional", "vob/types", "vob/any", "vob/log", "vob/chr",
                                  "vob/mag", "vob/math", "vob/cols/col", "vob/cols/seq"));

VOB_EXPORT(Class, Range, "<range>");
VOB_EXPORT(Function, range, "range");
VOB_EXPORT(Function, range_by, "range-by");
VOB_EXPORT(Function, from, "from");
VOB_EXPORT(Function, below, "below");
VOB_PRIVATE(Accessor, range_from, "range-from");
VOB_PRIVATE(Accessor, range_in_p, "range-in?");
VOB_PRIVATE(Accessor, range_lim, "range-lim");
VOB_PRIVATE(Accessor, range_nxt, "range-nxt");

VOB_PRIVATE(Class, RangeEnum, "<range-enum>");
VOB_PRIVATE(Accessor, range_sys_dat, "%dat");
VOB_PRIVATE(Accessor, range_sys_val, "%val");
VOB_PRIVATE(Function, range_sys_val_setter, "%val-setter");
VOB_PRIVATE(Accessor, range_sys_key, "%key");
VOB_PRIVATE(Function, range_sys_key_setter, "%key-setter");

}  // namespace vob
