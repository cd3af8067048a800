// The sections of vob/cols/seq.
#pragma once

#include "vob/cols/seq.h"
#include "vob/support/making.h"
#include "vob/support/operators.h"

namespace vob {

void define_sequence_walks();
void define_sequence_editing();
void define_concatenation();

// The methods that `map` and `pick` run for a sequence, whose frames compiled code makes where it
// runs the methods' loops in place.
extern Value map_on_sequences __asm__("vob_map_on_sequences");
extern Value pick_on_sequences __asm__("vob_pick_on_sequences");

}  // namespace vob
