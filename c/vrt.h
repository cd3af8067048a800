/* The run-time's interface, in plain C: what compiled code and the native modules stand on.
 *
 * A value is one machine word whose two low bits are a tag. An object is a block of words, its
 * class first. A call pushes the arguments, their count and the function on the thread's language
 * stack and enters the function's code with the thread's register block.
 *
 * Every function typed at the top level pays for compiling this file, so it includes no
 * header of the C library.
 */
#ifndef VOB_VRT_H
#define VOB_VRT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Expanded in place everywhere; c/inline.cpp also makes the one copy that is exported. */
#ifndef VOB_INLINE
#define VOB_INLINE extern __inline__ __attribute__((gnu_inline, always_inline))
#endif
#define VOB_LIKELY(test) __builtin_expect(!!(test), 1)
#define VOB_UNLIKELY(test) __builtin_expect(!!(test), 0)
#define VOB_UNUSED __attribute__((unused))

/* What compiled code shares with the system (its calls, records and layouts) changes from build to
 * build. Each library that the build makes defines this mark, and one that defines `load_module_dl`
 * but not the mark, as a library that an earlier build made, is not loaded: its code could not run
 * with the system's. The number goes up with each change that compiled code would notice. */
#define VOB_INTERFACE vob_interface_1
#define VOB_INTERFACE_NAME VOB_NAME_OF(VOB_INTERFACE)
#define VOB_NAME_OF(name) VOB_SPELLING_OF(name)
#define VOB_SPELLING_OF(name) #name

/* ---- Values ---- */

typedef long P;
typedef P PSTR;
#define PNUL ((P)0) /* no value: what a variable holds before it is assigned */

enum { VOB_OBJECT_TAG, VOB_FIXNUM_TAG, VOB_CHR_TAG, VOB_LOC_TAG };

#define TAGBITS(word) ((P)(word)&3)
#define LOCADR(word) ((P)(word) & ~(P)3)
#define RETAG(word, tag) (LOCADR(word) | (tag))
#define UNTAG(word) ((P)((unsigned long)(word) >> 2))
#define TAG(value, tag) ((P)((unsigned long)(value) << 2) | (tag))
#define RAWELT(block, i) (((P*)(block))[i])

/* The boot classes lie in static storage, in the order of their ids, so that testing for one is a
 * comparison with a constant. */
/* clang-format off */
enum {
  VOB_ANY, VOB_LOG, VOB_BOX, VOB_MAG, VOB_CHR, VOB_SRC_LOC, VOB_NUM, VOB_INT, VOB_FIXNUM,
  VOB_BIGNUM, VOB_FLO, VOB_LOC, VOB_REP, VOB_COL, VOB_COL_DOT, VOB_COL_BANG, VOB_SEQ, VOB_SEQ_DOT,
  VOB_SEQ_BANG, VOB_LST, VOB_FLAT, VOB_TUP, VOB_STR, VOB_SYM, VOB_TYPE, VOB_CLASS, VOB_SINGLETON,
  VOB_SUBCLASS, VOB_UNION, VOB_PRODUCT, VOB_PROP, VOB_GEN_CACHE, VOB_SIG, VOB_FUN_INFO, VOB_FUN,
  VOB_MET, VOB_GEN, VOB_OPTS, VOB_OPTS_TUP, VOB_BOOT_CLASS_COUNT
};
/* clang-format on */

/* The words that the fast paths read. */
enum { VOB_CLASS_ID = 11, VOB_CLASS_ROW = 12, VOB_CLASS_WORDS = 13 };
enum { VOB_FUN_CODE = 1, VOB_FUN_SIG, VOB_FUN_INFO_WORD, VOB_FUN_ENV, VOB_MET_WORDS };
enum { VOB_SIG_VAL = 4 };
/* A generic's methods and the root of its dispatch cache are its last props. It has three words
 * more than it has props, each null or a table that its dispatcher keeps. The first is a table of
 * bytes that gives, for each class id, the word of an instance that a call with that one argument
 * reads, or 0; the second gives the word that a call with a value and that instance writes. */
enum {
  VOB_GEN_METS = 4,
  VOB_GEN_CACHE_WORD,
  VOB_GEN_SLOT_TABLE,
  VOB_GEN_WRITE_TABLE,
  VOB_GEN_MEMO,
  VOB_GEN_WORDS
};
/* Strings, tuples and reps: the class, an untagged length, the contents. */
enum { VOB_BLOCK_LENGTH = 1, VOB_BLOCK_DATA };

