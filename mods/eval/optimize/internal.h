// What the sources of eval/optimize offer each other.
#pragma once

#include "eval/optimize.h"
#include "eval/support/trees.h"
#include "vob/vob.h"

namespace vob {

void define_call_analysis();
void define_method_ordering();
void define_blocks();

// The analysis of a node's children, and the way to define it for a class of nodes.
Value analyze_children(Value o, Value r, Value t, Value f, Value s, Value funs);
void define_analysis_of(Value node_class, const Native& body, SourceLine where = {});

// Sets `application-tail?` of every call in a top-level form to whether its value is that of the
// function around it. The converter's flag only says that it ends some body.
void mark_tail_calls(Value form);

// Leaves `binding-dynamic-extent?` set only where nothing can see the value after its frame is
// gone.
void find_escaping_bindings(Value form);

}  // namespace vob
