// The C spelling of the language's names, shared by the compiler and the generator of records.
#pragma once

#include <string_view>

namespace vob {

struct Mangle {
  char from, to;
};

inline constexpr Mangle mangles[] = {
    {'-', '_'}, {'!', 'X'}, {'$', 'D'}, {'%', 'P'}, {'*', 'T'}, {'/', 'S'},
    {'<', 'L'}, {'>', 'G'}, {'?', 'Q'}, {'+', 'A'}, {'&', 'B'}, {'^', 'C'},
    {'_', 'U'}, {'@', 'O'}, {'=', 'E'}, {'~', 'N'}, {'|', 'K'}, {'.', 'I'},
};

// Hands the characters that stand for `code` to `put`.
template <class Put>
void mangle_character(unsigned char code, Put put) {
  if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9')) return put(char(code));
  for (const Mangle& mangle : mangles)
    if (mangle.from == char(code)) return put(mangle.to);
  put('Z');
  if (code >= 100) put(char('0' + code / 100));
  if (code >= 10) put(char('0' + code / 10 % 10));
  put(char('0' + code % 10));
  put('Z');
}

template <class Put>
void mangle_text(std::string_view name, Put put) {
  for (const char c : name) mangle_character(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c, put);
}

}  // namespace vob
