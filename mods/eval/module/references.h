// Threads that convert or compile forms in one module share its records: its names, its transaction
// and the bindings that its forms refer to.
#pragma once

#include "vob/support/locking.h"

namespace vob {

// Held while any module's records are changed, and while the bindings referred to are read. Names
// are looked up without it: a table shows an entry only when it is complete.
inline platform::RecursiveLock references_lock;

}  // namespace vob
