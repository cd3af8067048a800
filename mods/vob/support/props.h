// Writing a prop without a dispatch, as an `Accessor` reads one.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/boot/layout.h"

namespace vob {

// Does what `setter(value, object)` would. `value` must be of the prop's type.
inline void set_prop(const AccessorVariable& getter, const FunctionVariable& setter, Value object,
                     Value value) {
  if (!getter.as_built() || !setter.as_built() || !vob_read_slot(getter.word(), object.word())) {
    setter(value, object);
    return;
  }
  const int class_id = class_slots(object.klass()).id.int_value();
  publish(object.slot(slots<GenSlots>(getter).slot_table[class_id] - 1), value);
}

inline void set_head(Value pair, Value x) { set_prop(head, head_setter, pair, x); }
// `rest` must be a list.
inline void set_tail(Value pair, Value rest) { set_prop(tail, tail_setter, pair, rest); }

}  // namespace vob
