// What code that talks to C uses.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/x", uses("vob/boot", "vob/fun"));

VOB_EXPORT(Function, to_c, "to-c");

VOB_REEXPORT("%bb", "%lb", "%cb", "%ib", "%fb", "%sb", "c-expr", "c-ment");

}  // namespace vob
