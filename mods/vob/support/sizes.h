// The error for a collection that cannot be made as large, or as small, as was asked.
#pragma once

#include "vob/boot.h"

namespace vob {

inline bool is_block_length(int size) { return size >= 0 && size <= max_block_length; }

inline Value size_error(int size) { return error("Cannot make a collection of size %=", size); }

}  // namespace vob
