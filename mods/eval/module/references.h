// Threads that convert or compile forms in one module share its record of referenced bindings.
#pragma once

#include "vob/support/locking.h"

namespace vob {

// Held while any module's record is read or changed.
inline platform::RecursiveLock references_lock;

}  // namespace vob
