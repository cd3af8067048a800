// Strings as sequences of signed bytes, the ASCII tables, and the conversions between text and
// numbers and between strings and symbols.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/str",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/any", "vob/log",
                "vob/chr", "vob/mag", "vob/math", "vob/cols/col", "vob/cols/colx", "vob/cols/seq",
                "vob/cols/lst", "vob/cols/vec"));
VOB_EXPORT(Function, str, "str");

// The standard characters (tab, newline, page, return and the printable ones) and their codes.
VOB_EXPORT(Value, ascii_limit, "ascii-limit");
VOB_PRIVATE(Value, ascii_chars, "ascii-chars");
VOB_PRIVATE(Value, native_chars, "native-chars");
VOB_EXPORT(Value, ascii_whitespaces, "ascii-whitespaces");
VOB_PRIVATE(Value, ascii_digits, "ascii-digits");
VOB_PRIVATE(Function, ascii_to_char, "ascii->char");
VOB_PRIVATE(Function, char_to_integer, "char->integer");
VOB_PRIVATE(Function, integer_to_char, "integer->char");
VOB_PRIVATE(Function, to_digit_base, "to-digit-base");
VOB_PRIVATE(Function, digit_base_p, "digit-base?");

// Numeric text.
VOB_EXPORT(Dynamic, the_print_base, "*print-base*");
VOB_PRIVATE(Value, k_digit_to_char, "$digit-to-char");
VOB_PRIVATE(Value, epsilon, "epsilon");
VOB_EXPORT(Function, str_to_num, "str-to-num");
VOB_EXPORT(Function, num_to_str_base, "num-to-str-base");

VOB_REEXPORT("char->ascii", "num-to-str");

}  // namespace vob
