// The bounds of indices and sizes, and the error for a collection that cannot be made as large, or
// as small, as was asked.
#pragma once

#include "vob/boot.h"

namespace vob {

inline bool is_index(int i, int size) { return i >= 0 && i < size; }

inline bool is_block_length(long size) { return size >= 0 && size <= max_block_length; }
inline bool is_string_length(long size) { return size >= 0 && size <= max_string_length; }

inline Value size_error(long size) {
  return error("Cannot make a collection of size %=", size > max_fixnum ? max_fixnum : size);
}

}  // namespace vob
