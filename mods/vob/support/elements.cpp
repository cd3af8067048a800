/*
 * Chooses, when a walk begins, how its elements will be read: in place for the built-in kinds, or
 * through the enumerator protocol for other collections and wherever a program has changed that
 * protocol. `element` then goes by the kind chosen.
 */
#include "vob/support/elements.h"

#include "vob/cols/range.h"
#include "vob/support/operators.h"

namespace vob {

bool enumerates_as_built() {
  return all_as_built(enum_, fin_p, now, now_key, nxt, nul_p, head, tail, len, low_elt);
}

Elements::Elements(Value collection) : cursor_(collection) {
  if (enumerates_as_built()) {
    find_storage();
    if (storage_)
      kind_ = collection.is_exactly(Vec) ? Kind::vector : Kind::block;
    else if (collection.has_boot_class(VOB_LST) || (collection.is(Lst) && is_built_in(collection)))
      kind_ = Kind::list;
    else if (collection.is_exactly(Range) && start_counting())
      kind_ = Kind::count;
  }
  if (kind_ == Kind::enumerator) cursor_ = enum_(collection);
}

Value Elements::element() const {
  switch (kind_) {
    case Kind::list: return head_of(cursor_);
    case Kind::enumerator: return now(cursor_);
    case Kind::count: return cursor_.int_value() + index_;
    default: return storage_[index_];
  }
}

// For a vector this runs again at each step, so the count follows one that grows or shrinks during
// the walk.
void Elements::find_storage() {
  storage_ = Storage(cursor_);
  count_ = storage_.size();
}

// A range can be counted off if it steps by one from an integer up to an integer.
bool Elements::start_counting() {
  const Value first = range_from(cursor_), limit = range_lim(cursor_), test = range_in_p(cursor_);
  if (!are_fixnums(first, limit) || range_nxt(cursor_) != one_plus ||
      !all_as_built(one_plus, plus, lt, lt_eq))
    return false;
  const bool inclusive = test == lt_eq && limit.int_value() < max_fixnum;
  if (test != lt && !inclusive) return false;
  cursor_ = first;
  // From 3 to 5 this gives 3 numbers inclusive and 2 exclusive. From 5 to 3 it is negative, and
  // the walk ends at once.
  count_ = limit.int_value() - first.int_value() + inclusive;
  return true;
}

}  // namespace vob
