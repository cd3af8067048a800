// The one enumerator of all sequences with indexed storage. It is an index, compared with the
// length anew at every step, so it follows a vector that grows or shrinks under it.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/flat", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                 "vob/math", "vob/cols/col", "vob/cols/colx", "vob/cols/seq"));

VOB_REEXPORT("<flat>");

VOB_PRIVATE(Class, FlatEnum, "<flat-enum>");
VOB_PRIVATE(Accessor, flat_sys_dat, "%dat");
VOB_PRIVATE(Accessor, flat_sys_key, "%key");
VOB_PRIVATE(Function, flat_sys_key_setter, "%key-setter");

}  // namespace vob
