// The whole library: the module `vob`, and for C++ the names of all its parts.
#pragma once

#include "define/define.h"
#include "vob/any.h"
#include "vob/app.h"
#include "vob/boot.h"
#include "vob/chr.h"
#include "vob/class.h"
#include "vob/cols.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/cycle.h"
#include "vob/cols/flat.h"
#include "vob/cols/lst.h"
#include "vob/cols/map.h"
#include "vob/cols/opts.h"
#include "vob/cols/range.h"
#include "vob/cols/rep.h"
#include "vob/cols/seq.h"
#include "vob/cols/seqx.h"
#include "vob/cols/step.h"
#include "vob/cols/str.h"
#include "vob/cols/tab.h"
#include "vob/cols/tup.h"
#include "vob/cols/vec.h"
#include "vob/cols/zip.h"
#include "vob/conditions.h"
#include "vob/fun.h"
#include "vob/functional.h"
#include "vob/io/port.h"
#include "vob/io/read.h"
#include "vob/io/write.h"
#include "vob/late-macros.h"
#include "vob/loc.h"
#include "vob/log.h"
#include "vob/macros.h"
#include "vob/mag.h"
#include "vob/math.h"
#include "vob/packer.h"
#include "vob/support/elements.h"
#include "vob/support/lists.h"
#include "vob/support/macros.h"
#include "vob/sym.h"
#include "vob/types.h"

namespace vob {

// The two lists below name the same twenty modules in the same order: the first brings them into
// `vob`, the second passes their names on to whatever uses `vob`. A module added to one list alone
// would either be used here without reaching the users of `vob`, or be passed on without being
// used.
VOB_MODULE("vob", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/any",
                       "vob/mag", "vob/log", "vob/chr", "vob/math", "vob/functional", "vob/loc",
                       "vob/sym", "vob/conditions", "vob/cols", "vob/packer", "vob/io/write",
                       "vob/io/read", "vob/io/port", "vob/late-macros"));

// `vob/app`, `vob/eval` and `vob/x` are not in the list, so a module that needs one names it for
// itself, as `vob/user` does with the last two. Including a header above gives C++ its names but
// adds nothing to this list.
VOB_REEXPORT_MODULE("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/any",
                    "vob/mag", "vob/log", "vob/chr", "vob/math", "vob/functional", "vob/loc",
                    "vob/sym", "vob/conditions", "vob/cols", "vob/packer", "vob/io/write",
                    "vob/io/read", "vob/io/port", "vob/late-macros");

}  // namespace vob
