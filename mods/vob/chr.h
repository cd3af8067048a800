// Characters: ASCII classes and cases, order, and the end-of-input marker, which is the character
// of code -1. Order and identity look at the low eight bits only, so a byte is the same character
// whether it came from a file (0 to 255) or from a string (-128 to 127).
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/chr", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/mag", "vob/types",
                           "vob/any", "vob/math"));

VOB_EXPORT(Function, lower_p, "lower?");
VOB_EXPORT(Function, upper_p, "upper?");
VOB_EXPORT(Function, alpha_p, "alpha?");
VOB_EXPORT(Function, digit_p, "digit?");
VOB_EXPORT(Function, to_lower, "to-lower");
VOB_EXPORT(Function, to_upper, "to-upper");
VOB_EXPORT(Function, to_digit, "to-digit");
VOB_EXPORT(Function, eof_object_p, "eof-object?");
VOB_EXPORT(Function, eof_object, "eof-object");

// Filled by the collections, which are entered later.
VOB_EXPORT(Function, char_to_ascii, "char->ascii");
VOB_EXPORT(Function, fabs, "fabs");

}  // namespace vob
