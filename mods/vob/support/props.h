// Writing a prop without a dispatch, as an `Accessor` reads one.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/boot/layout.h"

namespace vob {

// Writes a prop that is set, in place, and tells whether it did. The caller vouches that neither
// the getter nor the setter has changed.
inline bool write_prop_in_place(const AccessorVariable& getter, Value object, Value value) {
  if (!vob_read_slot(getter.word(), object.word())) return false;
  const int class_id = class_slots(object.klass()).id.int_value();
  publish(object.slot(slots<GenSlots>(getter).slot_table[class_id] - 1), value);
  return true;
}

// Does what `setter(value, object)` would. `value` must be of the prop's type.
inline void set_prop(const AccessorVariable& getter, const FunctionVariable& setter, Value object,
                     Value value) {
  if (!getter.as_built() || !setter.as_built() || !write_prop_in_place(getter, object, value))
    setter(value, object);
}

inline void set_head(Value pair, Value x) { set_prop(head, head_setter, pair, x); }
// `rest` must be a list.
inline void set_tail(Value pair, Value rest) { set_prop(tail, tail_setter, pair, rest); }

}  // namespace vob
