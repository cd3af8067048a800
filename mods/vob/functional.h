// Combinators that build new functions from functions and values.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/functional", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types"));

VOB_EXPORT(Function, identity, "identity");
VOB_EXPORT(Function, compose, "compose");
VOB_EXPORT(Function, curry, "curry");
VOB_EXPORT(Function, rcurry, "rcurry");
VOB_EXPORT(Function, always, "always");
VOB_EXPORT(Function, zipped, "zipped");

}  // namespace vob
