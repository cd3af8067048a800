// Number to text, in any radix from 2 to 36.
#include <cmath>
#include <iterator>

#include "vob/cols/str/internal.h"
#include "vob/math.h"

namespace vob::strings {
namespace {

constexpr std::string_view digit_characters = "0123456789abcdefghijklmnopqrstuvwxyz";

// Text that is written from its end towards its start.
class Numeral {
 public:
  void prepend(char c) { characters_[--start_] = c; }

  // The digits of `n`, with a point before the last `places` of them if there are any such.
  template <class Unsigned>
  void prepend_digits(Unsigned n, unsigned radix, int places = 0) {
    for (int written = 0; n != 0 || written <= places; n /= radix) {
      prepend(digit_characters[size_t(n % radix)]);
      if (++written == places) prepend('.');
    }
  }

  Value str(bool negative) {
    if (negative) prepend('-');
    return std::string_view(characters_ + start_, std::size(characters_) - start_);
  }

 private:
  // In binary a float has at most 128 digits before the point or 149 after it.
  char characters_[160];
  size_t start_ = std::size(characters_);
};

bool is_radix(int radix) { return radix >= 2 && radix <= int(digit_characters.size()); }

Value radix_error(int radix) { return error("Radix %= is not between 2 and 36", radix); }

Value print_integer(int n, int radix) {
  if (!is_radix(radix)) return radix_error(radix);
  Numeral numeral;
  numeral.prepend_digits(unsigned(std::abs(n)), radix);
  return numeral.str(n < 0);
}

// Scales the float until its fraction vanishes, rounding every step to single precision, and puts
// the point back into the digits of the result.
Value print_float(Value number, int radix) {
  if (!is_radix(radix)) return radix_error(radix);
  const float x = as_float(number);
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x < 0 ? "-inf" : "inf";

  const float negligible = as_float(epsilon);
  float scaled = std::abs(x);
  int places = 0;
  for (; scaled != std::trunc(scaled) && scaled - std::trunc(scaled) >= negligible; ++places)
    scaled *= float(radix);

  Numeral numeral;
  if (places == 0) {
    numeral.prepend('0');
    numeral.prepend('.');
  }
  numeral.prepend_digits(static_cast<__uint128_t>(scaled), radix, places);
  return numeral.str(x < 0);
}

Value print_in_print_base(Value number) { return num_to_str_base(number, the_print_base.get()); }

}  // namespace

void define_number_printer() {
  k_digit_to_char = digit_characters;
  epsilon = 9.99999883788405e-07f;
  define_dynamic(the_print_base, 10);

  define_generic(num_to_str_base, {{"num", Num}, {"radix", Int}}, Str);
  define_method(num_to_str_base, {{"n", Int}, {"radix", Int}}, print_integer);
  define_method(num_to_str_base, {{"x", Flo}, {"radix", Int}}, print_float);

  define_generic(num_to_str, {{"num", Num}}, Str);
  define_method(num_to_str, {{"n", Int}}, print_in_print_base);
  define_method(num_to_str, {{"x", Flo}}, print_in_print_base);
}

}  // namespace vob::strings
