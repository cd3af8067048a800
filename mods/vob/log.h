// Equality, identity and truth. `==` is identity and `=` falls back to it; numbers, characters and
// collections add their own methods. The negations call the generics, so they follow any new
// method.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/log", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/mag", "vob/types",
                           "vob/any"));

VOB_EXPORT(Function, eq, "=");
VOB_EXPORT(Function, not_eq_, "~=");
VOB_EXPORT(Function, not_eq_eq, "~==");
VOB_EXPORT(Function, as_log, "as-log");

}  // namespace vob