extern P vob_boot_classes[VOB_BOOT_CLASS_COUNT][VOB_CLASS_WORDS];
extern P vob_direct_classes[4];
extern P vob_true[2], vob_false[2], vob_nil[3], vob_nul[2], vob_nul_prop[2];

#define VOB_BOOT_CLASS(id) ((P)vob_boot_classes[id])
#define YPtrue ((P)vob_true)
#define YPfalse ((P)vob_false)
#define Ynil ((P)vob_nil)

/* Fixnums wrap at 30 bits and are kept sign-extended. */
VOB_INLINE P YPib(P n) { return (int)((unsigned)n << 2 | VOB_FIXNUM_TAG); }
VOB_INLINE P YPiu(P fixnum) { return fixnum >> 2; }
VOB_INLINE P YPchr(P code) { return (int)((unsigned)code << 2 | VOB_CHR_TAG); }
VOB_INLINE P YPlb(P address) { return RETAG(address, VOB_LOC_TAG); }
VOB_INLINE P YPlu(P loc) { return LOCADR(loc); }
VOB_INLINE P YPbb(P truth) { return truth ? YPtrue : YPfalse; }
VOB_INLINE P FLOINT(float x) {
  unsigned bits;
  __builtin_memcpy(&bits, &x, sizeof bits);
  return bits;
}
#define YPint YPib
#define YPcb YPchr
#define YPfb YPflo

VOB_INLINE P vob_class_of(P x) {
  return TAGBITS(x) ? vob_direct_classes[TAGBITS(x)] : RAWELT(x, 0);
}
VOB_INLINE int vob_is_subclass(P below, P above) {
  const char* row = (const char*)&RAWELT(RAWELT(below, VOB_CLASS_ROW), VOB_BLOCK_DATA);
  return row[YPiu(RAWELT(above, VOB_CLASS_ID))];
}

/* ---- The register block ---- */

enum { VOB_FREE_LISTS = 9, VOB_AUXILIARY_WORDS = 5 };

typedef struct REGS {
  P* sp;          /* the next free word; the stack grows upwards */
  P* fp;          /* the running frame */
  P next_methods; /* nil, except on the way from a dispatcher into a method */
  /* A function entered beyond either limit stops at vob_trap. An interrupt clears the first. */
  P* volatile stack_limit;
  char* c_stack_limit;
  P* dyn_values;                  /* this thread's values of the dynamic variables */
  P* free_lists[VOB_FREE_LISTS];  /* cleared blocks, by size in pairs of words */
  struct EXIT_RECORD* exits;      /* the live exits */
  struct CLEANUP_ENTRY* cleanups; /* the pending cleanups */
  P* stack_base;
  char* c_stack_top;
  P c_stack_size;
  P overflow_level; /* how many overflows are being handled on top of each other */
  P stack_alloc;
  P current_thread;
  P auxiliary[VOB_AUXILIARY_WORDS]; /* restored by exits; reserved for a virtual machine */
  /* next_methods, if a dispatcher stored them: then they apply to the arguments it passed on.
   * Whatever else stores next_methods clears this. */
  P dispatched;
} REGS;

typedef P (*VOB_CODE)(REGS* regs);

extern __thread REGS* tregs __attribute__((tls_model("initial-exec")));
extern __thread REGS* msc_calln_regs __attribute__((tls_model("initial-exec")));

/* ---- Allocation ---- */

void* allocate_block(unsigned long bytes, int atomic);
void* allocate(unsigned long bytes);
void* allocate_atomic(unsigned long bytes);
void* allocate_on_stack(unsigned long bytes);
P* vob_allocate_slowly(REGS* regs, unsigned long words);

/* A cleared block of at least one word, except that the caller must store word 0. */
VOB_INLINE P* vob_allocate(REGS* regs, unsigned long words) {
  const unsigned long size = (words + 1) / 2;
  P* block = size < VOB_FREE_LISTS ? regs->free_lists[size] : 0;
  if (VOB_UNLIKELY(!block)) return vob_allocate_slowly(regs, words);
  regs->free_lists[size] = (P*)block[0];
  return block;
}

