// Writing a prop without a dispatch, as an `Accessor` reads one.
#pragma once

#include "define/define.h"
#include "vob/boot.h"

namespace vob {

// Does what `setter(value, object)` would. `value` must be of the prop's type.
inline void set_prop(const AccessorVariable& getter, const FunctionVariable& setter, Value object,
                     Value value) {
  if (!getter.as_built() || !setter.as_built() || !vob_read_slot(getter.word(), object.word())) {
    setter(value, object);
    return;
  }
  const auto* words = reinterpret_cast<unsigned char*>(RAWELT(getter.word(), VOB_GEN_SLOT_TABLE));
  publish(object.slot(words[YPiu(RAWELT(object.klass().word(), VOB_CLASS_ID))] - 1), value);
}

inline void set_head(Value pair, Value x) { set_prop(head, head_setter, pair, x); }
// `rest` must be a list.
inline void set_tail(Value pair, Value rest) { set_prop(tail, tail_setter, pair, rest); }

}  // namespace vob
