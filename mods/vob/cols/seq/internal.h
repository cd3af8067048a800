// The sections of vob/cols/seq.
#pragma once

#include "vob/cols/seq.h"
#include "vob/support/making.h"
#include "vob/support/operators.h"

namespace vob {

void define_sequence_walks();
void define_sequence_editing();
void define_concatenation();

// The method that `map` runs for a sequence, which compiled code may run without the call.
extern Value map_on_sequences;

}  // namespace vob
