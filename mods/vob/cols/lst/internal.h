// What the sources of vob/cols/lst share.
#pragma once

#include "vob/cols/lst.h"
#include "vob/support/lists.h"
#include "vob/support/props.h"

namespace vob::lists {

// What `new` makes of a list class, a head and a tail.
Value new_pair(Value klass, Value first, Value rest);
// The same for `<line-pah>`. `rest` must be a list and `line` a fixnum, #f or `Unset`.
Value line_pah_instance(Value first, Value rest, Value line);

void define_enumerator();
void define_destructive_operations();
void define_families();

}  // namespace vob::lists
