// Writing a prop without a dispatch, as an `Accessor` reads one.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/boot/layout.h"

namespace vob {

// Writes a prop in place, and tells whether it did: where the getter's table shows a slot that is
// set, or the setter's a slot that it writes. The setter's table is the one that fills when only
// the setter is ever called, as with the heads of lists. The caller vouches that neither the getter
// nor the setter has changed.
inline bool write_prop_in_place(const AccessorVariable& getter, const FunctionVariable& setter,
                                Value object, Value value) {
  P word = vob_read_slot(getter.word(), object.word())
               ? vob_slot_word(getter.word(), object.word(), VOB_GEN_SLOT_TABLE)
               : 0;
  if (!word && object != Nil)
    word = vob_slot_word(setter.word(), object.word(), VOB_GEN_WRITE_TABLE);
  if (!word) return false;
  publish(object.slot(int(word) - 1), value);
  return true;
}

// Does what `setter(value, object)` would. `value` must be of the prop's type.
inline void set_prop(const AccessorVariable& getter, const FunctionVariable& setter, Value object,
                     Value value) {
  if (!getter.as_built() || !setter.as_built() ||
      !write_prop_in_place(getter, setter, object, value))
    setter(value, object);
}

// A plain pair's head is its first slot, which the system's setter writes as it is, as `head_of`
// reads it.
inline void set_head(Value pair, Value x) {
  if (pair != Nil && pair.has_boot_class(VOB_LST) && head.as_built() && head_setter.as_built())
    publish(pair.slot(0), x);
  else
    set_prop(head, head_setter, pair, x);
}
// `rest` must be a list.
inline void set_tail(Value pair, Value rest) { set_prop(tail, tail_setter, pair, rest); }

}  // namespace vob
