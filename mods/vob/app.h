// General application. This module fills `napp`, which calls a function with a spread last argument
// and a given list of next methods; `app` and `sup` expand into it.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/app", uses("vob/boot", "vob/macros", "vob/cols/col"));

VOB_REEXPORT("napp");

}  // namespace vob
