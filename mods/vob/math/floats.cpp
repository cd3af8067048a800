// Single-precision floats. The transcendental functions compute in double precision and round once.
#include <bit>
#include <cmath>

#include "vob/math/internal.h"
#include "vob/support/macros.h"
#include "vob/types.h"

namespace vob {
namespace {

// One unit in the last place below the float nearest to e; `exp` is a power of this number.
constexpr float base_of_exp = std::bit_cast<float>(0x402DF853);
constexpr float pi = std::bit_cast<float>(0x40490FDB);

// The operation is passed for its type alone and built anew in the body, so it has to be a lambda
// without captures.
template <class Operation>
void define_on_floats(FunctionVariable& generic, Value result_type, Operation,
                      SourceLine where = {}) {
  const auto body = [](Value x, Value y) { return Operation()(as_float(x), as_float(y)); };
  inlineable(define_method(generic, {{"x", Flo}, {"y", Flo}}, result_type, body, where));
}

void define_arithmetic() {
  define_on_floats(plus, Flo, [](float x, float y) { return x + y; });
  define_on_floats(minus, Flo, [](float x, float y) { return x - y; });
  define_on_floats(star, Flo, [](float x, float y) { return x * y; });
  // Division by zero gives an infinity or NaN here, with no error.
  define_on_floats(slash, Flo, [](float x, float y) { return x / y; });
  define_on_floats(eq_eq, Log, [](float x, float y) { return x == y; });
  define_on_floats(lt, Log, [](float x, float y) { return x < y; });

  // One double argument is enough to make `std::pow` compute in double.
  define_method(pow, {{"x", Flo}, {"n", Flo}}, Flo,
                [](Value x, Value n) { return std::pow(double(as_float(x)), as_float(n)); });
  // Contagion converts fixnums through this method. A float holds 24 significant bits, so larger
  // fixnums may be rounded.
  define_method(as, {{"type", t_eq(Flo)}, {"x", Fixnum}}, Flo,
                [](Value, int x) { return float(x); });
  // The 32 bits wrap to a 30-bit integer, which drops the sign and the highest exponent bit.
  define_function(flo_bits, {{"x", Flo}}, Int,
                  [](Value x) { return std::bit_cast<unsigned>(as_float(x)); });
}

struct Transcendental {
  FunctionVariable& generic;
  double (*compute)(double);
};

// The type of `compute` picks the double overload of each std function.
const Transcendental transcendentals[] = {{sqrt, std::sqrt}, {log, std::log},   {sin, std::sin},
                                          {cos, std::cos},   {tan, std::tan},   {sinh, std::sinh},
                                          {cosh, std::cosh}, {tanh, std::tanh}, {asin, std::asin},
                                          {acos, std::acos}, {atan, std::atan}};

// If the error is resumed, the computation goes on.
void check_domain(const FunctionVariable& generic, Value x) {
  // The other functions are not tested: the logarithm of a negative number is just NaN.
  if (&generic == &sqrt && neg_p(x)) arithmetic_error("SQRT would produce complex number");
}

void define_transcendental(Transcendental function) {
  define_generic(function.generic, {{"x", Num}}, Num);
  define_method(function.generic, {{"x", Int}}, Flo, [=](Value x) {
    check_domain(function.generic, x);
    // Calls the generic again instead of computing, so a program's own method for floats serves
    // integers as well.
    return function.generic(as(Flo, x));
  });
  define_method(function.generic, {{"x", Flo}}, Flo, [=](Value x) {
    check_domain(function.generic, x);
    return function.compute(as_float(x));
  });
}

// The same definitions as a form, over the primitive that is named after the function.
Value expand_def_unary_trans(Pattern operands) {
  const Value name = operands.next();
  Pattern parameters = operands.inside(operands.next());
  const Value x = parameters.next();
  // One empty list may follow the parameter and is ignored, as in `is_clause_of`.
  if (!parameters.at_end()) parameters.inside(parameters.take<1>()[0]).take<0>();

  const auto signature = [=](Value from, Value to) { return form(form(x, from), "=>"_sym, to); };
  const auto method = [&](Value type, Value result) {
    // The body is spliced into both methods ahead of the result, so a check written there runs for
    // integers and for floats.
    return form("dm"_sym, name, signature(type, "<flo>"_sym), splice(operands.rest()), result);
  };
  // For `sqrt` the float method calls the primitive `%fsqrt`, between `%fu` and `%fb`; the integer
  // method converts and calls `sqrt` again.
  return form("seq"_sym, form("dg"_sym, name, signature("<num>"_sym, "<num>"_sym)),
              method("<int>"_sym, form(name, form(own(as), "<flo>"_sym, x))),
              method("<flo>"_sym, form("%fb"_sym, form(cat_sym("%f", name), form("%fu"_sym, x)))));
}

}  // namespace

void define_float_operations() {
  define_arithmetic();

  k_pi = pi;
  k_e = base_of_exp;

  define_macro("def-unary-trans", expand_def_unary_trans);
  for (const Transcendental& function : transcendentals) define_transcendental(function);

  define_generic(atan2, {{"y", Num}, {"x", Num}}, Num);
  define_method(atan2, {{"y", Flo}, {"x", Flo}}, Flo,
                [](Value y, Value x) { return std::atan2(double(as_float(y)), as_float(x)); });

  define_generic(exp, {"n"}, Num);
  // An integer `n` meets the float `k_e` and is converted by contagion inside `pow`.
  inlineable(define_method(exp, {{"n", Num}}, [](Value n) { return pow(k_e, n); }));

  define_generic(logn, {"x", "b"}, Num);
  define_method(logn, {{"x", Num}, {"b", Num}}, [](Value x, Value base) {
    // A separate statement fixes which logarithm comes first, as C++ leaves the order of
    // evaluating a call's arguments open.
    const Value logarithm = log(x);
    return slash(logarithm, log(base));
  });

  define_generic(isqrt, {"x"}, Int);
  // Rounds to the nearest integer rather than down: the root of 8 is about 2.83 and gives 3.
  define_method(isqrt, {{"x", Int}}, [](Value x) { return round(sqrt(as(Flo, x))); });
}

}  // namespace vob
