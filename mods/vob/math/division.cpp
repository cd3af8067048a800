// Division with a remainder, and rounding. Only `trunc/` knows the classes of numbers; the other
// divisions correct its quotient by one where they round differently.
#include <cmath>
#include <cstdlib>

#include "vob/math/internal.h"
#include "vob/support/fast_paths.h"
#include "vob/support/macros.h"

namespace vob {
namespace {

// How many fixnums there are, 2^30; half of it is the first positive number too large for one.
constexpr double fixnum_count = 2.0 * (max_fixnum + 1);

Value division_by_zero() { return arithmetic_error("Division by zero"); }

// Element `index` of the two results of a division; a program's method may have answered anything.
Value result_of(Value division, int index) {
  const Storage results(division);
  return results.has_key(index) ? results[index] : elt(division, index);
}

// One run of `trunc/` with its two results taken apart. Quotient times divisor plus remainder
// gives the real, and the corrections keep that true: 7 by 2 is 3 and 1, and one up it is 4 and
// -1.
struct Division {
  Division(Value real, Value divisor) : divisor(divisor) {
    const Value results = trunc_slash(real, divisor);
    quotient = result_of(results, 0);
    remainder = result_of(results, 1);
  }

  Value truncated() const { return tuple_of(quotient, remainder); }
  Value one_up() const { return tuple_of(sum_of(quotient, 1), difference_of(remainder, divisor)); }
  Value one_down() const {
    return tuple_of(difference_of(quotient, 1), sum_of(remainder, divisor));
  }