VOB_INLINE P YPpair(P head, P tail) {
  P* pair = vob_allocate(tregs, 3);
  pair[0] = VOB_BOOT_CLASS(VOB_LST);
  pair[1] = head;
  pair[2] = tail;
  return (P)pair;
}
VOB_INLINE P YPflo(P bits) {
  P* flo = vob_allocate(tregs, 2);
  flo[0] = VOB_BOOT_CLASS(VOB_FLO);
  flo[1] = (unsigned)bits;
  return (P)flo;
}
VOB_INLINE P BOXFAB(P value) {
  P* box = vob_allocate(tregs, 2);
  box[0] = VOB_BOOT_CLASS(VOB_BOX);
  box[1] = value;
  return (P)box;
}
#define BOXGET(box) RAWELT(box, 1)
#define BOXPUT(value, box) (RAWELT(box, 1) = (value))

/* Counts and bytes are plain C integers here; addresses are cast to P. */
P YPraw_alloc(P words);
P YPobject_of(P klass, P props);

/* An instance of the class with that many props, each `nul-prop`. A generic has room for its
 * tables beyond them. */
VOB_INLINE P vob_object_of(P klass, P props) {
  const int tables = klass == VOB_BOOT_CLASS(VOB_GEN) ? VOB_GEN_WORDS - VOB_GEN_SLOT_TABLE : 0;
  P* const object = vob_allocate(tregs, 1 + props + tables);
  P i;
  object[0] = klass;
  for (i = 1; i <= props; ++i) object[i] = (P)vob_nul_prop;
  return (P)object;
}

P YPclone(P object);
P YPPrfab(P count, P fill);
P YPPtfab(P count, P fill);
P YPPsfab(P count, P byte);
P YPsb(P c_string);
P YPsb_with_len(P bytes, P count);
P YPopts(P location, P count);
P YPPlist(P count, ...);
P YPPsym(P c_string);
P YPlit(P index);
P YPmacro(P module_name, P name, P expander);

/* ---- Floats ----
 *
 * The primitives of vob/math work on bit patterns. They compute in double precision and round once.
 */

VOB_INLINE double vob_widen(P pattern) {
  const unsigned bits = (unsigned)pattern;
  float x;
  __builtin_memcpy(&x, &bits, sizeof x);
  return x;
}
#define VOB_FLOAT1(name, result) \
  VOB_INLINE P YvobSmathYP##name(P x) { return result; }
#define VOB_FLOAT2(name, result)                     \
  VOB_INLINE P YvobSmathYP##name(P a, P b) {         \
    const double x = vob_widen(a), y = vob_widen(b); \
    return result;                                   \
  }
#define VOB_FLOAT_FUNCTION(name) VOB_FLOAT1(f##name, FLOINT(__builtin_##name(vob_widen(x))))

/* clang-format off */
VOB_FLOAT1(flo_bits, x) VOB_FLOAT1(fi2f, FLOINT(x)) VOB_FLOAT1(ft, (P)vob_widen(x))
VOB_FLOAT2(fE, x == y) VOB_FLOAT2(fL, x < y)
VOB_FLOAT2(fA, FLOINT(x + y)) VOB_FLOAT2(f_, FLOINT(x - y))
VOB_FLOAT2(fT, FLOINT(x * y)) VOB_FLOAT2(fS, FLOINT(x / y))
VOB_FLOAT2(fpow, FLOINT(__builtin_pow(x, y))) VOB_FLOAT2(fatan2, FLOINT(__builtin_atan2(x, y)))
VOB_FLOAT_FUNCTION(sqrt) VOB_FLOAT_FUNCTION(log)
VOB_FLOAT_FUNCTION(sin) VOB_FLOAT_FUNCTION(cos) VOB_FLOAT_FUNCTION(tan)
VOB_FLOAT_FUNCTION(sinh) VOB_FLOAT_FUNCTION(cosh) VOB_FLOAT_FUNCTION(tanh)
VOB_FLOAT_FUNCTION(asin) VOB_FLOAT_FUNCTION(acos) VOB_FLOAT_FUNCTION(atan)
VOB_INLINE P YPfu(P flo) { return RAWELT(flo, 1); }
/* clang-format on */

/* ---- Function objects ---- */

/* The code word is a loc, so that programs may look at it. The address of the code is above bit
 * 16; below is a bit for each small argument count with which a call has nothing to check. */
enum { VOB_PLAIN_COUNTS = 14 };
#define VOB_PLAIN_CALL(count) TAG(1L << (count), VOB_LOC_TAG)
#define VOB_CODE_OF(function) ((VOB_CODE)(RAWELT(function, VOB_FUN_CODE) >> 16))

