// The sections of vob/math, in the order in which its main defines them.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/support/operators.h"

namespace vob {

void define_integer_operations();
void define_float_operations();
void define_division();

inline bool is_plain_number(Value x) { return x.is_fixnum() || x.is_flo(); }

// Of a plain number.
inline float float_value(Value x) { return x.is_flo() ? x.flo_value() : float(x.int_value()); }

// Whether contagion would just turn the one integer among the two into a float.
inline bool are_plainly_mixed(Value x, Value y) {
  return is_plain_number(x) && is_plain_number(y) && x.is_flo() != y.is_flo() &&
         contagion_as_built();
}

// The method on two numbers of a generic whose other methods each take one class: it converts both
// to their contagious type and calls the generic again.
Value call_by_contagion(const FunctionVariable& generic, Value x, Value y);

}  // namespace vob
