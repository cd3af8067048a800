// What the sources of vob/macros share.
#pragma once

#include "vob/macros.h"
#include "vob/support/macros.h"

namespace vob {

void define_call_macros();
void define_place_macros();
void define_conditional_macros();
void define_loop_macros();
void define_definition_macros();

// A place that can be read and assigned any number of times inside a `let` of its bindings.
struct LiftedPlace {
  Value bindings, place;
};

LiftedPlace lift_place(Value place);

// Whether `x` is a list of `count` elements. One further element is ignored if it is `()`.
bool is_clause_of(int count, Value x);

}  // namespace vob