P YPsig(P specs, P nary, P arity, P val, P unification_vars);
P YPfab_sig(P specs, P nary, P arity, P val, P unification_vars);
P YPsrc_loc(P line, P file);
P YPfun_info(P name, P names, P src_loc, P src, P count, P inlineable);
P YPmet(VOB_CODE code, P sig, P info, P env);
P YPfab_met(VOB_CODE code, P sig, P name, P names, P src_loc, P src);
P YPfab_met_inlineable(VOB_CODE code, P sig, P name, P names, P src_loc, P src);
P YPfab_gen(P sig, P name, P names, P src_loc);

/* An environment is a block of a count and that many values. It is no object, so a closure holds
 * it as a loc. */
#define VOB_ENV_VALUES(closure) ((P*)(RAWELT(closure, VOB_FUN_ENV) - VOB_LOC_TAG) + 1)

/* Makes a closure in `block`, with room for `count` values behind it. */
VOB_INLINE P vob_place_closure(P* block, P model, P count) {
  block[0] = VOB_BOOT_CLASS(VOB_MET);
  block[VOB_FUN_CODE] = RAWELT(model, VOB_FUN_CODE);
  block[VOB_FUN_SIG] = RAWELT(model, VOB_FUN_SIG);
  block[VOB_FUN_INFO_WORD] = RAWELT(model, VOB_FUN_INFO_WORD);
  block[VOB_FUN_ENV] = (P)(block + VOB_MET_WORDS) + VOB_LOC_TAG;
  block[VOB_MET_WORDS] = count;
  return (P)block;
}
VOB_INLINE P vob_make_closure(REGS* regs, P model, P count) {
  return vob_place_closure(vob_allocate(regs, VOB_MET_WORDS + 1 + count), model, count);
}

extern P envnul;
P allocate_env(int count);
P FABENV(int count, ...);
P FUNFAB(P model, int count, ...);
P FUNSHELL(int on_stack, P model, int count);
P FUNINIT(P closure, int count, ...);

/* ---- Frames ----
 *
 * fp[0] is the caller's fp, fp[-1] the function, fp[-2] the count, fp[-3 - i] argument i. */

/* Delivers a pending interrupt or signals a stack overflow. Answers PNUL if the work may go on, or
 * the value with which a handler resumed the overflow. */
P vob_trap(REGS* regs);

VOB_INLINE int vob_must_trap(const REGS* regs, const P* sp) {
#if defined(__x86_64__)
  char* c_sp;
  __asm__("mov %%rsp, %0" : "=r"(c_sp));
#else
  char* c_sp = (char*)__builtin_frame_address(0);
#endif
  return VOB_UNLIKELY(sp >= regs->stack_limit) || VOB_UNLIKELY(c_sp < regs->c_stack_limit);
}

/* For loops that call nothing. */
#define VOB_SAFE_POINT(regs) (VOB_UNLIKELY(!(regs)->stack_limit) ? (void)vob_trap(regs) : (void)0)

/* Generated C keeps the caller's fp in a local as well as in the frame, so that the C compiler sees
 * that an unlink that the return repeats stores nothing new. Native code reads it back from the
 * frame, which keeps its C frames small. */
#ifdef __cplusplus
#define VOB_KEEP_CALLER_FP(regs)
#define VOB_CALLER_FP ((P*)vob_fp[0])
#else
#define VOB_KEEP_CALLER_FP(regs) P* const vob_caller_fp = (regs)->fp;
#define VOB_CALLER_FP vob_caller_fp
#endif
#define LINK_STACK() VOB_LINK(regs->sp, vob_fp)
/* The prologue of a function's direct entry (genvrt.h). Its caller pushed the frame of a call with
 * `count` arguments at `vob_base`, but left the stack pointer there: the entry links the frame as
 * LINK_STACK would, and unlinking puts the stack pointer back at the base, where the call found
 * it. So the frame's place reaches the entry in a C register, and not through the register block,
 * which would make each call wait for the store that the caller had just made there. */
#define LINK_ENTRY(count) VOB_LINK(vob_base + (count) + 2, vob_base)
#define VOB_LINK(frame, sp_on_return)                       \
  P* const vob_fp = (frame);                                \
  P* const vob_return_sp = (sp_on_return);                  \
  VOB_KEEP_CALLER_FP(regs)                                  \
  const P vob_self VOB_UNUSED = vob_fp[-1];                 \
  const P vob_next_methods VOB_UNUSED = regs->next_methods; \
  const P vob_dispatched VOB_UNUSED = regs->dispatched;     \
  regs->next_methods = Ynil;                                \
  vob_fp[0] = (P)regs->fp;                                  \
  regs->fp = vob_fp;                                        \
  regs->sp = vob_fp + 1;                                    \
  if (vob_must_trap(regs, vob_fp)) {                        \
    const P vob_resumed = vob_trap(regs);                   \
    if (vob_resumed) QRET(vob_resumed);                     \
  }
