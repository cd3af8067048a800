// Numbers: 30-bit integers, whose results wrap silently, and single-precision floats. An operation
// on two numbers of different classes converts both to their `contagious-type` and dispatches
// again, which is also how a program's own number classes join in.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/math", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/mag",
                            "vob/types", "vob/any", "vob/log"));

// Contagion.
VOB_EXPORT(Function, contagious_type, "contagious-type");
VOB_EXPORT(Function, contagious_call, "contagious-call");

// Arithmetic.
VOB_EXPORT(Function, plus, "+");
VOB_EXPORT(Function, minus, "-");
VOB_EXPORT(Function, star, "*");
VOB_EXPORT(Function, slash, "/");
VOB_EXPORT(Function, one_plus, "1+");
VOB_EXPORT(Function, one_minus, "1-");
VOB_EXPORT(Function, neg, "neg");
VOB_EXPORT(Function, abs, "abs");
VOB_EXPORT(Function, pos_p, "pos?");
VOB_EXPORT(Function, zero_p, "zero?");
VOB_EXPORT(Function, neg_p, "neg?");
VOB_EXPORT(Function, pow, "pow");

// Integers as bits.
VOB_EXPORT(Function, bar, "|");
VOB_EXPORT(Function, caret, "^");
VOB_EXPORT(Function, amp, "&");
VOB_EXPORT(Function, math_not, "~");
VOB_EXPORT(Function, bit_p, "bit?");
VOB_EXPORT(Function, gt_gt, ">>");
VOB_EXPORT(Function, gt_gt_gt, ">>>");
VOB_EXPORT(Function, lt_lt, "<<");
VOB_EXPORT(Function, even_p, "even?");
VOB_EXPORT(Function, odd_p, "odd?");
VOB_EXPORT(Function, power_of_two_ceil, "power-of-two-ceil");
VOB_EXPORT(Function, flo_bits, "flo-bits");

// Division and rounding. The four that end in a slash answer a quotient and a remainder.
VOB_EXPORT(Function, trunc_slash, "trunc/");
VOB_EXPORT(Function, floor_slash, "floor/");
VOB_EXPORT(Function, ceil_slash, "ceil/");
VOB_EXPORT(Function, round_slash, "round/");
VOB_EXPORT(Function, trunc, "trunc");
VOB_EXPORT(Function, floor, "floor");
VOB_EXPORT(Function, ceil, "ceil");
VOB_EXPORT(Function, round, "round");
VOB_EXPORT(Function, round_to, "round-to");
VOB_EXPORT(Function, div, "div");
VOB_EXPORT(Function, rem, "rem");
VOB_EXPORT(Function, mod, "mod");
VOB_EXPORT(Function, mod_plus, "mod+");
VOB_EXPORT(Function, mod_minus, "mod-");
VOB_EXPORT_MACRO("modincf", "moddecf");

// Roots and transcendental functions.
VOB_EXPORT(Value, k_pi, "$pi");
VOB_EXPORT(Value, k_e, "$e");
VOB_EXPORT(Function, sqrt, "sqrt");
VOB_EXPORT(Function, isqrt, "isqrt");
VOB_EXPORT(Function, exp, "exp");
VOB_EXPORT(Function, log, "log");
VOB_EXPORT(Function, logn, "logn");
VOB_EXPORT(Function, sin, "sin");
VOB_EXPORT(Function, cos, "cos");
VOB_EXPORT(Function, tan, "tan");
VOB_EXPORT(Function, sinh, "sinh");
VOB_EXPORT(Function, cosh, "cosh");
VOB_EXPORT(Function, tanh, "tanh");
VOB_EXPORT(Function, asin, "asin");
VOB_EXPORT(Function, acos, "acos");
VOB_EXPORT(Function, atan, "atan");
VOB_EXPORT(Function, atan2, "atan2");
VOB_PRIVATE_MACRO("def-unary-trans");

// What vrt.h supplies to compiled code; `%ft` truncates.
VOB_PRIVATE_PRIMITIVE("%flo-bits", "%fi2f", "%ft", "%f=", "%f<", "%f+", "%f-", "%f*", "%f/",
                      "%fpow", "%fatan2", "%fsqrt", "%flog", "%fsin", "%fcos", "%ftan", "%fsinh",
                      "%fcosh", "%ftanh", "%fasin", "%facos", "%fatan");

// Filled by vob/cols/str.
VOB_EXPORT(Function, num_to_str, "num-to-str");

}  // namespace vob
