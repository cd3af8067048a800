// What the sources of eval/optimize offer each other.
#pragma once

#include "eval/optimize.h"
#include "eval/support/trees.h"
#include "vob/vob.h"

namespace vob {

void define_call_analysis();
void define_method_ordering();

// Sets `application-tail?` of every call in a top-level form to whether its value is that of the
// function around it. The converter's flag only says that it ends some body.
void mark_tail_calls(Value form);

// Leaves `binding-dynamic-extent?` set only where nothing can see the value after its frame is
// gone.
void find_escaping_bindings(Value form);

}  // namespace vob
