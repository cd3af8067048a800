// The system's own short sections of mutual exclusion.
#pragma once

#include "define/define.h"
#include "platform/sync.h"

namespace vob {

// Answers `body()`, and gives the lock up however that ends.
template <class Body>
Value while_holding(platform::RecursiveLock& lock, Body body) {
  lock.enter_by(platform::Deadline::never());
  return ensure(body, [&] { lock.leave(); });
}

}  // namespace vob
