// The commonest generic operations, for native code's inner loops. Each answers what its generic
// would, and makes no call where the operands are built in and the generic is as it was built.
#pragma once

#include "define/module.h"
#include "vob/any.h"
#include "vob/log.h"
#include "vob/macros.h"
#include "vob/mag.h"
#include "vob/math.h"

namespace vob {

inline bool are_fixnums(Value x, Value y) { return x.is_fixnum() && y.is_fixnum(); }

// Whether two built-in numbers are brought to one class in the built-in way.
inline bool contagion_as_built() { return all_as_built(contagious_call, contagious_type, as); }

// `+`
inline Value sum_of(Value x, Value y) {
  if (are_fixnums(x, y) && all_as_built(plus)) return x.int_value() + y.int_value();
  return plus(x, y);
}

// `-`
inline Value difference_of(Value x, Value y) {
  if (are_fixnums(x, y) && all_as_built(minus)) return x.int_value() - y.int_value();
  return minus(x, y);
}

// `<`
inline bool is_less(Value x, Value y) {
  if (all_as_built(lt)) {
    if (are_fixnums(x, y)) return x.word() < y.word();
    if (x.is_flo() && y.is_flo()) return x.flo_value() < y.flo_value();
  }
  return bool(lt(x, y));
}

// `==`. Floats and characters are the built-in values that it does not compare as words.
inline bool is_identical(Value x, Value y) {
  if (!eq_eq.as_built(x, y)) return bool(eq_eq(x, y));
  if (x.is_flo() && y.is_flo()) return x.flo_value() == y.flo_value();
  if (x.is_chr() && y.is_chr()) return char(x.chr_code()) == char(y.chr_code());
  return x == y;
}

// `=`
inline bool is_equal(Value x, Value y) {
  const bool immediate = are_fixnums(x, y) ? contagion_as_built() : x.is_chr() && y.is_chr();
  return immediate && all_as_built(eq) ? is_identical(x, y) : bool(eq(x, y));
}

}  // namespace vob
