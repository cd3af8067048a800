// The class of collections whose keys are arbitrary objects.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/map",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/math", "vob/types",
                "vob/cols/col", "vob/cols/colx", "vob/cols/seq", "vob/cols/lst"));

VOB_EXPORT(Class, Map, "<map>");

}  // namespace vob
