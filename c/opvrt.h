/* The commonest operators, opened in place.
 *
 * The preprocessor looks at how a callee is spelled. For a variable in the table below it picks a
 * function that does the work on the spot, provided that the callee is what the variable's guard
 * word vouches for, and that the operators through which it is defined are intact too. Anything
 * else is an ordinary call. */
#ifndef VOB_OPVRT_H
#define VOB_OPVRT_H

/* The operators whose fast paths rest on their guards alone, as `one`, `two` or `numeric` rows of
 * a name, a variable, the test of the operands and the result. Each is opened in place as below,
 * and also has its test without the guard of its own variable, which the first copy of a loop
 * makes (genvrt.h). The compiler reads the variables of this list, and so knows the calls that
 * such a loop makes in place. Arithmetic is on the tagged words, and wraps at 32 bits as a fixnum
 * does at 30. */
/* clang-format off */
#define VOB_GUARDED_OPERATORS(one, two, numeric)                                                   \
  numeric(add, YvobSmathYA, VOB_FIXNUMS(a, b), (int)(a + b - 1))                                   \
  numeric(subtract, YvobSmathY_, VOB_FIXNUMS(a, b), (int)(a - b + 1))                              \
  numeric(multiply, YvobSmathYT, VOB_FIXNUMS(a, b), (int)((a - 1) * YPiu(b) + 1))                  \
  two(quotient, YvobSmathYdiv, VOB_DIVISIBLE(a, b) && VOB_INTACT(YvobSmathYtruncS),                \
      YPib((int)YPiu(a) / (int)YPiu(b)))                                                           \
  two(remainder, YvobSmathYrem, VOB_DIVISIBLE(a, b) && VOB_INTACT(YvobSmathYtruncS),               \
      YPib((int)YPiu(a) % (int)YPiu(b)))                                                           \
  two(modulo, YvobSmathYmod, VOB_DIVISIBLE(a, b), YPib(vob_modulo(YPiu(a), YPiu(b))))              \
  two(and, YvobSmathYB, VOB_FIXNUMS(a, b), a & b)                                                  \
  two(or, YvobSmathYK, VOB_FIXNUMS(a, b), a | b)                                                   \
  two(xor, YvobSmathYC, VOB_FIXNUMS(a, b), (a ^ b) + 1)                                            \
  two(shift_left, YvobSmathYLL, VOB_FIXNUMS(a, b), YPib((unsigned)YPiu(a) << (YPiu(b) & 31)))      \
  two(shift_right, YvobSmathYGG, VOB_FIXNUMS(a, b), YPib(YPiu(a) >> (YPiu(b) & 31)))               \
  numeric(less, YvobSmagYL, VOB_FIXNUMS(a, b), vob_truth(a < b))                                   \
  numeric(greater, YvobSmagYG, VOB_FIXNUMS(a, b) && VOB_INTACT(YvobSmagYL), vob_truth(a > b))      \
  numeric(at_most, YvobSmagYLE, VOB_FIXNUMS(a, b) && VOB_INTACT(YvobSmagYL), vob_truth(a <= b))    \
  numeric(at_least, YvobSmagYGE, VOB_FIXNUMS(a, b) && VOB_INTACT(YvobSmagYL), vob_truth(a >= b))   \
  two(identical, YvobSmacrosYEE,                                                                   \
      VOB_FIXNUMS(a, b) || (f == vob_YvobSmacrosYEE[VOB_GUARD_UNTOUCHED] &&                        \
                            (TAGBITS(a) || RAWELT(a, 0) != VOB_BOOT_CLASS(VOB_FLO))),              \
      vob_truth(a == b || VOB_SAME_CHARACTERS(a, b)))                                              \
  two(equal, YvobSlogYE, VOB_FIXNUMS(a, b) && VOB_INTACT(YvobSmacrosYEE), vob_truth(a == b))       \
  two(unequal, YvobSlogYNE, VOB_FIXNUMS(a, b) && VOB_EQUALITY_INTACT, vob_truth(a != b))           \
  one(not, Ynot, 1, vob_truth(a == YPfalse))                                                       \
  one(head, Yhead, VOB_IS_PLAIN_LIST(a) && RAWELT(a, 1) != (P)vob_nul_prop, RAWELT(a, 1))          \
  one(tail, Ytail, VOB_IS_PLAIN_LIST(a) && RAWELT(a, 2) != (P)vob_nul_prop, RAWELT(a, 2))          \
  one(is_empty, YvobSmacrosYnulQ,                                                                  \
      VOB_IS_PLAIN_LIST(a) && VOB_INTACT(YvobScolsScolYnul) && VOB_INTACT(YvobSmacrosYEE),         \
      vob_truth(a == Ynil))                                                                        \
  one(increment, YvobSmathY1A, VOB_FIXNUMS(a, a) && VOB_INTACT(YvobSmathYA), (int)(a + 4))         \
  one(decrement, YvobSmathY1_, VOB_FIXNUMS(a, a) && VOB_INTACT(YvobSmathY_), (int)(a - 4))         \
  one(is_zero, YvobSmathYzeroQ, VOB_FIXNUMS(a, a) && VOB_EQUALITY_INTACT,                          \
      vob_truth(a == YPib(0)))                                                                     \
  one(is_even, YvobSmathYevenQ, VOB_FIXNUMS(a, a), vob_truth(!(a & 4)))                            \
  one(is_odd, YvobSmathYoddQ, VOB_FIXNUMS(a, a) && VOB_INTACT(YvobSmathYevenQ),                    \
      vob_truth(a & 4))
/* clang-format on */

#ifndef __cplusplus

/* A callee that was copied into a register from the variable. */
#define HELD(copy, variable) copy
/* A callee whose own spelling starts with no name. */
#define COMPUTED(callee) callee

#define VOB_CALLEE_RTVREF(variable) VOB_OPEN_##variable
#define VOB_CALLEE_RTVVAL(variable) VOB_OPEN_##variable
#define VOB_CALLEE_RTVOWN(variable) VOB_OPEN_##variable
#define VOB_CALLEE_VARREF(variable) VOB_OPEN_##variable
#define VOB_CALLEE_HELD(copy, variable) VOB_OPEN_##variable

/* A row of the table expands to a comma and a call for each count, and so moves the defaults out
 * of their places. */
#define VOB_CALLER(count, row) \
  VOB_CALLER_##count(row, vob_read_or_call, vob_write_or_call, vob_call3, vob_call4, vob_call5, )
#define VOB_CALLER_1(row, one, ...) one
#define VOB_CALLER_2(row, one, two, ...) two
#define VOB_CALLER_3(row, one, two, three, ...) three
#define VOB_CALLER_4(row, one, two, three, four, ...) four
#define VOB_CALLER_5(row, one, two, three, four, five, ...) five
#define VOB_UNARY(open) , open, vob_call2, vob_call3, vob_call4, vob_call5
#define VOB_BINARY(open) , vob_call1, open, vob_call3, vob_call4, vob_call5
#define VOB_TERNARY(open) , vob_call1, vob_call2, open, vob_call4, vob_call5
/* The calls that `sup` makes with up to three arguments, and applications that spread nothing. */
#define VOB_NEXT_METHODS , vob_call1, vob_call2, vob_open_next3, vob_open_next4, vob_open_next5
#define VOB_SPREAD , vob_call1, vob_call2, vob_open_spread3, vob_open_spread4, vob_open_spread5

