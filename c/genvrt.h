/* The macros that generated C is written in, beyond the frames of vrt.h. That header includes this
 * one for C alone. Variables are defined here as an application has them, and again by dlvrt.h for
 * code that is loaded into a running system. */
#ifndef VOB_GENVRT_H
#define VOB_GENVRT_H

#define INLINE __inline__
/* The value of a node that has no register. */
#define T_1 YPfalse
#ifndef NULL
#define NULL ((void*)0)
#endif

/* What `%fun-reg` and `%next-methods` find outside every method. */
static const P vob_self VOB_UNUSED = YPfalse, vob_next_methods VOB_UNUSED = YPfalse,
                        vob_dispatched VOB_UNUSED = 0;
static P* const vob_fp VOB_UNUSED = 0;
static P *const vob_caller_fp VOB_UNUSED = 0, *const vob_return_sp VOB_UNUSED = 0;

/* ---- Variables ----
 *
 * A C name is only ever pasted or quoted, since some (Ynil, YPtrue) are macros too. */

/* Signals the error, and answers what a handler resumes it with. */
P vob_unbound_variable(const char* name) __attribute__((cold));

#define VOB_IMPORT(storage, label) extern P storage[] __asm__(label)
#define VOB_DECLARE(storage, label, name) \
  VOB_IMPORT(storage, label);             \
  static const char name_of_##storage[] VOB_UNUSED = name
#define VOB_READ(storage) (storage[0] ?: vob_unbound_variable(name_of_##storage))

#define RTVEXT(variable, module, name) VOB_DECLARE(vob_##variable, #variable, name)
#define RTVDEF(variable, module, name) VOB_DECLARE(vob_##variable, #variable, name)
#define RTVREF(variable) VOB_READ(vob_##variable)
/* A variable of the system that had a value when the code was written, which it keeps: no
 * assignment stores none. */
#define RTVVAL(variable) (vob_##variable[0])
/* Assigns a variable of the system, which the fast paths' guards may rely on. */
P vob_write_runtime_variable(P* variable, P value);
#define RTVSET(variable, value) vob_write_runtime_variable(vob_##variable, value)
#define RTVVARREF_OR(variable, otherwise) (vob_##variable[0] ?: (otherwise))
/* The function that a native variable was built with, whatever a program assigned to it. */
#define RTVOWN(variable) (vob_##variable[VOB_BUILT])
/* The class that a native class variable was made with. */
#define RTVOWNCLASS(variable) (vob_##variable[VOB_CLASS_BUILT])

