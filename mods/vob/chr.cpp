/*
 * Gives characters their tests, case changes, conversions and order as methods on generics. The
 * case tests look at the whole code, while `alpha?`, `digit?` and the comparisons look at its low
 * byte. The case changes call the case tests, so a character that fails them comes back unchanged.
 */
#include "vob/chr.h"

#include "vob/any.h"
#include "vob/boot.h"
#include "vob/macros.h"
#include "vob/mag.h"
#include "vob/math.h"
#include "vob/support/ports.h"
#include "vob/types.h"

namespace vob {
namespace {

constexpr int case_distance = 'a' - 'A';

// Codes -23 and 233 both give 233.
int low_byte(Value c) { return c.chr_code() & 0xff; }

bool within(int code, char first, char last) { return first <= code && code <= last; }

void define_classes_and_cases() {
  const Parameters character = {{"c", Chr}};

  for (FunctionVariable* test : {&lower_p, &upper_p, &alpha_p, &digit_p})
    define_generic(*test, {"x"}, Log);
  define_generic(to_lower, {"x"}, Chr);
  define_generic(to_upper, {"x"}, Chr);
  define_generic(to_digit, {"x"}, Int);

  define_method(lower_p, character, [](Value c) { return within(c.chr_code(), 'a', 'z'); });
  define_method(upper_p, character, [](Value c) { return within(c.chr_code(), 'A', 'Z'); });
  // Code 353 passes here, its low byte being 97, but fails `lower?`, which sees 353.
  define_method(alpha_p, character, [](Value c) {
    return within(low_byte(c), 'a', 'z') || within(low_byte(c), 'A', 'Z');
  });
  define_method(digit_p, character, [](Value c) { return within(low_byte(c), '0', '9'); });

  define_method(to_lower, character, [](Value c) {
    // 'A' is 65, so it becomes 65 + 32 = 97, which is 'a'.
    return upper_p(c) ? Value::character(c.chr_code() + case_distance) : c;
  });
  define_method(to_upper, character, [](Value c) {
    return lower_p(c) ? Value::character(c.chr_code() - case_distance) : c;
  });
  // With ASCII codes '7' gives 55 - 48 = 7. The subtraction itself does not test for a digit.
  define_method(to_digit, character, Fixnum,
                [](Value c) { return minus(char_to_ascii(c), char_to_ascii('0')); });
}

}  // namespace

VOB_MAIN("vob/chr") {
  define_method(as, {{"type", t_eq(Chr)}, {"x", Fixnum}}, Chr,
                [](Value, int code) { return Value::character(code); });
  // The whole code is given, sign included, so the end-of-input marker gives -1.
  define_method(as, {{"type", t_lt(Int)}, {"x", Chr}}, Fixnum,
                [](Value, Value c) { return c.chr_code(); });
  define_method(to_str, {{"c", Chr}}, Str, [](Value c) { return make_str(1, char(c.chr_code())); });

  const Parameters characters = {{"x", Chr}, {"y", Chr}};
  define_method(lt, characters, Log, [](Value x, Value y) { return low_byte(x) < low_byte(y); });
  define_method(eq_eq, characters, Log,
                [](Value x, Value y) { return low_byte(x) == low_byte(y); });

  define_classes_and_cases();

  define_generic(eof_object_p, {"x"}, Log);
  // The answer for everything but characters, which have the narrower method below.
  define_method(eof_object_p, {"x"}, [](Value) { return false; });
  define_method(eof_object_p, {{"x", Chr}}, [](Value c) { return c == end_of_input(); });
  define_generic(eof_object, {}, Chr);
  define_method(eof_object, {}, end_of_input);
}

}  // namespace vob