#define VOB_OPEN_Ynot VOB_UNARY(vob_open_not)
#define VOB_OPEN_YvobSmacrosYnulQ VOB_UNARY(vob_open_is_empty)
#define VOB_OPEN_YvobSmathY1A VOB_UNARY(vob_open_increment)
#define VOB_OPEN_YvobSmathY1_ VOB_UNARY(vob_open_decrement)
#define VOB_OPEN_YvobSmathYzeroQ VOB_UNARY(vob_open_is_zero)
#define VOB_OPEN_YvobSmathYevenQ VOB_UNARY(vob_open_is_even)
#define VOB_OPEN_YvobSmathYoddQ VOB_UNARY(vob_open_is_odd)
#define VOB_OPEN_YvobSmathYA VOB_BINARY(vob_open_add)
#define VOB_OPEN_YvobSmathY_ VOB_BINARY(vob_open_subtract)
#define VOB_OPEN_YvobSmathYT VOB_BINARY(vob_open_multiply)
#define VOB_OPEN_YvobSmathYS VOB_BINARY(vob_open_divide)
#define VOB_OPEN_YvobSmathYdiv VOB_BINARY(vob_open_quotient)
#define VOB_OPEN_YvobSmathYrem VOB_BINARY(vob_open_remainder)
#define VOB_OPEN_YvobSmathYmod VOB_BINARY(vob_open_modulo)
#define VOB_OPEN_YvobSmathYB VOB_BINARY(vob_open_and)
#define VOB_OPEN_YvobSmathYK VOB_BINARY(vob_open_or)
#define VOB_OPEN_YvobSmathYC VOB_BINARY(vob_open_xor)
#define VOB_OPEN_YvobSmathYLL VOB_BINARY(vob_open_shift_left)
#define VOB_OPEN_YvobSmathYGG VOB_BINARY(vob_open_shift_right)
#define VOB_OPEN_YvobSmagYL VOB_BINARY(vob_open_less)
#define VOB_OPEN_YvobSmagYG VOB_BINARY(vob_open_greater)
#define VOB_OPEN_YvobSmagYLE VOB_BINARY(vob_open_at_most)
#define VOB_OPEN_YvobSmagYGE VOB_BINARY(vob_open_at_least)
#define VOB_OPEN_YvobSlogYE VOB_BINARY(vob_open_equal)
#define VOB_OPEN_YvobSlogYNE VOB_BINARY(vob_open_unequal)
#define VOB_OPEN_YvobSmacrosYEE VOB_BINARY(vob_open_identical)
#define VOB_OPEN_YvobScolsScolYfinQ VOB_UNARY(vob_open_is_done)
#define VOB_OPEN_YvobScolsScolYnow VOB_UNARY(vob_open_element)
#define VOB_OPEN_YvobScolsScolYnxt VOB_UNARY(vob_open_advance)
#define VOB_OPEN_Yhead VOB_UNARY(vob_open_head)
#define VOB_OPEN_Ytail VOB_UNARY(vob_open_tail)
#define VOB_OPEN_YvobScolsScolYlen VOB_UNARY(vob_open_length)
#define VOB_OPEN_YvobScolsSlstYlst \
  , vob_open_lst1, vob_open_lst2, vob_open_lst3, vob_open_lst4, vob_open_lst5
#define VOB_OPEN_YvobSmacrosYelt VOB_BINARY(vob_open_elt)
#define VOB_OPEN_YvobScolsScolYelt_or VOB_TERNARY(vob_open_elt_or)
#define VOB_OPEN_YvobScolsScolxYelt_setter VOB_TERNARY(vob_open_elt_setter)
#define VOB_OPEN_YvobSmacrosYOchecked_next_methods VOB_NEXT_METHODS
#define VOB_OPEN_YvobSmacrosYnapp VOB_SPREAD

/* The exported copies of the calls: the rare way round should not be expanded in place. */
P vob_call1_apart(REGS* regs, int check, P f, P a) __asm__("vob_call1");
P vob_call2_apart(REGS* regs, int check, P f, P a, P b) __asm__("vob_call2");
P vob_call3_apart(REGS* regs, int check, P f, P a, P b, P c) __asm__("vob_call3");
P vob_call4_apart(REGS* regs, int check, P f, P a, P b, P c, P d) __asm__("vob_call4");
P vob_call5_apart(REGS* regs, int check, P f, P a, P b, P c, P d, P e) __asm__("vob_call5");

/* Any callee of one argument may be the getter of a prop, and any of two its setter, unless the
 * call is known. */
VOB_INLINE P vob_read_or_call(REGS* regs, int check, P f, P a) {
  if (check && vob_is_generic(f)) return vob_read_slot(f, a) ?: vob_call_generic1(regs, f, a);
  return vob_call1(regs, check, f, a);
}
VOB_INLINE P vob_write_or_call(REGS* regs, int check, P f, P a, P b) {
  if (check && vob_is_generic(f))
    return vob_write_slot(f, a, b) ?: vob_call_generic2(regs, f, a, b);
  return vob_call2(regs, check, f, a, b);
}

/* The same at a call site that remembers what the memo of a generic gave it, and calls of more
 * arguments there. The stack pointer is put back here, so that the site's test can leave the call
 * to the method that it enters. */
VOB_INLINE P vob_read_at_site(REGS* regs, VOB_SITE_ENTRY** site, P f, P a) {
  P* const base = regs->sp;
  P result;
  if (!vob_is_generic(f)) return vob_call1(regs, 1, f, a);
  if ((result = vob_read_slot(f, a))) return result;
  result = vob_enter_at_site1(regs, site, f, a);
  regs->sp = base;
  return result;
}
VOB_INLINE P vob_write_at_site(REGS* regs, VOB_SITE_ENTRY** site, P f, P a, P b) {
  P* const base = regs->sp;
  P result;
  if (!vob_is_generic(f)) return vob_call2(regs, 1, f, a, b);
  if ((result = vob_write_slot(f, a, b))) return result;
  result = vob_enter_at_site2(regs, site, f, a, b);
  regs->sp = base;
  return result;
}
VOB_INLINE P vob_call_on_stack_at_site(REGS* regs, VOB_SITE_ENTRY** site, P f, P* base, P count) {
  const P result = vob_enter_at_site(regs, site, f, base, count);
  regs->sp = base;
  return result;
}
VOB_INLINE P vob_call3_at_site(REGS* regs, VOB_SITE_ENTRY** site, P f, P a, P b, P c) {
  P* const base = regs->sp;
  base[0] = c, base[1] = b, base[2] = a;
  return vob_call_on_stack_at_site(regs, site, f, base, 3);
}
VOB_INLINE P vob_call4_at_site(REGS* regs, VOB_SITE_ENTRY** site, P f, P a, P b, P c, P d) {
  P* const base = regs->sp;
  base[0] = d, base[1] = c, base[2] = b, base[3] = a;
  return vob_call_on_stack_at_site(regs, site, f, base, 4);
}
VOB_INLINE P vob_call5_at_site(REGS* regs, VOB_SITE_ENTRY** site, P f, P a, P b, P c, P d, P e) {
  P* const base = regs->sp;
  base[0] = e, base[1] = d, base[2] = c, base[3] = b, base[4] = a;
  return vob_call_on_stack_at_site(regs, site, f, base, 5);
}
/* Each call that is made at a site has a site of its own. */
#define VOB_AT_SITE(call, regs, ...)    \
  ({                                    \
    static VOB_SITE_ENTRY* vob_site;    \
    call(regs, &vob_site, __VA_ARGS__); \
  })
#define vob_site_call1(regs, check, ...) VOB_AT_SITE(vob_read_at_site, regs, __VA_ARGS__)
#define vob_site_call2(regs, check, ...) VOB_AT_SITE(vob_write_at_site, regs, __VA_ARGS__)
#define vob_site_call3(regs, check, ...) VOB_AT_SITE(vob_call3_at_site, regs, __VA_ARGS__)
#define vob_site_call4(regs, check, ...) VOB_AT_SITE(vob_call4_at_site, regs, __VA_ARGS__)
#define vob_site_call5(regs, check, ...) VOB_AT_SITE(vob_call5_at_site, regs, __VA_ARGS__)
#define VOB_CALLER_AT_SITE(count, row)                                                    \
  VOB_CALLER_##count(row, vob_site_call1, vob_site_call2, vob_site_call3, vob_site_call4, \
                     vob_site_call5, )

/* Tells the C compiler that the two differ, so that a test of the result becomes a plain branch. */
VOB_INLINE P vob_truth(int test) {
  if (YPtrue == YPfalse) __builtin_unreachable();
  return test ? YPtrue : YPfalse;
}

#define VOB_IS_PLAIN_LIST(a) (!TAGBITS(a) && RAWELT(a, 0) == VOB_BOOT_CLASS(VOB_LST))
#define VOB_FIXNUMS(a, b) (!TAGBITS(((a)-VOB_FIXNUM_TAG) | ((b)-VOB_FIXNUM_TAG)))
#define VOB_DIVISIBLE(a, b) (VOB_FIXNUMS(a, b) && (b) != YPib(0))
/* Two characters are `==` when their codes agree in the low 8 bits, as a byte read from a file and
 * the same byte taken from a string do. */
#define VOB_SAME_CHARACTERS(a, b) \
  (TAGBITS(a) == VOB_CHR_TAG && TAGBITS(b) == VOB_CHR_TAG && !(((a) ^ (b)) & 0xff << 2))
#define VOB_VOUCHES(variable, f) ((f) == vob_##variable[VOB_GUARD_INTACT])
#define VOB_INTACT(variable) VOB_VOUCHES(variable, vob_##variable[0])
#define VOB_EQUALITY_INTACT (VOB_INTACT(YvobSlogYE) && VOB_INTACT(YvobSmacrosYEE))

/* Each operator also has its test without the guard of its own variable, for the loops that test
 * that guard before they start: it answers 0, or 1 with the result in `*vob_result`. */
#define VOB_OPERATOR1(name, variable, test, result)                    \
  VOB_IMPORT(vob_##variable, #variable);                               \
  VOB_INLINE P vob_open_##name(REGS* regs, int check, P f, P a) {      \
    if (VOB_LIKELY((test) && VOB_VOUCHES(variable, f))) return result; \
    return vob_call1_apart(regs, check, f, a);                         \
  }                                                                    \
  VOB_INLINE int vob_quick1_##variable(P f, P a, P* vob_result) {      \
    (void)f, (void)a;                                                  \
    return (test) ? (*vob_result = (result), 1) : 0;                   \
  }
