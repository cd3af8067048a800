// Tuples as collections: fixed in size, and written only while they are being filled.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/tup", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                "vob/cols/col", "vob/cols/seq", "vob/cols/flat"));

VOB_REEXPORT("<tup>", "tup");

}  // namespace vob
