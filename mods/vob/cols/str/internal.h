// What the sources of vob/cols/str share.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/cols/str.h"

namespace vob::strings {

// Tab, newline, page, return and the printable characters.
constexpr bool is_standard(int code) {
  return (code >= ' ' && code <= '~') || code == '\t' || code == '\n' || code == '\f' ||
         code == '\r';
}

// The value of a hexadecimal digit of either case, or -1.
constexpr int digit_value(int code) {
  if (code >= '0' && code <= '9') return code - '0';
  if (code >= 'a' && code <= 'f') return code - 'a' + 10;
  if (code >= 'A' && code <= 'F') return code - 'A' + 10;
  return -1;
}

void define_ascii();
void define_number_parser();
void define_number_printer();

}  // namespace vob::strings
