// The steps by which a dispatch cache grows, which programs can also call one by one.
#pragma once

#include "vob/fun/generics.h"

namespace vob {

Value specializers_at(Value methods, int position);
bool are_unspecialized_at(Value methods, int position);

// Whether `find_entry` can search it.
bool is_table(Value table);
// A new table with one more entry.
Value table_with(Value table, Value key, Value value);

// `existing` if that is a node for this position, else a fresh one.
Value node_for(Value existing, Value methods, int position);

// The position of the slot that `method` reads or writes, if it does nothing else; or #f.
Value accessor_position(Value method, Rest arguments);

// One miss: the arguments, and the methods that apply to them.
struct Miss {
  Value generic;
  Value sorted;
  Rest arguments;

  // The tree for the positions from `i` on: `existing` with the new path, or a fresh one.
  Value extend(Value existing, Value candidates, int i) const;
  // The table with the path from position `i` + 1 on under `key`.
  Value extend_table(Value table, Value key, Value candidates, int i) const;
  Value leaf(Value candidates) const;
};

}  // namespace vob