/* The prologue of a function whose body can neither call nor signal. It links no frame: nothing can
 * walk the stack while it runs, so it never stands in a backtrace, and its callers' frames are
 * whole; it uses no stack, so it cannot overflow it, and an interrupt waits for its caller's next
 * safe point. Its arguments lie where the call pushed them, and it leaves the next methods as a
 * linked frame would, for the caller's next callee. fp and sp are as unlinking would leave them.
 * LEAF_ENTRY is the same for a direct entry. */
#define LINK_LEAF() VOB_LINK_LEAF(regs->sp)
#define LEAF_ENTRY(count) VOB_LINK_LEAF(vob_base + (count) + 2)
#define VOB_LINK_LEAF(frame)                                \
  P* const vob_fp = (frame);                                \
  const P vob_self VOB_UNUSED = vob_fp[-1];                 \
  const P vob_next_methods VOB_UNUSED = regs->next_methods; \
  const P vob_dispatched VOB_UNUSED = regs->dispatched;     \
  regs->next_methods = Ynil;
#define UNLINK_STACK() (regs->sp = vob_return_sp, regs->fp = VOB_CALLER_FP)
#define QRET(x) return (UNLINK_STACK(), (P)(x))
#define RET(x) return vob_checked_result(regs, (UNLINK_STACK(), (P)(x)), vob_self)
#define DEFCREGS() REGS* const regs VOB_UNUSED = tregs

#define ARG(variable, i) ((variable) = vob_fp[-3 - (i)])
#define NARGS(variable, i) ((variable) = vob_rest_view(regs, vob_fp, i))
#define FREEREF(i) (VOB_ENV_VALUES(vob_self)[i])

/* A view of the arguments from `first` on. It lies in the frame and must not outlive it. */
VOB_INLINE P vob_rest_view(REGS* regs, P* fp, P first) {
  P* view = regs->sp;
  regs->sp = view + 3;
  view[0] = VOB_BOOT_CLASS(VOB_OPTS);
  view[1] = YPlb((P)(fp - 3 - first));
  view[2] = YPib(fp[-2] - first);
  return (P)view;
}
/* `x`, or a copy in the heap if it is a list whose first pairs lie on the stack. */
P vob_lasting_value(REGS* regs, P x);
/* A copy in the heap of a closure, with the same values. */
P vob_closure_in_heap(P closure);
/* A view in the heap with a copy of `count` arguments, the first of which is at `first`. */
P vob_copy_arguments(const P* first, P count);

#define YPfun_reg() vob_self
#define YPnext_methods() vob_next_methods
#define YPnext_methods_reg_setter(methods) (tregs->dispatched = 0, tregs->next_methods = (methods))
#define YPstack_reg() ((P)tregs->stack_base)
#define YPsp_reg() ((P)tregs->sp)
#define YPsp_reg_setter(address) ((P)(tregs->sp = (P*)(address)))
#define YPfp_reg() ((P)tregs->fp)
#define YPfp_reg_setter(address) ((P)(tregs->fp = (P*)(address)))
#define YPunlink_stack() (UNLINK_STACK(), YPfalse)
P YPallocate_stack(P words);

/* ---- Checks ---- */

/* Checks the call on top of the stack. Answers PNUL if the callee may be entered, or else the value
 * with which a handler resumed the error. */
P YPPcheck_call_types(REGS* regs);
P YPfun_val_check_type(REGS* regs, P value, P function);
P YPcheck_type(REGS* regs, P value, P type);

VOB_INLINE P vob_checked_result(REGS* regs, P value, P function) {
  if (RAWELT(RAWELT(function, VOB_FUN_SIG), VOB_SIG_VAL) == VOB_BOOT_CLASS(VOB_ANY)) return value;
  return YPfun_val_check_type(regs, value, function);
}

/* ---- Calls ---- */

/* Checks the call on top of the stack in full and enters its function. */
P vob_check_and_enter(REGS* regs);

VOB_INLINE int vob_is_plain_call(P function, P count) {
  return count < VOB_PLAIN_COUNTS && !TAGBITS(function) && function &&
         (unsigned long)(RAWELT(function, 0) - VOB_BOOT_CLASS(VOB_MET)) <=
             sizeof vob_boot_classes[0] &&
         (RAWELT(function, VOB_FUN_CODE) & VOB_PLAIN_CALL(count)) == VOB_PLAIN_CALL(count);
}

