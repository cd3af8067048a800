// The whole collections library under one name.
#pragma once

#include "define/module.h"

namespace vob {

// A collection module stands in both lists: named here it can be used, and re-exported below it
// reaches those who use this module. Only vob/boot and vob/macros are used without being passed
// on.
VOB_MODULE("vob/cols",
           uses("vob/boot", "vob/macros", "vob/cols/opts", "vob/cols/col", "vob/cols/colx",
                "vob/cols/flat", "vob/cols/lst", "vob/cols/map", "vob/cols/range", "vob/cols/seq",
                "vob/cols/seqx", "vob/cols/step", "vob/cols/str", "vob/cols/tab", "vob/cols/rep",
                "vob/cols/vec", "vob/cols/tup", "vob/cols/zip", "vob/cols/cycle"));

// These lines keep the order of the list above, so a module that was added to one and not the
// other shows up when the two are compared.
VOB_REEXPORT_MODULE("vob/cols/opts");
VOB_REEXPORT_MODULE("vob/cols/col");
VOB_REEXPORT_MODULE("vob/cols/colx");
VOB_REEXPORT_MODULE("vob/cols/flat");
VOB_REEXPORT_MODULE("vob/cols/lst");
VOB_REEXPORT_MODULE("vob/cols/map");
VOB_REEXPORT_MODULE("vob/cols/range");
VOB_REEXPORT_MODULE("vob/cols/seq");
VOB_REEXPORT_MODULE("vob/cols/seqx");
VOB_REEXPORT_MODULE("vob/cols/step");
VOB_REEXPORT_MODULE("vob/cols/str");
VOB_REEXPORT_MODULE("vob/cols/tab");
VOB_REEXPORT_MODULE("vob/cols/rep");
VOB_REEXPORT_MODULE("vob/cols/vec");
VOB_REEXPORT_MODULE("vob/cols/tup");
VOB_REEXPORT_MODULE("vob/cols/zip");
VOB_REEXPORT_MODULE("vob/cols/cycle");

}  // namespace vob
