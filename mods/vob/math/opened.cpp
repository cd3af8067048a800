// Where the operators that compiled code opens in place (c/opvrt.h) go with other operands than
// fixnums. Floats are worked on here, without a dispatch; anything else is an ordinary call.
#include "vob/math/internal.h"

namespace vob {
namespace {

// `generic` is the operator, and `defined_by` is what its methods call.
template <auto operation, const FunctionVariable& generic, const FunctionVariable&... defined_by>
P operate(REGS* regs, int check, P f, P a, P b) {
  const Value x = Value::from_word(a), y = Value::from_word(b);
  if (f == generic.intact.word() && all_as_built(generic, defined_by...) &&
      ((x.is_flo() && y.is_flo()) || are_plainly_mixed(x, y)))
    return Value(operation(float_value(x), float_value(y))).word();
  return vob_call2(regs, check, f, a, b);
}

}  // namespace

#define VOB_APART(name, result, ...)                                                            \
  extern "C" P vob_##name##_apart(REGS* regs, int check, P f, P a, P b) {                       \
    return operate<[](float x, float y) { return result; }, __VA_ARGS__>(regs, check, f, a, b); \
  }

VOB_APART(add, x + y, plus)
VOB_APART(subtract, x - y, minus)
VOB_APART(multiply, (x * y), star)
VOB_APART(divide, x / y, slash)
VOB_APART(less, x < y, lt)
VOB_APART(greater, y < x, gt, lt)
VOB_APART(at_most, !(y < x), lt_eq, lt)
VOB_APART(at_least, !(x < y), gt_eq, lt)

}  // namespace vob