/* Calls `function` on the `count` arguments that lie, last first, from `base` on. */
VOB_INLINE P vob_call_at(REGS* regs, int check, P function, P* base, P count) {
  P result;
  base[count] = count;
  base[count + 1] = function;
  regs->sp = base + count + 2;
  result = (!check || VOB_LIKELY(vob_is_plain_call(function, count)) ? VOB_CODE_OF(function)
                                                                     : vob_check_and_enter)(regs);
  regs->sp = base;
  return result;
}

VOB_INLINE P vob_call0(REGS* regs, int check, P f) {
  return vob_call_at(regs, check, f, regs->sp, 0);
}
VOB_INLINE P vob_call1(REGS* regs, int check, P f, P a) {
  P* base = regs->sp;
  base[0] = a;
  return vob_call_at(regs, check, f, base, 1);
}
VOB_INLINE P vob_call2(REGS* regs, int check, P f, P a, P b) {
  P* base = regs->sp;
  base[0] = b, base[1] = a;
  return vob_call_at(regs, check, f, base, 2);
}
VOB_INLINE P vob_call3(REGS* regs, int check, P f, P a, P b, P c) {
  P* base = regs->sp;
  base[0] = c, base[1] = b, base[2] = a;
  return vob_call_at(regs, check, f, base, 3);
}
VOB_INLINE P vob_call4(REGS* regs, int check, P f, P a, P b, P c, P d) {
  P* base = regs->sp;
  base[0] = d, base[1] = c, base[2] = b, base[3] = a;
  return vob_call_at(regs, check, f, base, 4);
}
VOB_INLINE P vob_call5(REGS* regs, int check, P f, P a, P b, P c, P d, P e) {
  P* base = regs->sp;
  base[0] = e, base[1] = d, base[2] = c, base[3] = b, base[4] = a;
  return vob_call_at(regs, check, f, base, 5);
}
P _CALLN(REGS* regs, int check, P f, int count, ...);
P _MSC_CALLN(int check, P f, int count, ...);

/* Makes sure of room for `words` more on the language stack. Answers as vob_trap does, and the
 * room is there only if that is PNUL. */
P vob_reserve_stack(REGS* regs, P words);

VOB_INLINE int vob_is_generic(P function) {
  return !TAGBITS(function) && function && RAWELT(function, 0) == VOB_BOOT_CLASS(VOB_GEN);
}

/* Checked calls of a generic, with the arguments in C registers as well. */
P vob_call_generic1(REGS* regs, P generic, P a);
P vob_call_generic2(REGS* regs, P generic, P a, P b);

/* A call site of compiled code may remember the method that a generic's memo gave it for the
 * classes of its arguments, together with what the memo was made for: the generic, its code word,
 * methods and cache, and the count of edits of cache nodes. While all of those are the same, the
 * memo would give the same method, so the site enters it without asking. An entry is never changed
 * once it is published, but for the count of misses, which only spaces out new entries. */
typedef struct VOB_SITE_ENTRY {
  P generic, code_word, mets, cache;
  /* The classes of the first two arguments. A call of more has its keys at the positions, the
   * second of which may be -1 for none, and each is the argument itself where `by_identity` has
   * its bit (1 for the first, 2 for the second), else its class. The second key is 0 for a call of
   * one argument. A key of 0 matches nothing: such an entry only spaces out the tries of a site
   * that the memo cannot serve. */
  P first_class, second_class, first_position, second_position, by_identity;
  P method, rest;
  VOB_CODE code;
  unsigned edits, misses;
} VOB_SITE_ENTRY;

extern unsigned vob_node_edits;

/* Calls of a generic at a site, which enter the method that the site's entry gives while it
 * serves, and else make the call as the memo would, and may give the site a new entry. The last is
 * a call of any function with `count` arguments, which lie, last first, from `base` on. The tests
 * are made out of line, since in place they would make the C build of each call much longer. The
 * method is entered last, so that it returns to the site, which puts back the stack pointer. */
P vob_enter_at_site1(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a);
P vob_enter_at_site2(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a, P b);
P vob_enter_at_site(REGS* regs, VOB_SITE_ENTRY** site, P function, P* base, P count);

/* The word of `x` that a generic's table gives for the class of `x`, or 0. */
VOB_INLINE P vob_slot_word(P function, P x, int table_word) {
  const unsigned char* table;
  if (TAGBITS(x) || !vob_is_generic(function)) return 0;
  table = (const unsigned char*)RAWELT(function, table_word);
  return table ? table[YPiu(RAWELT(RAWELT(x, 0), VOB_CLASS_ID))] : 0;
}

