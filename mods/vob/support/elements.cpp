#include "vob/support/elements.h"

#include "vob/cols/col.h"
#include "vob/macros.h"

namespace vob {
namespace {

bool enumerates_as_built() {
  return enum_.as_built_for_built_ins() && fin_p.as_built_for_built_ins() &&
         now.as_built_for_built_ins() && nxt.as_built_for_built_ins() &&
         nul_p.as_built_for_built_ins() && len.as_built_for_built_ins() &&
         low_elt.as_built_for_built_ins();
}

}  // namespace

Elements::Elements(Value collection) : cursor_(collection) {
  if (!enumerates_as_built() || !is_built_in(collection)) {
    cursor_ = enum_(collection);
  } else if (collection.is(Lst)) {
    kind_ = Kind::list;
  } else if (collection.is_exactly(Tup)) {
    kind_ = Kind::block;
    first_ = slots_of(collection).data;
    count_ = block_length(collection);
  } else if (collection.is_exactly(Opts)) {
    kind_ = Kind::block;
    first_ = collection.slot(0).address<Value>();
    count_ = collection.slot(1).int_value();
    step_ = -1;
  } else {
    cursor_ = enum_(collection);
  }
}

bool Elements::enumerator_finished() const { return bool(fin_p(cursor_)); }
Value Elements::enumerated_element() const { return now(cursor_); }
void Elements::advance_enumerator() { cursor_ = nxt(cursor_); }

}  // namespace vob
