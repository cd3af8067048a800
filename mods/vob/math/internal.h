// The sections of vob/math, in the order in which its main defines them.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/support/operators.h"

namespace vob {

void define_integer_operations();
void define_float_operations();
void define_division();

// The method on two numbers of a generic whose other methods each take one class: it converts both
// to their contagious type and calls the generic again.
Value call_by_contagion(const FunctionVariable& generic, Value x, Value y);

}  // namespace vob
