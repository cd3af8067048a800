// Magnitudes: a class that has a method of `<` gets the other five operations from it.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/mag", uses("vob/boot", "vob/fun", "vob/macros"));

VOB_REEXPORT("<mag>");

VOB_EXPORT(Function, lt, "<");
VOB_EXPORT(Function, gt, ">");
VOB_EXPORT(Function, lt_eq, "<=");
VOB_EXPORT(Function, gt_eq, ">=");
VOB_EXPORT(Function, min, "min");
VOB_EXPORT(Function, max, "max");

}  // namespace vob
