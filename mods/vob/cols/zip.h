// Zips: several collections side by side. Each element is a tuple with one element of every
// collection, and the zip ends with the shortest.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/zip", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                "vob/math", "vob/cols/col", "vob/cols/seq"));

VOB_EXPORT(Class, Zip, "<zip>");
VOB_EXPORT(Function, zip, "zip");
VOB_EXPORT(Function, unzip, "unzip");
VOB_PRIVATE(Accessor, zip_dat, "zip-dat");

VOB_PRIVATE(Class, ZipState, "<zip-state>");
VOB_PRIVATE(Accessor, zip_states, "zip-states");

VOB_PRIVATE(Class, ZipEnum, "<zip-enum>");
VOB_PRIVATE(Accessor, sys_enums, "%enums");
VOB_PRIVATE(Function, sys_enums_setter, "%enums-setter");

}  // namespace vob