#define EXT(variable, module, name) VOB_DECLARE(vob_##variable, #variable, name)
#define DEF(variable, module, name) \
  P variable;                       \
  VOB_DECLARE(vob_##variable, #variable, name)
#define VARREF(variable) VOB_READ(vob_##variable)
#define VARSET(variable, value) (vob_##variable[0] = (value))
#define VARREF_OR(variable, otherwise) (vob_##variable[0] ?: (otherwise))

/* A dynamic variable holds an index, which is negative until its definition has run. */
VOB_INLINE P vob_set_dynamic(P index, P value, const char* name) {
  return index < 0 ? vob_unbound_variable(name) : (tregs->dyn_values[index] = value);
}
VOB_INLINE P vob_define_dynamic(P* variable, P value) {
  return DYNFAB(variable) < 0 ? value : (tregs->dyn_values[*variable] = value);
}
#define VOB_DYNAMIC_OR(storage, otherwise) \
  (storage[0] < 0 ? (otherwise) : tregs->dyn_values[storage[0]])

#define DYNEXT(variable, module, name) VOB_DECLARE(vob_##variable, #variable, name)
#define DYNDEF(variable, module, name) \
  P variable = -1;                     \
  VOB_DECLARE(vob_##variable, #variable, name)
#define DYNREF(variable) \
  VOB_DYNAMIC_OR(vob_##variable, vob_unbound_variable(name_of_vob_##variable))
#define DYNSET(variable, value) vob_set_dynamic(vob_##variable[0], value, name_of_vob_##variable)
#define DYNDEFSET(variable, value) vob_define_dynamic(vob_##variable, value)
#define DYNVARREF_OR(variable, otherwise) VOB_DYNAMIC_OR(vob_##variable, otherwise)

#define DEFLIT(literal) static P literal
#define LITREF(literal) (literal)

/* The functions that generated code calls of its own accord, as the system built them. */
VOB_IMPORT(vob_Ytup, "Ytup");
VOB_IMPORT(vob_YPwith_monitor, "YPwith_monitor");
VOB_IMPORT(vob_YvobScolsSvecYvec, "YvobScolsSvecYvec");
#define VOB_OWN(variable) (vob_##variable[VOB_BUILT])

/* A `try` compiled in place, as `%with-monitor` with the body in the code around it. The code reads
 *
 *   if (!(value = vob_open_handler(regs, &entry, type, info, test, handler))) {
 *     if (!vob_setjmp(entry.landing.jump)) { ...; entry.landing.value = body's value; }
 *     value = vob_close_handler(regs, &entry);
 *   }
 *
 * Opening checks the arguments and installs the handler; it answers PNUL, or else the value with
 * which a handler resumed an error of the call, when no handler stands. vob/conditions defines
 * them. */
P vob_open_handler(REGS* regs, CLEANUP_ENTRY* entry, P type, P info, P test, P handler);
P vob_close_handler(REGS* regs, CLEANUP_ENTRY* entry);

/* ---- Functions and closures ---- */

/* A function of the file that is not a method's code. A file built in parts shares its functions
 * and data between the parts, and `VOB_IN_PART(k)` tells whether the part at hand builds the code
 * that the file gives to part k: see dllentry.c. */
#define LOCFUN static
#define VOB_IN_PART(k) 1

#define FUNCODEREF(name) name##_code
/* Inline, so that it may be opened where the file calls it by name (opvrt.h). */
#define LOCCODEDEF(name) static INLINE P name##_code(REGS* regs)
#define LOCFOR(name) \
  LOCCODEDEF(name);  \
  static P name
/* The same for a function whose object is a module's variable. */
#define FUNCODEDEF(name) static P name##_code(REGS* regs)
#define FUNFOR(name) static P name##_code(REGS* regs)

/* For a rest parameter that may outlive its frame. */
#define COPY_NARGS(variable, i) \
  ((variable) = vob_copy_arguments(vob_fp - 3 - (i), vob_fp[-2] - (i)))

#define check_type(value, type) YPcheck_type(tregs, value, type)
#define SAFE_POINT() VOB_SAFE_POINT(regs)

VOB_INLINE P vob_fill_closure(P closure, int count, const P* values) {
  __builtin_memcpy(VOB_ENV_VALUES(closure), values, count * sizeof(P));
  return closure;
}
VOB_INLINE P vob_make_shell(int on_stack, P model, int count) {
  P* const block = tregs->sp;
  if (!on_stack) return vob_make_closure(tregs, model, count);
  tregs->sp = block + VOB_MET_WORDS + 1 + count;
  return vob_place_closure(block, model, count);
}

#define FUNSHELL(on_stack, model, count) vob_make_shell(on_stack, model, count)
/* A loop whose rounds make local functions on the stack keeps the top of the stack where it starts,
 * and gives the stack back to it at each jump back: nothing made on the stack in a round outlives
 * it, so the functions of the next round take the place of those of the last. */
#define ROUND_START(regs, start) P* const start = (regs)->sp
#define ROUND_AGAIN(regs, start) ((regs)->sp = (start))
#define FUNINIT(closure, count, ...) vob_fill_closure(closure, count, (const P[]){__VA_ARGS__})
#define FUNFAB(model, count, ...) FUNINIT(FUNSHELL(0, model, count), count, __VA_ARGS__)
/* The same on the stack, for a closure that only the walk it is made for sees (opvrt.h). */
#define FUNSTACK(model, count, ...) FUNINIT(FUNSHELL(1, model, count), count, __VA_ARGS__)
/* A function like `model`, but for its signature. */
#define FUNSIG(model, sig) YPmet(VOB_CODE_OF(model), sig, RAWELT(model, VOB_FUN_INFO_WORD), YPfalse)

/* ---- Calls ----
 *
 * Operands are evaluated from left to right. The callee of a call with up to five arguments must be
 * spelled with a name first, by which opvrt.h knows an operator. */

#include "opvrt.h"

/* clang-format off */
#define VOB_CALL1(call, regs, check, f, a) \
  ({ const P vob_f = f, vob_a = a; call(regs, check, vob_f, vob_a); })
#define VOB_CALL2(call, regs, check, f, a, b) \
  ({ const P vob_f = f, vob_a = a, vob_b = b; call(regs, check, vob_f, vob_a, vob_b); })
#define VOB_CALL3(call, regs, check, f, a, b, c) \
  ({ const P vob_f = f, vob_a = a, vob_b = b, vob_c = c; \
     call(regs, check, vob_f, vob_a, vob_b, vob_c); })
#define VOB_CALL4(call, regs, check, f, a, b, c, d) \
  ({ const P vob_f = f, vob_a = a, vob_b = b, vob_c = c, vob_d = d; \
     call(regs, check, vob_f, vob_a, vob_b, vob_c, vob_d); })
#define VOB_CALL5(call, regs, check, f, a, b, c, d, e) \
  ({ const P vob_f = f, vob_a = a, vob_b = b, vob_c = c, vob_d = d, vob_e = e; \
     call(regs, check, vob_f, vob_a, vob_b, vob_c, vob_d, vob_e); })
#define VOB_CALLN(regs, check, f, ...) \
  ({ const P vob_f = f; _CALLN(regs, check, vob_f, __VA_ARGS__); })
/* clang-format on */

/* `(fold combine init (map f list))`, whose operands are evaluated in the order of the two calls.
 * The code of either function is given where the file makes it, and else is null; `stacked` says
 * which of them the file made on the stack. */
#define FOLDMAP(check, fold, combine, init, map_check, map, f, list, combine_code, f_code,        \
                stacked)                                                                          \
  ({                                                                                              \
    const P vob_fold = fold, vob_combine = combine, vob_init = init, vob_map = map, vob_f = f,    \
            vob_list = list;                                                                      \
    vob_open_fold_of_map(regs, check, vob_fold, vob_combine, vob_init, map_check, vob_map, vob_f, \
                         vob_list, combine_code, f_code, stacked);                                \
  })

/* The walks of the system's generics that run their methods' loops in place, given the code of
 * the function where the file makes it, else null, and whether the file made it on the stack. */
#define FOLD(check, fold, combine, init, c, code, stacked)                             \
  ({                                                                                   \
    const P vob_fold = fold, vob_combine = combine, vob_init = init, vob_c = c;        \
    vob_open_fold(regs, check, vob_fold, vob_combine, vob_init, vob_c, code, stacked); \
  })

#define MAP(check, map, f, c, code, stacked)                                      \
  ({                                                                              \
    const P vob_map = map, vob_f = f, vob_c = c;                                  \
    vob_open_sequence_walk(regs, check, 0, vob_map, vob_f, vob_c, code, stacked); \
  })
#define PICK(check, pick, test, c, code, stacked)                                     \
  ({                                                                                  \
    const P vob_pick = pick, vob_test = test, vob_c = c;                              \
    vob_open_sequence_walk(regs, check, 1, vob_pick, vob_test, vob_c, code, stacked); \
  })

#define VOB_EACH(kind, check, callee, f, c, otherwise, code, stacked)                              \
  ({                                                                                               \
    const P vob_callee = callee, vob_f = f, vob_c = c, vob_otherwise = otherwise;                  \
    vob_drop_closure(                                                                              \
        regs, stacked, vob_f,                                                                      \
        vob_walk_each(regs, check, kind, vob_callee, vob_f, vob_c, vob_otherwise, code, stacked)); \
  })
#define VOB_EACH2(kind, check, callee, f, c, code, stacked) \
  VOB_EACH(kind, check, callee, f, c, YPfalse, code, stacked)
#define DO(...) VOB_EACH2(VOB_EACH_DO, __VA_ARGS__)
#define ANY(...) VOB_EACH2(VOB_EACH_ANY, __VA_ARGS__)
#define ALL(...) VOB_EACH2(VOB_EACH_ALL, __VA_ARGS__)
#define FIND(...) VOB_EACH(VOB_EACH_FIND, __VA_ARGS__)

#define CALL0(...) vob_call0(regs, __VA_ARGS__)
#define CALL1(check, f, a) VOB_CALL1(VOB_CALLER(1, VOB_CALLEE_##f), regs, check, f, a)
#define CALL2(check, f, a, b) VOB_CALL2(VOB_CALLER(2, VOB_CALLEE_##f), regs, check, f, a, b)
#define CALL3(check, f, ...) VOB_CALL3(VOB_CALLER(3, VOB_CALLEE_##f), regs, check, f, __VA_ARGS__)
#define CALL4(check, f, ...) VOB_CALL4(VOB_CALLER(4, VOB_CALLEE_##f), regs, check, f, __VA_ARGS__)
#define CALL5(check, f, ...) VOB_CALL5(VOB_CALLER(5, VOB_CALLEE_##f), regs, check, f, __VA_ARGS__)
#define CALLN(...) VOB_CALLN(regs, __VA_ARGS__)

/* A checked call of a variable's function at a site that remembers the method that a generic's
 * memo gave it, unless the variable's operator is opened. */
#define GCALL1(check, f, a) VOB_CALL1(VOB_CALLER_AT_SITE(1, VOB_CALLEE_##f), regs, check, f, a)
#define GCALL2(check, f, a, b) \
  VOB_CALL2(VOB_CALLER_AT_SITE(2, VOB_CALLEE_##f), regs, check, f, a, b)
#define GCALL3(check, f, ...) \
  VOB_CALL3(VOB_CALLER_AT_SITE(3, VOB_CALLEE_##f), regs, check, f, __VA_ARGS__)
#define GCALL4(check, f, ...) \
  VOB_CALL4(VOB_CALLER_AT_SITE(4, VOB_CALLEE_##f), regs, check, f, __VA_ARGS__)
#define GCALL5(check, f, ...) \
  VOB_CALL5(VOB_CALLER_AT_SITE(5, VOB_CALLEE_##f), regs, check, f, __VA_ARGS__)

/* A loop that calls the system's operators, in a method whose calls are expanded in place, is
 * written twice. The first copy runs while the guards of all those operators' variables hold,
 * which the loop tests together before it enters that copy: its calls of them test only their
 * operands. Where such a test fails, or the safe point would trap, it goes to the same place in
 * the second copy, which is the loop as it would be written alone and makes every call with its
 * guard. Any other call of the first copy, or a handler that a read or the call signals, may add a
 * method or assign a variable: so the first copy compares the count of such changes after each,
 * and goes on after the same call in the second copy if it has moved. That copy tests the guards
 * again where it would go round, and goes back to the first while they hold. So a change made by a
 * slow path, by the debugger at the safe point or by any call is seen before the next call that
 * rests on it. A change that another thread makes is seen at the next safe point, by the same
 * count. The loop reads
 *
 *   HOLDING();
 *   if (!(HOLD_EPOCH(), HOLDS(A) & HOLDS(B))) goto LOOP_n;
 *   FAST_n: { ... x = QCALL2(HELD_n_0, 1, HELD(RTVVAL(A), A), y, z); ...
 *             w = GCALL1(1, VARREF(f), x); HELD_CHECK(HELD_n_1); ...
 *             HELD_SAFE_POINT(HELD_n_2); goto FAST_n; }
 *   goto DONE_n;
 *   LOOP_n: { ... HELD_n_0:; x = GCALL2(1, HELD(RTVVAL(A), A), y, z); ...
 *             w = GCALL1(1, VARREF(f), x); HELD_n_1:; ...
 *             HELD_n_2:; SAFE_POINT(); if (HOLD_EPOCH(), HOLDS(A) & HOLDS(B)) goto FAST_n;
 *             goto LOOP_n; }
 *   DONE_n:;
 */
#define HOLDING() unsigned long vob_epoch_seen
#define HOLD_EPOCH() (vob_epoch_seen = __atomic_load_n(vob_guard_epoch, __ATOMIC_ACQUIRE))
#define HOLDS(variable) (vob_##variable[0] == vob_##variable[VOB_GUARD_INTACT])
#define VOB_EPOCH_MOVED (__atomic_load_n(vob_guard_epoch, __ATOMIC_RELAXED) != vob_epoch_seen)
#define HELD_CHECK(slow)                          \
  do {                                            \
    if (VOB_UNLIKELY(VOB_EPOCH_MOVED)) goto slow; \
  } while (0)
#define HELD_SAFE_POINT(slow)                                           \
  do {                                                                  \
    if (VOB_UNLIKELY(!regs->stack_limit || VOB_EPOCH_MOVED)) goto slow; \
  } while (0)

#define VOB_NAME_HELD(copy, variable) variable
/* The test that opvrt.h gives the operator of the variable for that count of arguments. */
#define VOB_QUICK_CALL(count, slow, variable, ...) \
  VOB_QUICK_CALL_NAMED(count, slow, variable, __VA_ARGS__)
#define VOB_QUICK_CALL_NAMED(count, slow, variable, ...)                                       \
  ({                                                                                           \
    P vob_quick_result;                                                                        \
    if (!VOB_LIKELY(vob_quick##count##_##variable(__VA_ARGS__, &vob_quick_result))) goto slow; \
    vob_quick_result;                                                                          \
  })
#define QCALL1(slow, check, f, a) VOB_QUICK_CALL(1, slow, VOB_NAME_##f, f, a)
#define QCALL2(slow, check, f, a, b) VOB_QUICK_CALL(2, slow, VOB_NAME_##f, f, a, b)

/* The other two families make their calls out of line. The calls of code that runs once, such as a
 * file's main functions, find the register block by themselves: expanded in place, the tests of
 * each call would only lengthen the C build. The operators are still opened. The calls of a method
 * with a great many of them open no operator: in a function of thousands of calls, what each opened
 * test saves is far less than what it costs the C compiler. The same macros spell both, given the
 * register block and the callee's row of the table in opvrt.h, or nothing to open no operator. */
P vob_call0_apart(REGS* regs, int check, P f) __asm__("vob_call0");
#define VOB_CALLER_APART(count, ...)                                                 \
  VOB_CALLER_##count(__VA_ARGS__, vob_call1_apart, vob_call2_apart, vob_call3_apart, \
                     vob_call4_apart, vob_call5_apart, )
#define VOB_CALL_APART0(regs, row, ...) vob_call0_apart(regs, __VA_ARGS__)
#define VOB_CALL_APART1(regs, row, check, f, a) \
  VOB_CALL1(VOB_CALLER_APART(1, row), regs, check, f, a)
#define VOB_CALL_APART2(regs, row, check, f, a, b) \
  VOB_CALL2(VOB_CALLER_APART(2, row), regs, check, f, a, b)
#define VOB_CALL_APART3(regs, row, check, f, ...) \
  VOB_CALL3(VOB_CALLER_APART(3, row), regs, check, f, __VA_ARGS__)
#define VOB_CALL_APART4(regs, row, check, f, ...) \
  VOB_CALL4(VOB_CALLER_APART(4, row), regs, check, f, __VA_ARGS__)
#define VOB_CALL_APART5(regs, row, check, f, ...) \
  VOB_CALL5(VOB_CALLER_APART(5, row), regs, check, f, __VA_ARGS__)
#define VOB_CALL_APARTN(regs, row, ...) VOB_CALLN(regs, __VA_ARGS__)
#define XCALL0(...) VOB_CALL_APART0(tregs, , __VA_ARGS__)
#define XCALL1(check, f, ...) VOB_CALL_APART1(tregs, VOB_CALLEE_##f, check, f, __VA_ARGS__)
#define XCALL2(check, f, ...) VOB_CALL_APART2(tregs, VOB_CALLEE_##f, check, f, __VA_ARGS__)
#define XCALL3(check, f, ...) VOB_CALL_APART3(tregs, VOB_CALLEE_##f, check, f, __VA_ARGS__)
#define XCALL4(check, f, ...) VOB_CALL_APART4(tregs, VOB_CALLEE_##f, check, f, __VA_ARGS__)
#define XCALL5(check, f, ...) VOB_CALL_APART5(tregs, VOB_CALLEE_##f, check, f, __VA_ARGS__)
#define XCALLN(...) VOB_CALL_APARTN(tregs, , __VA_ARGS__)
#define LCALL0(...) VOB_CALL_APART0(regs, , __VA_ARGS__)
#define LCALL1(...) VOB_CALL_APART1(regs, , __VA_ARGS__)
#define LCALL2(...) VOB_CALL_APART2(regs, , __VA_ARGS__)
#define LCALL3(...) VOB_CALL_APART3(regs, , __VA_ARGS__)
#define LCALL4(...) VOB_CALL_APART4(regs, , __VA_ARGS__)
#define LCALL5(...) VOB_CALL_APART5(regs, , __VA_ARGS__)
#define LCALLN(...) VOB_CALL_APARTN(regs, , __VA_ARGS__)
#define XXCALL0 XCALL0
#define XXCALL1 XCALL1
#define XXCALL2 XCALL2
#define XXCALL3 XCALL3
#define XXCALL4 XCALL4
#define XXCALL5 XCALL5
#define XXCALLN XCALLN

/* ---- Direct entries ----
 *
 * A function of the file that a variable holds, and whose signature has nothing to check, also has
 * an entry that takes its arguments as C parameters, after the base of its frame. A call through
 * the variable enters it directly while the variable holds the very function that the file made,
 * and makes an ordinary call once a program has assigned the variable. Either way the call pushes
 * the whole frame, which backtraces read. A direct call leaves the stack pointer at the frame's
 * base and passes the base on: the entry links the frame, which checks the stacks, and puts the
 * stack pointer back as it unlinks; or else it calls nothing and touches neither (vrt.h). */
#define ENTRYARG(i) (regs->sp[-3 - (i)])
#define ENTRYBASE(count) (regs->sp - (count)-2)

VOB_INLINE P* vob_put_frame(REGS* regs, P f, P count) {
  P* const base = regs->sp;
  base[count] = count;
  base[count + 1] = f;
  return base;
}
VOB_INLINE P vob_enter0(REGS* regs, P (*entry)(REGS*, P*), P model, P f) {
  if (VOB_UNLIKELY(f != model)) return vob_call0_apart(regs, 1, f);
  return entry(regs, vob_put_frame(regs, f, 0));
}
VOB_INLINE P vob_enter1(REGS* regs, P (*entry)(REGS*, P*, P), P model, P f, P a) {
  P* base;
  if (VOB_UNLIKELY(f != model)) return vob_call1_apart(regs, 1, f, a);
  base = vob_put_frame(regs, f, 1);
  base[0] = a;
  return entry(regs, base, a);
}
VOB_INLINE P vob_enter2(REGS* regs, P (*entry)(REGS*, P*, P, P), P model, P f, P a, P b) {
  P* base;
  if (VOB_UNLIKELY(f != model)) return vob_call2_apart(regs, 1, f, a, b);
  base = vob_put_frame(regs, f, 2);
  base[0] = b, base[1] = a;
  return entry(regs, base, a, b);
}
VOB_INLINE P vob_enter3(REGS* regs, P (*entry)(REGS*, P*, P, P, P), P model, P f, P a, P b, P c) {
  P* base;
  if (VOB_UNLIKELY(f != model)) return vob_call3_apart(regs, 1, f, a, b, c);
  base = vob_put_frame(regs, f, 3);
  base[0] = c, base[1] = b, base[2] = a;
  return entry(regs, base, a, b, c);
}
VOB_INLINE P vob_enter4(REGS* regs, P (*entry)(REGS*, P*, P, P, P, P), P model, P f, P a, P b, P c,
                        P d) {
  P* base;
  if (VOB_UNLIKELY(f != model)) return vob_call4_apart(regs, 1, f, a, b, c, d);
  base = vob_put_frame(regs, f, 4);
  base[0] = d, base[1] = c, base[2] = b, base[3] = a;
  return entry(regs, base, a, b, c, d);
}
VOB_INLINE P vob_enter5(REGS* regs, P (*entry)(REGS*, P*, P, P, P, P, P), P model, P f, P a, P b,
                        P c, P d, P e) {
  P* base;
  if (VOB_UNLIKELY(f != model)) return vob_call5_apart(regs, 1, f, a, b, c, d, e);
  base = vob_put_frame(regs, f, 5);
  base[0] = e, base[1] = d, base[2] = c, base[3] = b, base[4] = a;
  return entry(regs, base, a, b, c, d, e);
}

/* The place of the check flag carries the name of the function's object, after which its entry is
 * named. */
#define vob_direct1(regs, name, ...) vob_enter1(regs, name##_entry, name, __VA_ARGS__)
#define vob_direct2(regs, name, ...) vob_enter2(regs, name##_entry, name, __VA_ARGS__)
#define vob_direct3(regs, name, ...) vob_enter3(regs, name##_entry, name, __VA_ARGS__)
#define vob_direct4(regs, name, ...) vob_enter4(regs, name##_entry, name, __VA_ARGS__)
#define vob_direct5(regs, name, ...) vob_enter5(regs, name##_entry, name, __VA_ARGS__)
#define DIRECT0(name, f) vob_enter0(regs, name##_entry, name, f)
#define DIRECT1(name, f, a) VOB_CALL1(vob_direct1, regs, name, f, a)
#define DIRECT2(name, f, a, b) VOB_CALL2(vob_direct2, regs, name, f, a, b)
#define DIRECT3(name, f, ...) VOB_CALL3(vob_direct3, regs, name, f, __VA_ARGS__)
#define DIRECT4(name, f, ...) VOB_CALL4(vob_direct4, regs, name, f, __VA_ARGS__)
#define DIRECT5(name, f, ...) VOB_CALL5(vob_direct5, regs, name, f, __VA_ARGS__)

#endif