/* What calling `function` on `x` answers if that is just a read of a slot that is set; else PNUL.
 */
VOB_INLINE P vob_read_slot(P function, P x) {
  const P word = vob_slot_word(function, x, VOB_GEN_SLOT_TABLE);
  return word && RAWELT(x, word) != (P)vob_nul_prop ? RAWELT(x, word) : PNUL;
}

/* The same for calling it on `value` and `x`, if that just writes the slot. Every list ends in
 * `nil`, so it is written nowhere: the call reports that. */
VOB_INLINE P vob_write_slot(P function, P value, P x) {
  const P word = x == Ynil ? 0 : vob_slot_word(function, x, VOB_GEN_WRITE_TABLE);
  return word ? (RAWELT(x, word) = value) : PNUL;
}

#ifdef __cplusplus
#define CALL0(...) vob_call0(regs, __VA_ARGS__)
#define CALL1(...) vob_call1(regs, __VA_ARGS__)
#define CALL2(...) vob_call2(regs, __VA_ARGS__)
#define CALL3(...) vob_call3(regs, __VA_ARGS__)
#define CALL4(...) vob_call4(regs, __VA_ARGS__)
#define CALL5(...) vob_call5(regs, __VA_ARGS__)
#define CALLN(...) _CALLN(regs, __VA_ARGS__)
#endif

/* The variable of a function of the system is followed by two guards. Each equals the variable as
 * long as the variable holds the function it was built with and, for the first, no program has
 * added a method; for the second, none that could apply to built-in values alone. After a link
 * comes the function it was built with, which the system's own code calls, whatever a program
 * assigns to the variable. */
enum { VOB_GUARD_UNTOUCHED = 1, VOB_GUARD_INTACT, VOB_BUILT = 4 };
/* A class's variable is followed by the class it was built with. */
enum { VOB_CLASS_BUILT = 1 };

/* ---- Exits and cleanups ----
 *
 * Their records lie in C frames, chained from the register block, innermost first. */

/* Where an exit lands: the registers to go on with there, and a jump buffer of the C compiler's
 * own, which keeps only the frame, the stack pointer and the place to go on at. */
typedef struct VOB_LANDING {
  P *sp, *fp;
  struct EXIT_RECORD* exits;
  struct CLEANUP_ENTRY* cleanups;
  struct EXIT_RECORD* volatile target; /* the exit that has arrived, if any */
  volatile P value;                    /* its value, or else the body's */
  P jump[5];
} VOB_LANDING;

typedef struct EXIT_RECORD {
  VOB_LANDING landing;
  /* the exit function; or a loc, its token, where only calls take it; or PNUL where only the code
   * around the record takes it */
  P function;
  P auxiliary[VOB_AUXILIARY_WORDS];
} EXIT_RECORD;

typedef struct CLEANUP_ENTRY {
  VOB_LANDING landing;
  /* PNUL for a cleanup; for a handler's entry, the list of handlers that closing it restores. An
   * exit that passes such an entry on its way further restores the list itself, and goes on. */
  P saved;
  /* The cleanup function of compiled code, or PNUL where the cleanup is code of the system's own,
   * which runs only where the entry's landing is. */
  P cleanup;
} CLEANUP_ENTRY;
/* Where the running thread's dynamic values keep the list of handlers. */
extern long vob_handlers_index;

/* Answers 0, and 1 again when an exit arrives. Only the run-time's own functions jump. */
#define vob_setjmp(jump) __builtin_setjmp((void**)(jump))

/* An exit compiled in place. Its code reads
 *
 *   f = vob_open_exit(regs, &record, named);
 *   if (!vob_setjmp(record.landing.jump)) { ...; record.landing.value = body's value; }
 *   vob_close_exit(regs, &record);
 *
 * and the value is then `record.landing.value`. The exit function is made only if `named` is 1.
 * If it is 2, f is a token that stands for the function where nothing but calls of it with one
 * value can see it, which vob_call_exit makes; else the body leaves by vob_exit_to alone. Code of
 * the function that opens the record leaves without a long jump, by
 *
 *   vob_unwind_to(regs, &record, value); goto the label just before vob_close_exit;
 *
 * where vob_unwind_to passes the cleanups on the way, which may still jump, and stores the value.
 */
