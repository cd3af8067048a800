// What the sources of vob/cols/vec share.
#pragma once

#include "vob/cols/vec.h"
#include "vob/support/elements.h"

namespace vob::vectors {

inline Slots store_of(Value v) {
  const Value store = vec_dat(v);
  return slots_of(VOB_LIKELY(store.is_exactly(Rep)) ? store
                                                    : require_class(store, VOB_REP, make_rep(0)));
}

// Whether `v` is a plain vector for which none of the functions has been changed.
template <class... Functions>
bool is_plain(Value v, const Functions&... functions) {
  return v.is_exactly(Vec) && all_as_built(functions...);
}

void define_sorting();

}  // namespace vob::vectors
