// The stages in which vob/conditions makes its definitions, one for each source.
#pragma once

#include "vob/conditions.h"
#include "vob/support/lists.h"

namespace vob {

void define_condition_classes();
void define_descriptions();
void define_handlers();
void define_raising_functions();
void define_restarts();

// Offers the condition to the thread's handlers, as `sig` does.
Value signal_condition(Value condition);

// Runs the handler on the condition. If it declines, the search goes on among `outer_handlers`.
Value run_handler(Value handler, Value condition, Value outer_handlers);

}  // namespace vob