P vob_open_exit(REGS* regs, EXIT_RECORD* record, int named);
void vob_close_exit(REGS* regs, EXIT_RECORD* record);
P vob_exit_to(REGS* regs, EXIT_RECORD* record, P value) __attribute__((noreturn));
void vob_unwind_to(REGS* regs, EXIT_RECORD* record, P value);
/* The call of an exit function or token `exit` with the value: an error outside its extent. */
P vob_call_exit(REGS* regs, P exit, P value);

/* A cleanup compiled in place, in the same way:
 *
 *   if (!(value = vob_open_cleanup(regs, &entry, cleanup))) {
 *     if (!vob_setjmp(entry.landing.jump)) { ...; entry.landing.value = body's value; }
 *     value = vob_close_cleanup(regs, &entry);
 *   }
 *
 * Opening looks for the room of a body first, and answers PNUL, or the value with which a handler
 * resumed the overflow, when no cleanup stands. The cleanup function runs however the body is
 * left, and an exit that stopped at it goes on. */
P vob_open_cleanup(REGS* regs, CLEANUP_ENTRY* entry, P cleanup);
P vob_close_cleanup(REGS* regs, CLEANUP_ENTRY* entry);
/* The two halves of closing: taking the entry off the chain, which comes first so that a cleanup
 * that itself exits runs once; and going on with the exit that stopped at it, if any, or else
 * answering the body's value. */
void vob_leave_cleanup(REGS* regs, CLEANUP_ENTRY* entry);
P vob_finish_cleanup(REGS* regs, CLEANUP_ENTRY* entry);

P with_exit(P function);
P with_cleanup(P body, P cleanup);
P do_exit(REGS* regs);

/* The same for C callbacks, each of which gets its `data` back. */
P vob_with_exit(P (*body)(void* data, P exit), void* data);
P vob_with_cleanup(P (*body)(void* data), void* body_data, P (*cleanup)(void* data),
                   void* cleanup_data);
/* Returns only if the exit is no longer live and a handler resumes that error. */
P vob_take_exit(P exit, P value);
/* As vob_with_exit, for a body that passes the exit on only to a function that never looks at it:
 * the body gets a stand-in, which a look at the frames turns into the exit function. */
P vob_with_unmade_exit(P (*body)(void* data, P exit), void* data);
/* The argument at `place` in a frame, as programs see it: a stand-in becomes the exit function,
 * which stays in its place. */
P vob_frame_argument(REGS* regs, P* place);
/* Marks the code of `function`, which never looks at its second argument, and answers it. */
P vob_mark_ignoring_second(P function);
int vob_ignores_second_argument(P function);
/* The same for a function of no arguments whose code does nothing but answer true. */
P vob_mark_answering_true(P function);
int vob_answers_true(P function);

/* ---- Dynamic variables ---- */

/* Gives the variable its index and answers that; -1 if none is left and the error was resumed. */
P DYNFAB(P* variable);
/* The address of a new variable, or PNUL as above. */
P YPfab_dyn_var(void);
#define YPdyn_var_val(index) (tregs->dyn_values[index])
#define YPdyn_var_val_setter(value, index) (tregs->dyn_values[index] = (value))

/* ---- Module records ---- */

enum { DVAR, CVAR, PVAR, NVAR };

typedef struct {
  struct MODULE_INFO* module;
} USE_INFO;

typedef struct {
  const char* name;
  struct MODULE_INFO* module;
  const char* local_name;
} IMPORT_INFO;

typedef struct {
  const char* name;
  int kind;
  P* variable;
} BINDING_INFO;

typedef struct {
  const char* name;
  const char* export_name;
} EXPORT_INFO;

typedef struct MODULE_INFO {
  const char* name;
  void* module;
  const USE_INFO* uses;
  const IMPORT_INFO* imports;
  const BINDING_INFO* bindings;
  const EXPORT_INFO* exports;
} MODULE_INFO;

extern MODULE_INFO* vob_toplevel_module_info;

P YPbuild_runtime_modules(P make, P use, P cvar, P pvar, P dvar);
P YPprocess_module(P record, P import_fn, P export_fn);

/* ---- The process ---- */

void YPinit_world(int argc, char** argv);
P YPapp_filename(void);
P YPapp_args(void);
P YPunexec(P file_name);
P YPdo_stack_frames(P function);
P YPbreak(P c_string) __attribute__((noreturn));
P YPinvoke_debugger(P value) __attribute__((noreturn));
P process_id(void);
void phase_hook(const char* label);
P unbound(void);

#include "bootvrt.h"
#include "sysvrt.h"

#ifdef __cplusplus
}
#else
#include "genvrt.h"
#endif

#endif
