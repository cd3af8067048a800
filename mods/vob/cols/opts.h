// Rest arguments as collections: a read-only view of the arguments of a running call. Whatever is
// computed from a view is a list.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/opts", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/math",
                                 "vob/types", "vob/cols/col", "vob/cols/seq", "vob/cols/flat"));

VOB_REEXPORT("<opts>");

}  // namespace vob
