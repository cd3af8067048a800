// The arithmetic generics, contagion, and the operations that hold for numbers of any class.
#include "vob/math/internal.h"
#include "vob/types.h"

namespace vob {
namespace {

Value to_float(Value x) { return x.is_fixnum() ? Value(float(x.int_value())) : x; }

struct Operands {
  Value x, y;
};

Operands converted(Value x, Value y) {
  const Value type = contagious_type(x, y);
  return {as(type, x), as(type, y)};
}

bool are_numerically_equal(Value x, Value y) {
  // Leaves the comparison to the generics when a class is not built in or the program has changed
  // contagion or `==`.
  if (!is_plain_number(x) || !is_plain_number(y) || !contagion_as_built() || !all_as_built(eq_eq))
    return bool(contagious_call(eq_eq, x, y));
  if (are_fixnums(x, y)) return x == y;
  // An integer beside a float is compared as a float, so 16777217 equals 16777216.0 after
  // rounding.
  return float_value(x) == float_value(y);
}

void define_contagion() {
  define_generic(contagious_type, {"x", "y"}, t_lt(Num));
  define_method(contagious_type, {{"x", Int}, {"y", Int}}, [](Value, Value) { return Value(Int); });
  const auto floats = [](Value, Value) { return Value(Flo); };
  define_method(contagious_type, {{"x", Flo}, {"y", Flo}}, floats);
  define_method(contagious_type, {{"x", Int}, {"y", Flo}}, floats);
  define_method(contagious_type, {{"x", Flo}, {"y", Int}}, floats);

  define_generic(contagious_call, {"f", "x", "y"});
  define_method(contagious_call, {{"f", Fun}, {"x", Num}, {"y", Num}},
                [](Value f, Value x, Value y) {
                  const Operands operands = converted(x, y);
                  return f(operands.x, operands.y);
                });
}

void define_binary_operations() {
  const Parameters numbers = {{"x", Num}, {"y", Num}};

  for (FunctionVariable* generic : {&plus, &minus, &star, &slash})
    define_generic(*generic, {"x", "y"}, Num);
  define_generic(pow, {"base", "n"}, Num);

  // The lambda copies the pointer, so each method keeps the generic it belongs to after the loop
  // has moved on.
  for (FunctionVariable* generic : {&plus, &minus, &star, &slash, &pow, &lt})
    define_method(*generic, numbers,
                  [=](Value x, Value y) { return call_by_contagion(*generic, x, y); });
  // Equality crosses classes, so 1 and 1.0 are equal.
  define_method(eq, numbers, Log, [](Value x, Value y) { return are_numerically_equal(x, y); });
}

void define_unary_operations() {
  const Parameters number = {{"x", Num}};

  for (FunctionVariable* test : {&pos_p, &zero_p, &neg_p}) define_generic(*test, {"x"}, Log);
  inlineable(define_method(pos_p, number, [](Value x) { return gt(x, 0); }));
  inlineable(define_method(zero_p, number, [](Value x) { return is_equal(x, 0); }));
  inlineable(define_method(neg_p, number, [](Value x) { return is_less(x, 0); }));

  define_generic(neg, {"x"}, Num);
  // The lowest fixnum has no positive counterpart and wraps back to itself, so `abs` leaves it
  // negative.
  inlineable(define_method(neg, number, [](Value x) { return difference_of(0, x); }));
  define_generic(abs, {"x"}, Num);
  inlineable(define_method(abs, number, [](Value x) { return neg_p(x) ? neg(x) : x; }));

  inlineable(define_function(one_plus, number, Num, [](Value x) { return sum_of(x, 1); }));
  inlineable(define_function(one_minus, number, Num, [](Value x) { return difference_of(x, 1); }));

  // Reads `num_to_str` at the call, since another module fills it.
  define_method(to_str, number, Str, [](Value x) { return num_to_str(x); });
}

}  // namespace

Value call_by_contagion(const FunctionVariable& generic, Value x, Value y) {
  // `(+ 1 2.5)` takes this short way and calls `+` on 1.0 and 2.5.
  if (are_plainly_mixed(x, y)) return generic(to_float(x), to_float(y));
  // A program that changed `contagious-call` gets its version here, without the check below.
  if (!contagious_call.as_built()) return contagious_call(generic, x, y);
  const Operands operands = converted(x, y);
  // One changed operand is enough: the generic then sees other classes and can choose another
  // method.
  if (operands.x != x || operands.y != y) return generic(operands.x, operands.y);
  // Nothing was converted, so the call would come straight back here.
  const P arguments[] = {y.word(), x.word()};
  // The arguments lie in reverse, with `x` at the higher address, where `Rest` starts.
  return no_applicable_methods_error(generic, Rest(arguments + 1, 2).opts());
}

// The order matters: `define_binary_operations` declares generics such as `+` and `pow`, to which
// the integer and float sections then add their methods.
VOB_MAIN("vob/math") {
  define_contagion();
  define_binary_operations();
  define_unary_operations();
  define_integer_operations();
  define_float_operations();
  define_division();
}

}  // namespace vob
