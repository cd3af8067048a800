// Locatives, and the conversions between values and the raw words of C. None of it is checked.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/loc", uses("vob/boot", "vob/fun", "vob/class", "vob/types"));

VOB_EXPORT(Function, loc_val, "loc-val");
VOB_EXPORT(Function, loc_val_setter, "loc-val-setter");
VOB_EXPORT(Function, as_c, "as-c");
VOB_EXPORT(Function, as_vob, "as-vob");

}  // namespace vob
