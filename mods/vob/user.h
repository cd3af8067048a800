// The module in which the top level starts, and into which the start-up files are loaded.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/user", uses("vob", "vob/eval", "vob/x"));

}  // namespace vob
