// Arithmetic and bit operations on fixnums. Making a `Value` of a C++ integer wraps it to 30 bits.
#include <bit>

#include "vob/math/internal.h"

namespace vob {
namespace {

// C++ leaves a shift by a negative count or by 32 and more undefined; keeping five bits makes 33 a
// shift by 1 and -1 a shift by 31.
int shift_count(int n) { return n & 31; }

// The low 32 bits of the power, except that a base of magnitude 2 is a shift.
unsigned wrapped_power(int base, int exponent) {
  if (base == 2) return 1u << shift_count(exponent);
  if (base == -2) return exponent % 2 ? -wrapped_power(2, exponent) : wrapped_power(2, exponent);
  // Repeated squaring: for 3 to the 5th, `power` becomes 3 and then, with the square at 81, 243.
  // Unsigned arithmetic wraps on overflow, where signed would be undefined.
  unsigned power = 1;
  for (unsigned square = base; exponent > 0; exponent /= 2, square *= square)
    if (exponent % 2) power *= square;
  return power;
}

void define_arithmetic() {
  const Parameters fixnums = {{"x", Fixnum}, {"y", Fixnum}};

  // The sum of two fixnums fits a 32-bit int, so the wrap to 30 bits is the only loss.
  inlineable(define_method(plus, fixnums, Int, [](int x, int y) { return x + y; }));
  inlineable(define_method(minus, fixnums, Int, [](int x, int y) { return x - y; }));
  // The product of two fixnums can reach 2^58, too much for an int.
  inlineable(define_method(star, fixnums, Int, [](int x, int y) { return long(x) * y; }));
  inlineable(define_method(slash, {{"x", Int}, {"y", Int}}, Int, [](Value, Value) {
    return arithmetic_error("No int divide, consider trunc/");
  }));
  inlineable(define_method(eq_eq, fixnums, Log, [](int x, int y) { return x == y; }));
  inlineable(define_method(lt, fixnums, Log, [](int x, int y) { return x < y; }));

  define_method(pow, {{"x", Fixnum}, {"n", Fixnum}}, Num, [](int x, int n) -> Value {
    if (n < 0) return slash(1, wrapped_power(x, -n));
    return wrapped_power(x, n);
  });

  define_generic(power_of_two_ceil, {"x"}, Int);
  define_method(power_of_two_ceil, {{"x", Int}}, [](int x) -> Value {
    // From 2^28 on, the answer would be 2^29, one more than the largest fixnum.
    if (x > max_fixnum / 2) return arithmetic_error("No integer is a power of two above %=", x);
    // The answer lies strictly above `x`: 5 gives 8, 8 gives 16, and 0 gives 1.
    return x < 0 ? 1 : std::bit_ceil(unsigned(x) + 1);
  });
}

void define_bit_operations() {
  const auto define_binary = [](FunctionVariable& generic, const char* second, Value result_type,
                                const Native& body, SourceLine where = {}) {
    // The generic promises just `Int`, so a method for another integer class need not answer a
    // fixnum.
    define_generic(generic, {"x", second}, result_type == Fixnum ? Int : result_type);
    inlineable(define_method(generic, {{"x", Fixnum}, {second, Fixnum}}, result_type, body, where));
  };
  // Copies of the sign fill the top, so -5 shifted by 1 is -3.
  const auto shift_right = [](int x, int n) { return x >> shift_count(n); };

  define_binary(bar, "y", Fixnum, [](int x, int y) { return x | y; });
  define_binary(caret, "y", Fixnum, [](int x, int y) { return x ^ y; });
  define_binary(amp, "y", Fixnum, [](int x, int y) { return x & y; });
  define_binary(bit_p, "i", Log, [](int x, int i) { return (x >> shift_count(i) & 1) == 1; });
  define_binary(gt_gt, "n", Fixnum, shift_right);
  define_binary(gt_gt_gt, "n", Fixnum, shift_right);
  // Shifting as unsigned keeps clear of signed overflow; 1 shifted by 29 wraps to the lowest
  // fixnum.
  define_binary(lt_lt, "n", Int, [](int x, int n) { return unsigned(x) << shift_count(n); });

  const Parameters fixnum = {{"x", Fixnum}};
  define_generic(math_not, {"x"}, Int);
  inlineable(define_method(math_not, fixnum, Fixnum, [](int x) { return ~x; }));
  define_generic(even_p, {"x"}, Log);
  inlineable(define_method(even_p, fixnum, [](int x) { return x % 2 == 0; }));
  define_generic(odd_p, {"x"}, Log);
  // Asks the generic, so a program's change to `even?` shows in `odd?` too.
  inlineable(define_method(odd_p, fixnum, [](Value x) { return !even_p(x); }));
}

}  // namespace

void define_integer_operations() {
  define_arithmetic();
  define_bit_operations();
}

}  // namespace vob
