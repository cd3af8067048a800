// Characters and strings as native code needs them, without a call of the language.
#pragma once

#include "define/buffers.h"

namespace vob {

// A checked conversion, like `as_code`.
inline char as_char(Value x) { return char(as_code(x)); }

// Only the ASCII letters have a case.
constexpr char lower_case(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// C would take such a text to end early.
inline bool has_zero_byte(std::string_view text) { return text.find('\0') != text.npos; }

// The argument of a primitive that takes a raw C string.
inline const char* c_string(P word) { return reinterpret_cast<const char*>(word); }

// A new string of the digits, whatever the print base is.
inline Value decimal(long n) {
  TextBuffer digits;
  digits.add_decimal(n);
  return digits.str();
}

}  // namespace vob