#define VOB_OPERATOR2_OR(apart, name, variable, test, result)          \
  VOB_IMPORT(vob_##variable, #variable);                               \
  VOB_INLINE P vob_open_##name(REGS* regs, int check, P f, P a, P b) { \
    if (VOB_LIKELY((test) && VOB_VOUCHES(variable, f))) return result; \
    return apart(regs, check, f, a, b);                                \
  }                                                                    \
  VOB_INLINE int vob_quick2_##variable(P f, P a, P b, P* vob_result) { \
    (void)f, (void)a, (void)b;                                         \
    return (test) ? (*vob_result = (result), 1) : 0;                   \
  }
#define VOB_OPERATOR2(...) VOB_OPERATOR2_OR(vob_call2_apart, __VA_ARGS__)
/* One whose way round, in vob/math, tries floats before it makes the call. */
#define VOB_NUMERIC(name, ...)                                \
  P vob_##name##_apart(REGS* regs, int check, P f, P a, P b); \
  VOB_OPERATOR2_OR(vob_##name##_apart, name, __VA_ARGS__)

VOB_IMPORT(vob_YvobScolsScolYnul, "YvobScolsScolYnul");
VOB_IMPORT(vob_YvobSmathYtruncS, "YvobSmathYtruncS");

VOB_INLINE int vob_modulo(int x, int y) { return x % y + (x % y < 0 ? __builtin_abs(y) : 0); }

VOB_GUARDED_OPERATORS(VOB_OPERATOR1, VOB_OPERATOR2, VOB_NUMERIC)
/* `/` of two fixnums is always the way round. */
VOB_NUMERIC(divide, YvobSmathYS, 0, PNUL)

/* Lookups and stores in a `<tab>` leave out the dispatch, and the protocol's functions too where
 * they are all as built. The table decides that, and answers PNUL where the call is needed, which
 * is as common as any other collection: so it is expanded in place. A class variable holds the
 * class that it was built with after the one that programs see. */
VOB_IMPORT(vob_YvobScolsScolYLtabG, "YvobScolsScolYLtabG");
#define VOB_IS_TABLE(t) (!TAGBITS(t) && RAWELT(t, 0) == vob_YvobScolsScolYLtabG[VOB_CLASS_BUILT])
P vob_table_elt(P f, P table, P key);
P vob_table_elt_or(P f, P table, P key, P missing);
P vob_table_elt_setter(P f, P x, P table, P key);
/* `len` and `elt` of a plain list are read by the run-time while they are as built, and otherwise
 * make the call. That of `len` of anything else keeps the site's memo. */
P vob_list_len(P f, P list);
P vob_list_elt(P f, P list, P key);
#define vob_open_length(regs, check, f, a)                                                 \
  ({                                                                                       \
    const P vob_length_f = (f), vob_length_a = (a);                                        \
    const P vob_length =                                                                   \
        VOB_IS_PLAIN_LIST(vob_length_a) ? vob_list_len(vob_length_f, vob_length_a) : PNUL; \
    vob_length ? vob_length : vob_site_call1(regs, check, vob_length_f, vob_length_a);     \
  })
/* `lst` of up to five arguments makes its pairs here, as its method does, while it has no methods
 * but its own and `fabs`, `nul` and `new` none that could apply to built-in values. */
VOB_IMPORT(vob_YvobScolsSlstYlst, "YvobScolsSlstYlst");
VOB_IMPORT(vob_YvobSchrYfabs, "YvobSchrYfabs");
VOB_IMPORT(vob_YvobSclassYnew, "YvobSclassYnew");
#define VOB_LST_AS_BUILT(f)                                                          \
  ((f) == vob_YvobScolsSlstYlst[VOB_GUARD_UNTOUCHED] && VOB_INTACT(YvobSchrYfabs) && \
   VOB_INTACT(YvobScolsScolYnul) && VOB_INTACT(YvobSclassYnew))
VOB_INLINE P vob_open_lst1(REGS* regs, int check, P f, P a) {
  if (VOB_LIKELY(VOB_LST_AS_BUILT(f))) return YPpair(a, Ynil);
  return vob_call1_apart(regs, check, f, a);
}
VOB_INLINE P vob_open_lst2(REGS* regs, int check, P f, P a, P b) {
  if (VOB_LIKELY(VOB_LST_AS_BUILT(f))) return YPpair(a, YPpair(b, Ynil));
  return vob_call2_apart(regs, check, f, a, b);
}
VOB_INLINE P vob_open_lst3(REGS* regs, int check, P f, P a, P b, P c) {
  if (VOB_LIKELY(VOB_LST_AS_BUILT(f))) return YPpair(a, YPpair(b, YPpair(c, Ynil)));
  return vob_call3_apart(regs, check, f, a, b, c);
}
VOB_INLINE P vob_open_lst4(REGS* regs, int check, P f, P a, P b, P c, P d) {
  if (VOB_LIKELY(VOB_LST_AS_BUILT(f))) return YPpair(a, YPpair(b, YPpair(c, YPpair(d, Ynil))));
  return vob_call4_apart(regs, check, f, a, b, c, d);
}
VOB_INLINE P vob_open_lst5(REGS* regs, int check, P f, P a, P b, P c, P d, P e) {
  if (VOB_LIKELY(VOB_LST_AS_BUILT(f)))
    return YPpair(a, YPpair(b, YPpair(c, YPpair(d, YPpair(e, Ynil)))));
  return vob_call5_apart(regs, check, f, a, b, c, d, e);
}
VOB_INLINE P vob_open_elt(REGS* regs, int check, P f, P t, P k) {
  if (VOB_IS_PLAIN_LIST(t)) {
    const P x = vob_list_elt(f, t, k);
    return x ? x : vob_call2_apart(regs, check, f, t, k);
  }
  const P x = VOB_IS_TABLE(t) ? vob_table_elt(f, t, k) : PNUL;
  return x ? x : vob_call2(regs, check, f, t, k);
}
VOB_INLINE P vob_open_elt_or(REGS* regs, int check, P f, P t, P k, P d) {
  const P x = VOB_IS_TABLE(t) ? vob_table_elt_or(f, t, k, d) : PNUL;
  return x ? x : vob_call3(regs, check, f, t, k, d);
}
VOB_INLINE P vob_open_elt_setter(REGS* regs, int check, P f, P x, P t, P k) {
  const P stored = VOB_IS_TABLE(t) ? vob_table_elt_setter(f, x, t, k) : PNUL;
  return stored ? stored : vob_call3(regs, check, f, x, t, k);
}

/* A list of `lst` that a local of the frame holds, and that only the reads below see, is made on
 * the stack while `lst` is as above and the stack pointer lies in the first thirty-second of the
 * room below the limit, else as above: so a deep recursion through such a frame loses at most that
 * share of its depth. The list lies there until the frame is left; its elements never lie on the
 * stack. Each read does its work in place. Where it has to make its call after all, it first moves
 * the list to the heap and binds the local to the copy, which is sound since nothing else holds the
 * list: so a callee, a condition or a handler's resumption only ever sees the copy, and so does
 * every later read. */
VOB_INLINE int vob_room_for_pairs(REGS* regs, int count) {
  P* const limit = regs->stack_limit;
  return limit && regs->sp + 3 * count <= regs->stack_base + ((limit - regs->stack_base) >> 5);
}
VOB_INLINE P vob_stack_lst(REGS* regs, int check, P f, int count, const P* x) {
  if (VOB_LIKELY(VOB_LST_AS_BUILT(f) && vob_room_for_pairs(regs, count))) {
    P* const pairs = regs->sp;
    int i;
    regs->sp = pairs + 3 * count;
    for (i = 0; i < count; ++i) {
      pairs[3 * i] = VOB_BOOT_CLASS(VOB_LST), pairs[3 * i + 1] = x[i];
      pairs[3 * i + 2] = i + 1 < count ? (P)(pairs + 3 * i + 3) : Ynil;
    }
    return (P)pairs;
  }
  switch (count) {
    case 1: return vob_open_lst1(regs, check, f, x[0]);
    case 2: return vob_open_lst2(regs, check, f, x[0], x[1]);
    case 3: return vob_open_lst3(regs, check, f, x[0], x[1], x[2]);
    case 4: return vob_open_lst4(regs, check, f, x[0], x[1], x[2], x[3]);
    default: return vob_open_lst5(regs, check, f, x[0], x[1], x[2], x[3], x[4]);
  }
}
#define STACKLST(count, check, f, ...)                      \
  ({                                                        \
    const P vob_f = f;                                      \
    const P vob_elements[count] = {__VA_ARGS__};            \
    vob_stack_lst(regs, check, vob_f, count, vob_elements); \
  })

/* The reads of such a list take no more pairs than `lst` makes. Each answers PNUL where its call
 * must be made. */
enum { VOB_MOST_STACKED_PAIRS = 5 };
VOB_IMPORT(vob_YvobScolsScolYlen, "YvobScolsScolYlen");
VOB_IMPORT(vob_YvobSmacrosYelt, "YvobSmacrosYelt");
VOB_IMPORT(vob_YvobScolsScolYelt_or, "YvobScolsScolYelt_or");
VOB_INLINE int vob_is_whole_pair(P x) {
  return x != Ynil && VOB_IS_PLAIN_LIST(x) && RAWELT(x, 1) != (P)vob_nul_prop &&
         RAWELT(x, 2) != (P)vob_nul_prop;
}
VOB_INLINE P vob_stacked_len(P f, P list) {
  int count = 0;
  if (!VOB_VOUCHES(YvobScolsScolYlen, f)) return PNUL;
  for (; count < VOB_MOST_STACKED_PAIRS && vob_is_whole_pair(list); ++count) list = RAWELT(list, 2);
  return list == Ynil ? YPib(count) : PNUL;
}
VOB_INLINE P vob_stacked_head(P f, P list) {
  P x;
  return VOB_VOUCHES(Yhead, f) && vob_quick1_Yhead(f, list, &x) ? x : PNUL;
}
VOB_INLINE P vob_stacked_elt(P f, P list, P key) {
  int i;
  if (!VOB_VOUCHES(YvobSmacrosYelt, f) || !VOB_INTACT(YvobScolsScolYelt_or) ||
      !VOB_FIXNUMS(key, key) || YPiu(key) < 0 || YPiu(key) >= VOB_MOST_STACKED_PAIRS)
    return PNUL;
  for (i = YPiu(key); i > 0 && vob_is_whole_pair(list); --i) list = RAWELT(list, 2);
  return vob_is_whole_pair(list) ? RAWELT(list, 1) : PNUL;
}
/* Such a list is never empty, and never `==` to anything but itself, which no other value holds. */
VOB_INLINE P vob_stacked_is_empty(P f, P list) {
  P x;
  return VOB_VOUCHES(YvobSmacrosYnulQ, f) && vob_quick1_YvobSmacrosYnulQ(f, list, &x) ? x : PNUL;
}
VOB_INLINE P vob_stacked_identical(P f, P list, P other) {
  P x;
  return VOB_VOUCHES(YvobSmacrosYEE, f) && vob_quick2_YvobSmacrosYEE(f, list, other, &x) ? x : PNUL;
}
VOB_INLINE P vob_stacked_elt_or(P f, P list, P key, P missing) {
  int i, count;
  if (!VOB_VOUCHES(YvobScolsScolYelt_or, f) || !VOB_FIXNUMS(key, key) || YPiu(key) < 0) return PNUL;
  for (i = YPiu(key), count = 0; count < VOB_MOST_STACKED_PAIRS && vob_is_whole_pair(list);
       --i, ++count, list = RAWELT(list, 2))
    if (i == 0) return RAWELT(list, 1);
  return list == Ynil ? missing : PNUL;
}
#define VOB_READ_STACKED(list, quick, call) \
  ({                                        \
    P vob_read = quick;                     \
    if (VOB_UNLIKELY(!vob_read)) {          \
      list = vob_lasting_value(regs, list); \
      vob_read = call;                      \
    }                                       \
    vob_read;                               \
  })
#define STACKLEN(list, check, f)                                 \
  ({                                                             \
    const P vob_f = f;                                           \
    VOB_READ_STACKED(list, vob_stacked_len(vob_f, list),         \
                     vob_open_length(regs, check, vob_f, list)); \
  })
#define STACKHEAD(list, check, f)                              \
  ({                                                           \
    const P vob_f = f;                                         \
    VOB_READ_STACKED(list, vob_stacked_head(vob_f, list),      \
                     vob_open_head(regs, check, vob_f, list)); \
  })
#define STACKNUL(list, check, f)                                   \
  ({                                                               \
    const P vob_f = f;                                             \
    VOB_READ_STACKED(list, vob_stacked_is_empty(vob_f, list),      \
                     vob_open_is_empty(regs, check, vob_f, list)); \
  })
#define STACKSAME(list, check, f, x)                                       \
  ({                                                                       \
    const P vob_f = f, vob_x = x;                                          \
    VOB_READ_STACKED(list, vob_stacked_identical(vob_f, list, vob_x),      \
                     vob_open_identical(regs, check, vob_f, list, vob_x)); \
  })
#define STACKELTOR(list, check, f, k, d)                                       \
  ({                                                                           \
    const P vob_f = f, vob_k = k, vob_d = d;                                   \
    VOB_READ_STACKED(list, vob_stacked_elt_or(vob_f, list, vob_k, vob_d),      \
                     vob_open_elt_or(regs, check, vob_f, list, vob_k, vob_d)); \
  })
#define STACKELT(list, check, f, k)                                  \
  ({                                                                 \
    const P vob_f = f, vob_k = k;                                    \
    VOB_READ_STACKED(list, vob_stacked_elt(vob_f, list, vob_k),      \
                     vob_open_elt(regs, check, vob_f, list, vob_k)); \
  })

/* The fold of a map over a plain list, with the system's own functions, makes neither call but
 * runs the two methods' loops here, in frames like theirs. The mapped list is seen by the fold
 * alone, so its pairs lie on the stack between the two frames, as far as there is room. Where the
 * functions are made in the same file their code is called directly, so that the C compiler may
 * open it in the loops. vob/cols/seq decides whether the loops may run, and takes over the walk of
 * anything but a plain pair. Anything else makes the two calls, as its spelling would. */
enum { VOB_MOST_PAIRS_ON_STACK = 4096, VOB_SHARE_OF_ROOM = 4 };

/* A closure that the file made on the stack for a walk, since only the walk sees it and the walk
 * does not keep it. Where the call is made instead, the callee gets a copy in the heap, which
 * behaves the same: nothing else holds the closure. Once the walk is done, the closure leaves the
 * stack, unless something else was put on it since, which then stays until the frame is left. In
 * `stacked`, bit 0 stands for the walk's function and bit 1 for the mapped one of a fold of a map.
 */
VOB_INLINE P vob_lasting_closure(int stacked, P closure) {
  return stacked ? vob_closure_in_heap(closure) : closure;
}
VOB_INLINE P vob_drop_closure(REGS* regs, int stacked, P closure, P result) {
  P* const block = (P*)closure;
  if (stacked && block + VOB_MET_WORDS + 1 + block[VOB_MET_WORDS] == regs->sp) regs->sp = block;
  return result;
}
P vob_fold_of_map_applies(P fold, P combine, P init, P map, P f, P list);
P vob_fold_of_mapped_applies(P combine, P init, P mapped);
P vob_map_onward(REGS* regs, P f, P rest, P first, P* last, P* end);
P vob_fold_of_mapped_apart(REGS* regs, int check, P fold, P combine, P init, P mapped, P* base);
VOB_IMPORT(vob_map_on_sequences, "vob_map_on_sequences");
VOB_IMPORT(vob_fold_on_collections, "vob_fold_on_collections");

/* Pushes the frame of a call of `method` with `count` arguments, already at `base`, and links it as
 * the method would. Answers PNUL, or the value with which a handler resumed an overflow there. */
VOB_INLINE P vob_link_frame(REGS* regs, P* base, P count, P method) {
  P* const fp = base + count + 2;
  base[count] = count;
  base[count + 1] = method;
  fp[0] = (P)regs->fp;
  regs->next_methods = Ynil;
  regs->fp = fp;
  regs->sp = fp + 1;
  return vob_must_trap(regs, fp) ? vob_trap(regs) : PNUL;
}

/* How a function of `count` arguments is entered, unless its code is given, which is called by
 * its name. */
#define VOB_ENTRY(function, count, code)                     \
  (!vob_is_plain_call(function, count) ? vob_check_and_enter \
   : (code)                            ? (VOB_CODE)PNUL      \
                                       : VOB_CODE_OF(function))
#define VOB_ENTER(entry, code, regs) ((entry) ? (entry)(regs) : (code)(regs))

VOB_INLINE P vob_walk_fold_of_map(REGS* regs, int check, P fold, P combine, P init, int map_check,
                                  P map, P f, P list, VOB_CODE combine_code, VOB_CODE f_code,
                                  int stacked) {
  P* const base = regs->sp;
  P* const caller_fp = regs->fp;
  P *end, *limit, *last = 0;
  P first = Ynil, rest = list, result = init, resumed;
  VOB_CODE f_enter, combine_enter;
  if (!VOB_IS_PLAIN_LIST(list) || !vob_fold_of_map_applies(fold, combine, init, map, f, list))
    return vob_call3_apart(
        regs, check, fold, vob_lasting_closure(stacked & 1, combine), init,
        vob_call2_apart(regs, map_check, map, vob_lasting_closure(stacked & 2, f), list));
  /* A code that is given is called by its name, which the C compiler can open. */
  f_enter = VOB_ENTRY(f, 1, f_code);
  combine_enter = VOB_ENTRY(combine, 2, combine_code);

  base[0] = list, base[1] = f;
  resumed = vob_link_frame(regs, base, 2, vob_map_on_sequences[0]);
  if (resumed) {
    regs->sp = base, regs->fp = caller_fp;
    return vob_call3_apart(regs, check, fold, vob_lasting_closure(stacked & 1, combine), init,
                           resumed);
  }
  limit = regs->stack_limit;
  end = regs->sp;
  if (limit > end)
    end += (limit - end) / VOB_SHARE_OF_ROOM < VOB_MOST_PAIRS_ON_STACK * 3
               ? (limit - end) / VOB_SHARE_OF_ROOM
               : VOB_MOST_PAIRS_ON_STACK * 3;
  for (; rest != Ynil; rest = RAWELT(rest, 2)) {
    P* const pair = regs->sp;
    P y;
    if (!VOB_IS_PLAIN_LIST(rest) || RAWELT(rest, 1) == (P)vob_nul_prop ||
        RAWELT(rest, 2) == (P)vob_nul_prop || pair + 3 > end) {
      first = vob_map_onward(regs, f, rest, first, last, end);
      break;
    }
    /* The call's frame lies above the pair to be. */
    pair[3] = RAWELT(rest, 1), pair[4] = 1, pair[5] = f;
    regs->sp = pair + 6;
    y = VOB_ENTER(f_enter, f_code, regs);
    regs->sp = pair + 3;
    pair[0] = VOB_BOOT_CLASS(VOB_LST), pair[1] = y, pair[2] = Ynil;
    *(last ? last : &first) = (P)pair;
    last = pair + 2;
    VOB_SAFE_POINT(regs);
  }
  regs->fp = caller_fp;

  /* The map may have changed what the fold is, and then the list is passed on to the call. */
  if (!vob_fold_of_mapped_applies(combine, init, first))
    return vob_fold_of_mapped_apart(regs, check, fold, vob_lasting_closure(stacked & 1, combine),
                                    init, first, base);
  {
    P* const frame = regs->sp;
    frame[0] = first, frame[1] = init, frame[2] = combine;
    resumed = vob_link_frame(regs, frame, 3, vob_fold_on_collections[0]);
    for (rest = first; !resumed && rest != Ynil; rest = RAWELT(rest, 2)) {
      P* const call = regs->sp;
      call[0] = RAWELT(rest, 1), call[1] = result, call[2] = 2, call[3] = combine;
      regs->sp = call + 4;
      result = VOB_ENTER(combine_enter, combine_code, regs);
      regs->sp = call;
      VOB_SAFE_POINT(regs);
    }
  }
  regs->sp = base, regs->fp = caller_fp;
  return resumed ? resumed : result;
}
VOB_INLINE P vob_open_fold_of_map(REGS* regs, int check, P fold, P combine, P init, int map_check,
                                  P map, P f, P list, VOB_CODE combine_code, VOB_CODE f_code,
                                  int stacked) {
  const P result = vob_walk_fold_of_map(regs, check, fold, combine, init, map_check, map, f, list,
                                        combine_code, f_code, stacked);
  return vob_drop_closure(regs, stacked & 1, combine,
                          vob_drop_closure(regs, stacked & 2, f, result));
}

/* `for` walks an enumerator in place where it is an instance of the system's own class for a list,
 * a vector or a range. Its props hold where it stands, and the key. Its slots are found as the
 * getters find them, and written while no program has added a method to the setters. Anything
 * else, and any step that the method would not take so, is the call. */
VOB_IMPORT(vob_YvobScolsScolYfinQ, "YvobScolsScolYfinQ");
VOB_IMPORT(vob_YvobScolsScolYnow, "YvobScolsScolYnow");
VOB_IMPORT(vob_YvobScolsScolYnxt, "YvobScolsScolYnxt");
VOB_IMPORT(vob_YvobScolsSlstYLlst_enumG, "YvobScolsSlstYLlst_enumG");
VOB_IMPORT(vob_YvobScolsSlstYPdat, "YvobScolsSlstYPdat");
VOB_IMPORT(vob_YvobScolsSlstYPdat_setter, "YvobScolsSlstYPdat_setter");
VOB_IMPORT(vob_YvobScolsSlstYPkey, "YvobScolsSlstYPkey");
VOB_IMPORT(vob_YvobScolsSlstYPkey_setter, "YvobScolsSlstYPkey_setter");
VOB_IMPORT(vob_YvobScolsSflatYLflat_enumG, "YvobScolsSflatYLflat_enumG");
VOB_IMPORT(vob_YvobScolsSflatYPdat, "YvobScolsSflatYPdat");
VOB_IMPORT(vob_YvobScolsSflatYPkey, "YvobScolsSflatYPkey");
VOB_IMPORT(vob_YvobScolsSflatYPkey_setter, "YvobScolsSflatYPkey_setter");
VOB_IMPORT(vob_YvobScolsSvecYLvecG, "YvobScolsSvecYLvecG");
VOB_IMPORT(vob_YvobScolsSvecYvec_len, "YvobScolsSvecYvec_len");
VOB_IMPORT(vob_YvobScolsSvecYvec_dat, "YvobScolsSvecYvec_dat");
VOB_IMPORT(vob_YvobScolsScolYlow_elt, "YvobScolsScolYlow_elt");
VOB_IMPORT(vob_YvobScolsScolYlen, "YvobScolsScolYlen");
VOB_IMPORT(vob_YvobScolsSrangeYLrange_enumG, "YvobScolsSrangeYLrange_enumG");
VOB_IMPORT(vob_YvobScolsSrangeYPdat, "YvobScolsSrangeYPdat");
VOB_IMPORT(vob_YvobScolsSrangeYPval, "YvobScolsSrangeYPval");
VOB_IMPORT(vob_YvobScolsSrangeYPval_setter, "YvobScolsSrangeYPval_setter");
VOB_IMPORT(vob_YvobScolsSrangeYPkey, "YvobScolsSrangeYPkey");
VOB_IMPORT(vob_YvobScolsSrangeYPkey_setter, "YvobScolsSrangeYPkey_setter");
VOB_IMPORT(vob_YvobScolsSrangeYrange_inQ, "YvobScolsSrangeYrange_inQ");
VOB_IMPORT(vob_YvobScolsSrangeYrange_lim, "YvobScolsSrangeYrange_lim");
VOB_IMPORT(vob_YvobScolsSrangeYrange_nxt, "YvobScolsSrangeYrange_nxt");
#define VOB_UNTOUCHED(variable) (vob_##variable[0] == vob_##variable[VOB_GUARD_UNTOUCHED])
#define VOB_IS_ENUM(e, variable) (!TAGBITS(e) && RAWELT(e, 0) == vob_##variable[VOB_CLASS_BUILT])
#define VOB_PROP(variable, x) vob_read_slot(vob_##variable[0], x)
#define VOB_LARGEST_FIXNUM YPib(0x1fffffff)
/* The rest of the list, if `e` is such an enumerator and that is a pair; else PNUL. */
VOB_INLINE P vob_list_enum_rest(P e) {
  P rest;
  if (!VOB_IS_ENUM(e, YvobScolsSlstYLlst_enumG)) return PNUL;
  rest = VOB_PROP(YvobScolsSlstYPdat, e);
  return rest && VOB_IS_PLAIN_LIST(rest) ? rest : PNUL;
}
/* The vector of a vector's enumerator, which must be a plain one of fixnum length. */
VOB_INLINE P vob_flat_enum_vector(P e) {
  P v, n;
  if (!VOB_IS_ENUM(e, YvobScolsSflatYLflat_enumG)) return PNUL;
  v = VOB_PROP(YvobScolsSflatYPdat, e);
  if (!v || TAGBITS(v) || RAWELT(v, 0) != vob_YvobScolsSvecYLvecG[VOB_CLASS_BUILT]) return PNUL;
  n = VOB_PROP(YvobScolsSvecYvec_len, v);
  return n && TAGBITS(n) == VOB_FIXNUM_TAG ? v : PNUL;
}
/* The key of an enumerator, if it is a fixnum that can count one on; else PNUL. */
VOB_INLINE P vob_countable_key(P key) {
  return key && TAGBITS(key) == VOB_FIXNUM_TAG && key != VOB_LARGEST_FIXNUM ? key : PNUL;
}
/* The range of a range's enumerator whose value is a fixnum, or PNUL. */
VOB_INLINE P vob_range_enum_range(P e) {
  P value;
  if (!VOB_IS_ENUM(e, YvobScolsSrangeYLrange_enumG)) return PNUL;
  value = VOB_PROP(YvobScolsSrangeYPval, e);
  return value && TAGBITS(value) == VOB_FIXNUM_TAG ? VOB_PROP(YvobScolsSrangeYPdat, e) : PNUL;
}

/* The steps over a vector or a range are made once in each file that takes them, out of line, and
 * answer PNUL where the method must be called. The functions that call them are the file's own. */
#define VOB_STEP_APART static __attribute__((noinline, unused)) P
#define VOB_STEP_INLINE static __inline__ __attribute__((always_inline, unused))

/* A list's enumerator has ended at the empty list; a vector's at its length; a range's that counts
 * below a fixnum limit when the value has reached it. */
VOB_STEP_APART vob_other_is_done(P e) {
  {
    const P v = vob_flat_enum_vector(e);
    const P key = v && VOB_INTACT(YvobScolsScolYlen) ? VOB_PROP(YvobScolsSflatYPkey, e) : PNUL;
    if (key && TAGBITS(key) == VOB_FIXNUM_TAG)
      return vob_truth(key >= VOB_PROP(YvobScolsSvecYvec_len, v));
  }
  {
    const P range = vob_range_enum_range(e);
    const P test = range ? VOB_PROP(YvobScolsSrangeYrange_inQ, range) : PNUL;
    const P limit = test ? VOB_PROP(YvobScolsSrangeYrange_lim, range) : PNUL;
    if (limit && test == vob_YvobSmagYL[VOB_BUILT] && TAGBITS(limit) == VOB_FIXNUM_TAG &&
        VOB_INTACT(YvobSmagYL))
      return vob_truth(VOB_PROP(YvobScolsSrangeYPval, e) >= limit);
  }
  return PNUL;
}
VOB_STEP_INLINE P vob_open_is_done(REGS* regs, int check, P f, P e) {
  if (VOB_VOUCHES(YvobScolsScolYfinQ, f)) {
    const P rest = vob_list_enum_rest(e);
    const P done = rest ? vob_truth(rest == Ynil) : vob_other_is_done(e);
    if (VOB_LIKELY(done)) return done;
  }
  return vob_call1_apart(regs, check, f, e);
}

/* A vector's element is read from its store while the key is within its length. */
VOB_STEP_APART vob_other_element(P e) {
  const P v = vob_flat_enum_vector(e);
  const P key = v && VOB_INTACT(YvobScolsSvecYvec_len) && VOB_INTACT(YvobScolsSvecYvec_dat) &&
                        VOB_INTACT(YvobScolsScolYlow_elt)
                    ? VOB_PROP(YvobScolsSflatYPkey, e)
                    : PNUL;
  const P store = key ? VOB_PROP(YvobScolsSvecYvec_dat, v) : PNUL;
  const P length = store ? VOB_PROP(YvobScolsSvecYvec_len, v) : PNUL;
  if (store && TAGBITS(key) == VOB_FIXNUM_TAG && !TAGBITS(store) &&
      RAWELT(store, 0) == VOB_BOOT_CLASS(VOB_REP) &&
      YPiu(length) <= RAWELT(store, VOB_BLOCK_LENGTH) && key >= YPib(0) && key < length)
    return RAWELT(store, VOB_BLOCK_DATA + YPiu(key));
  return VOB_IS_ENUM(e, YvobScolsSrangeYLrange_enumG) ? VOB_PROP(YvobScolsSrangeYPval, e) : PNUL;
}
VOB_STEP_INLINE P vob_open_element(REGS* regs, int check, P f, P e) {
  if (VOB_VOUCHES(YvobScolsScolYnow, f)) {
    const P rest = vob_list_enum_rest(e);
    const P x = !rest                                                ? vob_other_element(e)
                : rest != Ynil && RAWELT(rest, 1) != (P)vob_nul_prop ? RAWELT(rest, 1)
                                                                     : PNUL;
    if (VOB_LIKELY(x)) return x;
  }
  return vob_call1_apart(regs, check, f, e);
}

/* Each step counts the key on, and moves a list's enumerator to the tail, a range's to the value
 * plus one where its step is `1+`. */
VOB_STEP_APART vob_other_advance(P e) {
  if (VOB_IS_ENUM(e, YvobScolsSflatYLflat_enumG)) {
    const P key = VOB_UNTOUCHED(YvobScolsSflatYPkey_setter)
                      ? vob_countable_key(VOB_PROP(YvobScolsSflatYPkey, e))
                      : PNUL;
    const P key_word = key ? vob_slot_word(vob_YvobScolsSflatYPkey[0], e, VOB_GEN_SLOT_TABLE) : 0;
    if (!key_word) return PNUL;
    RAWELT(e, key_word) = key + 4;
    return e;
  }
  if (VOB_UNTOUCHED(YvobScolsSrangeYPval_setter) && VOB_UNTOUCHED(YvobScolsSrangeYPkey_setter) &&
      VOB_UNTOUCHED(YvobSmathY1A)) {
    const P range = vob_range_enum_range(e);
    const P step = range ? VOB_PROP(YvobScolsSrangeYrange_nxt, range) : PNUL;
    const P value = step == vob_YvobSmathY1A[VOB_BUILT] ? VOB_PROP(YvobScolsSrangeYPval, e) : PNUL;
    const P key = value && value != VOB_LARGEST_FIXNUM
                      ? vob_countable_key(VOB_PROP(YvobScolsSrangeYPkey, e))
                      : PNUL;
    const P key_word = key ? vob_slot_word(vob_YvobScolsSrangeYPkey[0], e, VOB_GEN_SLOT_TABLE) : 0;
    const P value_word = vob_slot_word(vob_YvobScolsSrangeYPval[0], e, VOB_GEN_SLOT_TABLE);
    if (key_word && value_word) {
      RAWELT(e, value_word) = value + 4;
      RAWELT(e, key_word) = key + 4;
      return e;
    }
  }
  return PNUL;
}
VOB_STEP_INLINE P vob_open_advance(REGS* regs, int check, P f, P e) {
  if (VOB_VOUCHES(YvobScolsScolYnxt, f)) {
    const P rest =
        VOB_UNTOUCHED(YvobScolsSlstYPdat_setter) && VOB_UNTOUCHED(YvobScolsSlstYPkey_setter)
            ? vob_list_enum_rest(e)
            : PNUL;
    if (rest) {
      const P key = vob_countable_key(VOB_PROP(YvobScolsSlstYPkey, e));
      const P key_word = key ? vob_slot_word(vob_YvobScolsSlstYPkey[0], e, VOB_GEN_SLOT_TABLE) : 0;
      const P rest_word = vob_slot_word(vob_YvobScolsSlstYPdat[0], e, VOB_GEN_SLOT_TABLE);
      if (VOB_LIKELY(key_word && rest != Ynil && RAWELT(rest, 2) != (P)vob_nul_prop)) {
        RAWELT(e, key_word) = key + 4;
        RAWELT(e, rest_word) = RAWELT(rest, 2);
        return e;
      }
    } else if (vob_other_advance(e)) {
      return e;
    }
  }
  return vob_call1_apart(regs, check, f, e);
}

/* A method's walk over a plain list, a plain vector or a range that counts, which compiled code
 * takes in place as the method would, from the state that vob/cols/seq gives it. A vector's store
 * and length are found anew at each step, and the walk ends where they could not be. */
enum { VOB_WALK_NONE, VOB_WALK_LIST, VOB_WALK_VECTOR, VOB_WALK_COUNT };
typedef struct VOB_WALK {
  P way, cursor, count, index;
} VOB_WALK;
P vob_walk_in_place(P c, P* cursor, P* count);

/* The length of a plain vector as a walk of its store sees it, or -1. */
VOB_STEP_APART vob_vector_count(P v) {
  const P length = VOB_PROP(YvobScolsSvecYvec_len, v), store = VOB_PROP(YvobScolsSvecYvec_dat, v);
  if (length && store && TAGBITS(length) == VOB_FIXNUM_TAG && !TAGBITS(store) &&
      RAWELT(store, 0) == VOB_BOOT_CLASS(VOB_REP) && VOB_INTACT(YvobScolsSvecYvec_len) &&
      VOB_INTACT(YvobScolsSvecYvec_dat) && YPiu(length) <= RAWELT(store, VOB_BLOCK_LENGTH))
    return YPiu(length);
  return -1;
}
/* Puts the present element in `x` and answers 1, or answers 0 at the end, or -1 where the rest of
 * a list is not a plain pair, whose walk the run-time takes over. */
VOB_STEP_INLINE int vob_walk_element(const VOB_WALK* w, P collection, P* x) {
  if (w->way == VOB_WALK_LIST) {
    const P rest = w->cursor;
    if (rest == Ynil) return 0;
    if (!VOB_IS_PLAIN_LIST(rest) || RAWELT(rest, 1) == (P)vob_nul_prop ||
        RAWELT(rest, 2) == (P)vob_nul_prop)
      return -1;
    *x = RAWELT(rest, 1);
    return 1;
  }
  if (w->index >= w->count) return 0;
  *x = w->way == VOB_WALK_COUNT
           ? YPib(YPiu(w->cursor) + w->index)
           : RAWELT(VOB_PROP(YvobScolsSvecYvec_dat, collection), VOB_BLOCK_DATA + w->index);
  return 1;
}
VOB_STEP_INLINE void vob_walk_on(REGS* regs, VOB_WALK* w, P collection) {
  VOB_SAFE_POINT(regs);
  ++w->index;
  if (w->way == VOB_WALK_LIST)
    w->cursor = RAWELT(w->cursor, 2);
  else if (w->way == VOB_WALK_VECTOR)
    w->count = vob_vector_count(collection);
}

/* `(fold combine init c)` runs the loop of the method for any collection in a frame like its own.
 */
P vob_fold_applies(P fold, P combine, P init, P c, P* cursor, P* count);
P vob_fold_onward(P combine, P rest, P result);
VOB_STEP_INLINE P vob_walk_fold(REGS* regs, int check, P fold, P combine, P init, P c,
                                VOB_CODE combine_code, int stacked) {
  P* const base = regs->sp;
  P* const caller_fp = regs->fp;
  VOB_WALK walk = {0, 0, 0, 0};
  P result = init, resumed, x;
  VOB_CODE entry;
  int present;
  walk.way = vob_fold_applies(fold, combine, init, c, &walk.cursor, &walk.count);
  if (!walk.way)
    return vob_call3_apart(regs, check, fold, vob_lasting_closure(stacked, combine), init, c);
  entry = VOB_ENTRY(combine, 2, combine_code);
  base[0] = c, base[1] = init, base[2] = combine;
  resumed = vob_link_frame(regs, base, 3, vob_fold_on_collections[0]);
  while (!resumed && (present = vob_walk_element(&walk, c, &x)) != 0) {
    P* const call = regs->sp;
    if (present < 0) {
      result = vob_fold_onward(combine, walk.cursor, result);
      break;
    }
    call[0] = x, call[1] = result, call[2] = 2, call[3] = combine;
    regs->sp = call + 4;
    result = VOB_ENTER(entry, combine_code, regs);
    regs->sp = call;
    vob_walk_on(regs, &walk, c);
  }
  regs->sp = base, regs->fp = caller_fp;
  return resumed ? resumed : result;
}
VOB_STEP_INLINE P vob_open_fold(REGS* regs, int check, P fold, P combine, P init, P c,
                                VOB_CODE combine_code, int stacked) {
  return vob_drop_closure(
      regs, stacked, combine,
      vob_walk_fold(regs, check, fold, combine, init, c, combine_code, stacked));
}

/* `(map f s)` and `(pick test s)` run the loop of their method for sequences in a frame like its
 * own, and build the plain list of what it keeps, of which vob/cols/seq makes a sequence like `s`
 * unless that is such a list. */
P vob_map_applies(P map, P f, P c, P* cursor, P* count, P* result_way);
P vob_pick_applies(P pick, P test, P c, P* cursor, P* count, P* result_way);
P vob_sequence_from(P model, P way, P elements);
P vob_sequence_onward(P picks, P f, P rest, P first, P* last);
VOB_IMPORT(vob_pick_on_sequences, "vob_pick_on_sequences");
VOB_STEP_INLINE P vob_walk_sequence(REGS* regs, int check, int picks, P callee, P f, P c,
                                    VOB_CODE code, int stacked) {
  P* const base = regs->sp;
  P* const caller_fp = regs->fp;
  VOB_WALK walk = {0, 0, 0, 0};
  P first = Ynil, *last = 0, result_way = 0, resumed, x;
  VOB_CODE entry;
  int present;
  walk.way = picks ? vob_pick_applies(callee, f, c, &walk.cursor, &walk.count, &result_way)
                   : vob_map_applies(callee, f, c, &walk.cursor, &walk.count, &result_way);
  if (!walk.way) return vob_call2_apart(regs, check, callee, vob_lasting_closure(stacked, f), c);
  entry = VOB_ENTRY(f, 1, code);
  base[0] = c, base[1] = f;
  resumed =
      vob_link_frame(regs, base, 2, picks ? vob_pick_on_sequences[0] : vob_map_on_sequences[0]);
  while (!resumed && (present = vob_walk_element(&walk, c, &x)) != 0) {
    P* const call = regs->sp;
    P y;
    if (present < 0) {
      first = vob_sequence_onward(picks, f, walk.cursor, first, last);
      break;
    }
    call[0] = x, call[1] = 1, call[2] = f;
    regs->sp = call + 3;
    y = VOB_ENTER(entry, code, regs);
    regs->sp = call;
    if (!picks || y != YPfalse) {
      P* const pair = vob_allocate(regs, 3);
      pair[0] = VOB_BOOT_CLASS(VOB_LST), pair[1] = picks ? x : y, pair[2] = Ynil;
      *(last ? last : &first) = (P)pair;
      last = pair + 2;
    }
    vob_walk_on(regs, &walk, c);
  }
  if (!resumed && result_way) first = vob_sequence_from(c, result_way, first);
  regs->sp = base, regs->fp = caller_fp;
  return resumed ? resumed : first;
}
VOB_STEP_INLINE P vob_open_sequence_walk(REGS* regs, int check, int picks, P callee, P f, P c,
                                         VOB_CODE code, int stacked) {
  return vob_drop_closure(regs, stacked, f,
                          vob_walk_sequence(regs, check, picks, callee, f, c, code, stacked));
}

/* `(do f c)`, `(any? test c)`, `(all? test c)` and `(find-or test c default)` run the loop of
 * their method for any collection in a frame like its own: `do` answers #f, `any?` #t at the first
 * element that passes, `all?` #f at the first that does not, and `find-or` the key of the first
 * that passes, which is the walk's index, or the default. Only `find-or` takes the default. */
enum { VOB_EACH_DO, VOB_EACH_ANY, VOB_EACH_ALL, VOB_EACH_FIND };
P vob_each_applies(P kind, P callee, P f, P c, P otherwise, P* cursor, P* count);
P vob_each_onward(P kind, P f, P rest, P index, P otherwise);
VOB_IMPORT(vob_do_on_collections, "vob_do_on_collections");
VOB_IMPORT(vob_any_on_collections, "vob_any_on_collections");
VOB_IMPORT(vob_all_on_collections, "vob_all_on_collections");
VOB_IMPORT(vob_find_on_collections, "vob_find_on_collections");
VOB_STEP_INLINE P vob_walk_each(REGS* regs, int check, int kind, P callee, P f, P c, P otherwise,
                                VOB_CODE code, int stacked) {
  P* const base = regs->sp;
  P* const caller_fp = regs->fp;
  VOB_WALK walk = {0, 0, 0, 0};
  P result = kind == VOB_EACH_ALL    ? YPtrue
             : kind == VOB_EACH_FIND ? otherwise
                                     : YPfalse,
    resumed, x;
  VOB_CODE entry;
  int present;
  walk.way = vob_each_applies(kind, callee, f, c, otherwise, &walk.cursor, &walk.count);
  if (!walk.way)
    return kind == VOB_EACH_FIND
               ? vob_call3_apart(regs, check, callee, vob_lasting_closure(stacked, f), c, otherwise)
               : vob_call2_apart(regs, check, callee, vob_lasting_closure(stacked, f), c);
  entry = VOB_ENTRY(f, 1, code);
  if (kind == VOB_EACH_FIND) {
    base[0] = otherwise, base[1] = c, base[2] = f;
    resumed = vob_link_frame(regs, base, 3, vob_find_on_collections[0]);
  } else {
    base[0] = c, base[1] = f;
    resumed = vob_link_frame(regs, base, 2,
                             kind == VOB_EACH_DO    ? vob_do_on_collections[0]
                             : kind == VOB_EACH_ANY ? vob_any_on_collections[0]
                                                    : vob_all_on_collections[0]);
  }
  while (!resumed && (present = vob_walk_element(&walk, c, &x)) != 0) {
    P* const call = regs->sp;
    P y;
    if (present < 0) {
      result = vob_each_onward(kind, f, walk.cursor, walk.index, otherwise);
      break;
    }
    call[0] = x, call[1] = 1, call[2] = f;
    regs->sp = call + 3;
    y = VOB_ENTER(entry, code, regs);
    regs->sp = call;
    if (kind != VOB_EACH_DO && (y != YPfalse) == (kind != VOB_EACH_ALL)) {
      result = kind == VOB_EACH_FIND ? YPib(walk.index) : kind == VOB_EACH_ANY ? YPtrue : YPfalse;
      break;
    }
    vob_walk_on(regs, &walk, c);
  }
  regs->sp = base, regs->fp = caller_fp;
  return resumed ? resumed : result;
}

/* `sup` first makes sure that there is a next method: a list that is not empty. Those that the
 * dispatcher gave are a list. */
VOB_IMPORT(vob_YvobSmacrosYOchecked_next_methods, "YvobSmacrosYOchecked_next_methods");
#define VOB_HAS_NEXT(f, methods, dispatched)                                 \
  (VOB_VOUCHES(YvobSmacrosYOchecked_next_methods, f) && (methods) != Ynil && \
   ((methods) == (dispatched) || VOB_IS_PLAIN_LIST(methods)))
VOB_INLINE P vob_open_next_of3(REGS* regs, int check, P f, P met, P methods, P a, P dispatched) {
  if (VOB_LIKELY(VOB_HAS_NEXT(f, methods, dispatched))) return methods;
  return vob_call3_apart(regs, check, f, met, methods, a);
}
VOB_INLINE P vob_open_next_of4(REGS* regs, int check, P f, P met, P methods, P a, P b,
                               P dispatched) {
  if (VOB_LIKELY(VOB_HAS_NEXT(f, methods, dispatched))) return methods;
  return vob_call4_apart(regs, check, f, met, methods, a, b);
}
VOB_INLINE P vob_open_next_of5(REGS* regs, int check, P f, P met, P methods, P a, P b, P c,
                               P dispatched) {
  if (VOB_LIKELY(VOB_HAS_NEXT(f, methods, dispatched))) return methods;
  return vob_call5_apart(regs, check, f, met, methods, a, b, c);
}
#define vob_open_next3(regs, check, f, met, methods, a) \
  vob_open_next_of3(regs, check, f, met, methods, a, vob_dispatched)
#define vob_open_next4(regs, check, f, met, methods, a, b) \
  vob_open_next_of4(regs, check, f, met, methods, a, b, vob_dispatched)
#define vob_open_next5(regs, check, f, met, methods, a, b, c) \
  vob_open_next_of5(regs, check, f, met, methods, a, b, c, vob_dispatched)

/* `napp` of a function, its next methods, some arguments and the empty list is a checked call of
 * the function on those arguments, with the next methods in the register block: `sup` enters the
 * next method so. Anything but a plain function goes to `napp`, which signals. The call needs no
 * check if it passes on the running method's own arguments to its first next method, when the
 * dispatcher has vouched for those. The rest of the list, which that method is given as its own
 * next methods and takes as a list without a test, must be one. */
VOB_IMPORT(vob_YvobSmacrosYnapp, "YvobSmacrosYnapp");
#define VOB_IS_PLAIN_METHOD(g) \
  (!TAGBITS(g) &&              \
   (unsigned long)(RAWELT(g, 0) - VOB_BOOT_CLASS(VOB_MET)) <= sizeof vob_boot_classes[0])
#define VOB_SPREADS_NOTHING(f, g, last)                                                   \
  ((last) == Ynil && VOB_VOUCHES(YvobSmacrosYnapp, f) && VOB_INTACT(YvobScolsScolYlen) && \
   VOB_IS_PLAIN_METHOD(g))
#define VOB_FIRST_NEXT(g, nexts, count)                                        \
  (vob_dispatched == vob_next_methods && (g) == RAWELT(vob_next_methods, 1) && \
   (nexts) == RAWELT(vob_next_methods, 2) && vob_fp[-2] == (count) &&          \
   ((nexts) == Ynil || VOB_IS_PLAIN_LIST(nexts)))
#define vob_open_spread3(regs, check, f, g, nexts, last) \
  (!VOB_LIKELY(VOB_SPREADS_NOTHING(f, g, last))          \
       ? vob_call3_apart(regs, check, f, g, nexts, last) \
       : vob_spread0(regs, !VOB_FIRST_NEXT(g, nexts, 0), g, nexts))
#define vob_open_spread4(regs, check, f, g, nexts, a, last) \
  (!VOB_LIKELY(VOB_SPREADS_NOTHING(f, g, last))             \
       ? vob_call4_apart(regs, check, f, g, nexts, a, last) \
       : vob_spread1(regs, !(VOB_FIRST_NEXT(g, nexts, 1) && (a) == vob_fp[-3]), g, nexts, a))
#define vob_open_spread5(regs, check, f, g, nexts, a, b, last)                                    \
  (!VOB_LIKELY(VOB_SPREADS_NOTHING(f, g, last))                                                   \
       ? vob_call5_apart(regs, check, f, g, nexts, a, b, last)                                    \
       : vob_spread2(regs,                                                                        \
                     !(VOB_FIRST_NEXT(g, nexts, 2) && (a) == vob_fp[-3] && (b) == vob_fp[-4]), g, \
                     nexts, a, b))
VOB_INLINE P vob_spread0(REGS* regs, int check, P g, P nexts) {
  regs->next_methods = nexts;
  regs->dispatched = check ? 0 : nexts;
  return vob_call0(regs, check, g);
}
VOB_INLINE P vob_spread1(REGS* regs, int check, P g, P nexts, P a) {
  regs->next_methods = nexts;
  regs->dispatched = check ? 0 : nexts;
  return vob_call1(regs, check, g, a);
}
VOB_INLINE P vob_spread2(REGS* regs, int check, P g, P nexts, P a, P b) {
  regs->next_methods = nexts;
  regs->dispatched = check ? 0 : nexts;
  return vob_call2(regs, check, g, a, b);
}

/* The call that `sup` and `app-sup` expand into, `napp` of the `head` and `tail` of a list of next
 * methods and then the arguments, when each is the system's own function. The compiler writes it
 * as one step where the arguments are locals or constants. If the list is the one that the
 * dispatcher gave the running method on entering it, and none of those functions has been
 * changed for built-in values, the first next method is entered at once, as the operators above
 * would enter it after their tests; else the three are called in turn. The functions are tested
 * together, by the answer of the run-time's guard of them and the count of changes in which it
 * was worked out; it is asked again where that is out of date. */
extern unsigned long vob_next_method_calls[] __asm__("vob_next_method_calls");
extern unsigned long vob_guard_epoch[] __asm__("vob_guard_epoch");
int vob_next_method_calls_hold(void);
#define VOB_NEXT_METHOD_CALLS_HOLD                                      \
  (__atomic_load_n(vob_next_method_calls, __ATOMIC_RELAXED) ==          \
       (__atomic_load_n(vob_guard_epoch, __ATOMIC_RELAXED) << 1 | 1) || \
   vob_next_method_calls_hold())
#define VOB_PASSES_ON(methods, last)                                                 \
  ((methods) == vob_dispatched && vob_dispatched == vob_next_methods && (methods) && \
   (methods) != Ynil && (last) == Ynil && VOB_NEXT_METHOD_CALLS_HOLD &&              \
   VOB_IS_PLAIN_METHOD(RAWELT(methods, 1)) &&                                        \
   (RAWELT(methods, 2) == Ynil || VOB_IS_PLAIN_LIST(RAWELT(methods, 2))))
#define VOB_PASS_APART(methods, call, ...)                                             \
  ({                                                                                   \
    const P vob_first = vob_call1_apart(regs, 1, vob_Yhead[VOB_BUILT], methods);       \
    const P vob_later = vob_call1_apart(regs, 1, vob_Ytail[VOB_BUILT], methods);       \
    call(regs, 1, vob_YvobSmacrosYnapp[VOB_BUILT], vob_first, vob_later, __VA_ARGS__); \
  })
#define SUP0(methods, last)                                                         \
  (VOB_LIKELY(VOB_PASSES_ON(methods, last))                                         \
       ? vob_spread0(regs, vob_fp[-2] != 0, RAWELT(methods, 1), RAWELT(methods, 2)) \
       : VOB_PASS_APART(methods, vob_call3_apart, last))
#define SUP1(methods, a, last)                                                          \
  (VOB_LIKELY(VOB_PASSES_ON(methods, last))                                             \
       ? vob_spread1(regs, !(vob_fp[-2] == 1 && (a) == vob_fp[-3]), RAWELT(methods, 1), \
                     RAWELT(methods, 2), a)                                             \
       : VOB_PASS_APART(methods, vob_call4_apart, a, last))
#define SUP2(methods, a, b, last)                                                        \
  (VOB_LIKELY(VOB_PASSES_ON(methods, last))                                              \
       ? vob_spread2(regs, !(vob_fp[-2] == 2 && (a) == vob_fp[-3] && (b) == vob_fp[-4]), \
                     RAWELT(methods, 1), RAWELT(methods, 2), a, b)                       \
       : VOB_PASS_APART(methods, vob_call5_apart, a, b, last))

#endif /* __cplusplus */

#endif