  Value divisor, quotient, remainder;
};

// The low 30 bits of a whole number.
int wrapped(float whole) { return int(std::fmod(whole, fixnum_count)); }

Value truncate_floats(Value x, Value y) {
  const float divisor = as_float(y), ratio = as_float(x) / divisor;
  // Also catches a zero divisor, as the float ratio is then infinite or not a number.
  if (!std::isfinite(ratio)) return arithmetic_error("Cannot truncate %= to an integer", ratio);
  const float whole = std::trunc(ratio);
  // The remainder comes from the fraction of the ratio: 7.5 by 2.0 gives 3.75, so 3 and 2.0 * 0.75
  // = 1.5. It uses the whole part before wrapping, so a quotient beyond the fixnums does not
  // disturb it.
  return tuple_of(wrapped(whole), divisor * (ratio - whole));
}

Value divide_downwards(Value real, Value divisor) {
  const Division division(real, divisor);
  // Truncation goes towards zero, which is too high when the division is inexact and the signs
  // differ: -7 by 2 is truncated to -3 and -1, then corrected to -4 and 1.
  const bool too_high = !zero_p(division.remainder) && (neg_p(divisor) ? pos_p(real) : neg_p(real));
  return too_high ? division.one_down() : division.truncated();
}

Value divide_upwards(Value real, Value divisor) {
  const Division division(real, divisor);
  // With equal signs truncation falls short, so 7 by 2 goes from 3 and 1 to 4 and -1, while -7 by
  // 2 stays at -3 and -1.
  const bool too_low = !zero_p(division.remainder) && (neg_p(divisor) ? neg_p(real) : pos_p(real));
  return too_low ? division.one_up() : division.truncated();
}

// 1 if the remainder exceeds half the divisor's magnitude, -1 if it does so in the negative, and 0
// if neither. Exactly half counts when the quotient is odd.
int excess_over_half(const Division& division) {
  const Value remainder = division.remainder;
  const auto exceeds = [&](Value x, Value y) {
    return is_less(y, x) || (is_equal(x, y) && odd_p(division.quotient));
  };
  if (are_fixnums(remainder, division.divisor)) {
    // A float could not hold half of a large integer exactly.
    const int r = remainder.int_value();
    // Twice a fixnum still fits an int. 7 by 2 leaves 1, a surplus of 0, which counts since the
    // quotient 3 is odd; 5 by 2 has the same surplus, but its quotient 2 is even and stays.
    const int surplus = 2 * std::abs(r) - std::abs(division.divisor.int_value());
    return !exceeds(surplus, 0) ? 0 : r > 0 ? 1 : -1;
  }
  // The divisor of 2 has to be a float, since `/` on two integers is an error.
  const Value half = slash(abs(division.divisor), 2.0f);
  return exceeds(remainder, half) ? 1 : exceeds(neg(half), remainder) ? -1 : 0;
}

Value divide_to_nearest(Value real, Value divisor) {
  const Division division(real, divisor);
  const int excess = excess_over_half(division);
  if (excess == 0) return division.truncated();
  // The quotient goes up when remainder and divisor have the same sign. 7 by -2 is truncated to -3
  // and 1; the signs differ, so it goes down to -4 and -1.
  return (excess > 0) != bool(neg_p(divisor)) ? division.one_up() : division.one_down();
}

void define_divisions() {
  const Parameters numbers = {{"real", Num}, {"divisor", Num}};
  const Value results = t_star(Int, Num);

  for (FunctionVariable* generic : {&trunc_slash, &floor_slash, &ceil_slash, &round_slash})
    define_generic(*generic, numbers, results);

  define_method(trunc_slash, numbers,
                [](Value x, Value y) { return call_by_contagion(trunc_slash, x, y); });
  // The lowest fixnum divided by -1 fits an int and wraps back to itself as a `Value`.
  define_method(trunc_slash, {{"x", Fixnum}, {"y", Fixnum}},
                [](int x, int y) { return y == 0 ? division_by_zero() : tuple_of(x / y, x % y); });
  define_method(trunc_slash, {{"x", Flo}, {"y", Flo}}, truncate_floats);
  define_method(floor_slash, numbers, divide_downwards);
  define_method(ceil_slash, numbers, divide_upwards);
  define_method(round_slash, numbers, divide_to_nearest);
}

// Whether the divisions take their built-in course on built-in numbers.
bool division_as_built() {
  // Lists generics that the divisions rely on: if the program changes one of them, the shortcut in
  // `define_rounding` must not hide it. A generic newly used by a division belongs here too.
  return contagion_as_built() && all_as_built(trunc_slash, plus, minus, slash, lt, gt, eq, eq_eq,
                                              neg, abs, neg_p, zero_p, pos_p, even_p, odd_p);
}

// `round_float` gives the same quotient as a division by one.
void define_rounding(FunctionVariable& generic, const FunctionVariable& division,
                     float (*round_float)(float)) {
  define_generic(generic, {"x"}, Int);
  define_method(generic, {{"x", Num}}, [&division, round_float](Value x) -> Value {
    // Infinities and NaN miss the shortcut and get the error that the division raises.
    if (x.is_flo() && std::isfinite(x.flo_value()) && all_as_built(division) && division_as_built())
      return wrapped(round_float(x.flo_value()));
    return result_of(contagious_call(division, x, 1), 0);
  });
  inlineable(define_method(generic, {{"x", Int}}, [](Value x) { return x; }));
}

Value round_to_places(Value x, Value places) {
  if (is_equal(places, 0)) return round(x);
  // The float base keeps the scale a float. 3.14159 to 2 places becomes 314.159, then 314, then
  // 3.14.
  const Value scale = pow(10.0f, places);
  const Value scaled = star(x, scale);
  // Beyond the integers a float has no fraction left to drop, and rounding would wrap it.
  const bool is_whole = scaled.is_flo() && std::isfinite(scaled.flo_value()) &&
                        std::fabs(scaled.flo_value()) >= fixnum_count / 2;
  // Multiplying by 1.0 makes an integer a float, the class that dividing by the float scale gives.
  return is_whole ? star(x, 1.0f) : slash(round(scaled), scale);
}

// A zero divisor is refused here so that it reaches `trunc/`, which raises the error.
bool divide_in_place(Value x, Value y) {
  return are_fixnums(x, y) && y.int_value() != 0 && all_as_built(trunc_slash);
}

void define_quotients_and_remainders() {
  const Parameters numbers = {{"real", Num}, {"divisor", Num}};

  define_generic(div, {"x", "y"}, Num);
  define_method(div, {{"x", Num}, {"y", Num}}, [](Value x, Value y) {
    return divide_in_place(x, y) ? x.int_value() / y.int_value() : Division(x, y).quotient;
  });

  define_generic(rem, {"real", "divisor"}, Num);
  define_method(rem, numbers, [](Value x, Value y) {
    return divide_in_place(x, y) ? x.int_value() % y.int_value() : Division(x, y).remainder;
  });

  define_generic(mod, {"real", "divisor"}, Num);
  define_method(mod, numbers, [](Value x, Value y) { return result_of(floor_slash(x, y), 1); });
  define_method(mod, {{"x", Fixnum}, {"y", Fixnum}}, Fixnum, [](int x, int y) -> Value {
    if (y == 0) return division_by_zero();
    // C++ gives the remainder the sign of `x`, so -7 by 3 leaves -1, which becomes 2.
    const int remainder = x % y;
    return remainder < 0 ? remainder + std::abs(y) : remainder;
  });
}

void define_modular_step(FunctionVariable& generic, Value (*combine)(Value, Value),
                         const char* macro) {
  define_generic(generic, {"i", "j", "n"}, Num);
  inlineable(define_method(generic, {{"i", Num}, {"j", Num}, {"n", Num}},
                           [=](Value i, Value j, Value n) { return mod(combine(i, j), n); }));
  define_macro(macro, [&generic](Pattern operands) {
    const auto [place, n] = operands.take<2>();
    // `(modincf i 12)` becomes `(opf i (mod+ _ 1 12))`, which takes 11 to 0; `moddecf` takes 0 to
    // 11.
    return form("opf"_sym, place, form(own(generic), "_"_sym, 1, n));
  });
}

}  // namespace

void define_division() {
  define_divisions();

  define_rounding(trunc, trunc_slash, std::trunc);
  define_rounding(floor, floor_slash, std::floor);
  define_rounding(ceil, ceil_slash, std::ceil);
  // `std::nearbyint` rounds halves to even in the default rounding mode, as `round/` does: 2.5
  // gives 2 and 3.5 gives 4.
  define_rounding(round, round_slash, std::nearbyint);
  define_generic(round_to, {"x", "n"}, Num);
  define_method(round_to, {{"x", Num}, {"n", Int}}, round_to_places);

  define_quotients_and_remainders();
  define_modular_step(mod_plus, sum_of, "modincf");
  define_modular_step(mod_minus, difference_of, "moddecf");
}

}  // namespace vob
