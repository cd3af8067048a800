// The tables that tie the standard characters to their ASCII codes and digit values.
#include "vob/any.h"
#include "vob/chr.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/str/internal.h"
#include "vob/cols/vec.h"
#include "vob/macros.h"
#include "vob/support/lists.h"
#include "vob/types.h"

namespace vob::strings {
namespace {

constexpr int code_limit = 128;
// These are the smallest and largest codes that `is_standard` accepts, 9 and 126, and so they
// bound the native table.
constexpr int lowest_standard = '\t', highest_standard = '~';

// A vector with an entry for each code from `first` to `last`.
Value table_of(int first, int last, Value (*entry)(int code)) {
  const Value table = fab(Vec, last - first + 1);
  // Entries are stored relative to `first`, so readers must subtract it. From 9 to 126 there are
  // 118 entries, with code 9 at index 0 and code 126 at index 117.
  for (int code = first; code <= last; ++code) low_elt_setter(entry(code), table, code - first);
  return table;
}

void define_tables() {
  ascii_limit = code_limit;
  ascii_whitespaces = form(32, 10, 9, 12, 13);
  ascii_chars = table_of(0, code_limit - 1, [](int code) {
    return is_standard(code) ? Value::character(code) : False;
  });
  // The offset is stored next to the table so that `char_to_ascii` can turn a code into an index.
  native_chars = form(lowest_standard, table_of(lowest_standard, highest_standard, [](int code) {
                        return is_standard(code) ? Value(code) : False;
                      }));
  ascii_digits = table_of(0, code_limit - 1, [](int code) {
    // The digit 0 is stored as the number 0, which counts as true, so the lookups can tell it from
    // the False of a character that is no digit.
    return digit_value(code) >= 0 ? Value(digit_value(code)) : False;
  });
}

}  // namespace

void define_ascii() {
  define_tables();

  define_method(char_to_integer, {{"char", Chr}}, Int, [](Value c) { return as(Int, c); });
  define_method(integer_to_char, {{"n", Int}}, Chr, [](Value n) { return as(Chr, n); });

  define_method(ascii_to_char, {{"n", Int}}, Chr, [](Value n) {
    const Value character = elt(ascii_chars, n);
    return character ? character : error("not a standard character's ASCII code: %=", n);
  });

  define_default(char_to_ascii, {{"char", Chr}}, Int, [](Value c) -> Value {
    const int code = as_code(c);
    if (is_standard(code)) return code;
    // Only codes that are not standard get here. Code 11, for example, looks up index 11 - 9 = 2,
    // finds False and ends in the error.
    const Value ascii = elt(elt(native_chars, 1), code - as_int(elt(native_chars, 0)));
    return ascii ? ascii : error("not a standard character: %=", c);
  });

  const Value int_or_false = t_p(Int);
  define_method(to_digit_base, {{"digit", Chr}}, int_or_false,
                [](Value digit) { return elt(ascii_digits, char_to_ascii(digit)); });
  define_method(digit_base_p, {{"x", Chr}, {"radix", Int}}, int_or_false, [](Value x, int radix) {
    const Value digit = to_digit_base(x);
    // In radix 8 the character 7 gives 7 and 9 gives False. `digit_in_radix` in number-parser.cpp
    // bypasses these methods while they are as built and uses `digit_value` directly, so a change
    // to the rule must be made in both places.
    return digit && as_int(digit) < radix ? digit : False;
  });
}

}  // namespace vob::strings
