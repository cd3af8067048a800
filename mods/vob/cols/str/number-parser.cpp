// Text to number: a sign or a radix prefix, then digits with at most one point among them.
#include "vob/chr.h"
#include "vob/cols/str/internal.h"
#include "vob/types.h"

namespace vob::strings {
namespace {

// The digits read so far, whose value is `numerator / scale`.
class Digits {
 public:
  explicit Digits(int radix) : radix_(radix) {}

  bool empty() const { return empty_; }

  void add(int digit, bool after_point) {
    empty_ = false;
    wrapped_ = wrapped_ * radix_ + digit;
    // Places this far behind the point cannot show in a float, and would overflow the scale.
    if (after_point && scale_ > 1e100) return;
    numerator_ = numerator_ * radix_ + digit;
    if (after_point) scale_ *= radix_;
  }

  Value number(bool negative) const {
    if (scale_ == 1) return negative ? -wrapped_ : wrapped_;
    const float magnitude = numerator_ <= max_fixnum && scale_ <= max_fixnum
                                ? float(numerator_) / float(scale_)
                                : float(numerator_ / scale_);
    return negative ? -magnitude : magnitude;
  }

 private:
  const unsigned radix_;
  bool empty_ = true;
  unsigned wrapped_ = 0;  // integers wrap, as they do in arithmetic
  long double numerator_ = 0, scale_ = 1;
};

// The radix that a letter after "#" stands for, or 0.
int radix_named(char letter) {
  switch (letter) {
    case 'b': return 2;
    case 'o': return 8;
    case 'd': return 10;
    case 'x': return 16;
    default: return 0;
  }
}

// The digit's value, or -1. A character that is not standard is an error.
int digit_in_radix(char c, int radix) {
  if (is_standard(c) && digit_base_p.as_built() && to_digit_base.as_built() &&
      char_to_ascii.as_built())
    return digit_value(c) < radix ? digit_value(c) : -1;
  const Value digit = digit_base_p(c, radix);
  return digit ? as_int(digit) : -1;
}

Value parse_number(Value string) {
  std::string_view text = as_text(string);
  const bool negative = text.starts_with('-');
  int radix = 10;
  if (negative || text.starts_with('+')) {
    text.remove_prefix(1);
  } else if (text.starts_with('#')) {
    radix = text.size() > 1 ? radix_named(text[1]) : 0;
    if (radix == 0) return False;
    text.remove_prefix(2);
  }

  Digits digits(radix);
  bool after_point = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '.') {
      if (after_point) return error("str-to-num: Two decimal points: %=", string);
      after_point = true;
      if (++i == text.size()) break;
    }
    const int digit = digit_in_radix(text[i], radix);
    if (digit < 0) return False;
    digits.add(digit, after_point);
  }
  return digits.empty() ? False : digits.number(negative);
}

}  // namespace

void define_number_parser() {
  define_default(str_to_num, {{"string", Str}}, t_p(Num), parse_number);
}

}  // namespace vob::strings
