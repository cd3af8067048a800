// Walking tables through their generics, and using one as a set.
#pragma once

#include "define/define.h"
#include "vob/vob.h"

namespace vob {

// Calls `visit` on each element, or each key, of a table. The lambda must capture by copy.
template <class Visit>
Value for_each_element(Value table, Visit visit) {
  return do_(closure({"element"}, visit), table);
}
template <class Visit>
Value for_each_key(Value table, Visit visit) {
  return do_keyed(closure({"key", "element"}, [=](Value key, Value) { visit(key); }), table);
}

// Enters `key` in a table that serves as a set, and answers whether it is new there.
inline bool enter_once(Value set, Value key) {
  if (elt_or(set, key, False)) return false;
  elt_setter(True, set, key);
  return true;
}

}  // namespace vob
