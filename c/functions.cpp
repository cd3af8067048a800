// Function objects, their signatures, and closures.
#include <cstdarg>
#include <cstring>

#include "runtime.h"

// Builds signatures, methods, generics and closures as heap or stack objects. A signature comes
// first; YPmet or make_generic then derives from it which argument counts can be called without
// checks, and packs that beside the code address in one word. check_every_call later withdraws the
// permission but keeps the code. Closures are made from a model and filled with their values, at
// once in FUNFAB or in two steps through FUNSHELL and FUNINIT.
P envnul;

namespace vob::runtime {
namespace {

// A mask with no count bit set, so no argument count matches it.
constexpr P never_plain = VOB_LOC_TAG;

// The code address sits above bit 16, so plain_call must fit in the low 16 bits.
P code_word(VOB_CODE code, P plain_call) { return P(code) << 16 | plain_call; }

// A fixed arity gives the single count; a rest parameter gives a mask of counts. With arity 2 the
// subtraction leaves bits 0 and 1 clear and sets bits 2 to VOB_PLAIN_COUNTS - 1.
P plain_call_by_count(P sig) {
  const P arity = YPiu(RAWELT(sig, sig_arity_word));
  if (arity < 0 || arity >= VOB_PLAIN_COUNTS) return never_plain;
  if (RAWELT(sig, sig_nary_word) == YPfalse) return VOB_PLAIN_CALL(arity);
  return TAG((1 << VOB_PLAIN_COUNTS) - (1 << arity), VOB_LOC_TAG);
}

// An empty list of specs answers true, since only the count is then left to check.
bool takes_anything(P sig) {
  for (P specs = RAWELT(sig, sig_specs_word); specs != Ynil; specs = RAWELT(specs, tail_word))
    if (!has_class(specs, VOB_LST) || RAWELT(specs, head_word) != VOB_BOOT_CLASS(VOB_ANY))
      return false;
  return true;
}

void store_values(P* place, int count, va_list values) {
  for (int i = 0; i < count; ++i) place[i] = va_arg(values, P);
}

}  // namespace

P make_generic(VOB_CODE code, P sig, P info) {
  // The types of a generic's arguments are the dispatcher's business.
  return make_boot_object(VOB_GEN, code_word(code, plain_call_by_count(sig)), sig, info, Ynil,
                          YPfalse, PNUL, PNUL, PNUL);
}

void check_every_call(P function) {
  if (is_callable(function))
    RAWELT(function, VOB_FUN_CODE) = code_word(VOB_CODE_OF(function), never_plain);
}

// The word compared may belong to a block of another kind, which check_every_call passes over; the
// size test keeps the read inside short blocks.
void check_every_call_against(P sig) {
  const auto visit = [](P block, long words, P sig) {
    if (words > VOB_FUN_SIG && RAWELT(block, VOB_FUN_SIG) == sig) check_every_call(block);
  };
  for_each_block(visit, sig);
}

extern "C" {

P YPsig(P specs, P nary, P arity, P val, P unification_vars) {
  return make_boot_object(VOB_SIG, specs, nary, arity, val, unification_vars);
}

P YPfab_sig(P specs, P nary, P arity, P val, P unification_vars) {
  return YPsig(specs, nary, arity, val, unification_vars);
}

P YPsrc_loc(P line, P file) { return make_boot_object(VOB_SRC_LOC, line, file); }

P YPfun_info(P name, P names, P src_loc, P src, P count, P inlineable) {
  return make_boot_object(VOB_FUN_INFO, name, names, src_loc, src, count, inlineable);
}

P YPmet(VOB_CODE code, P sig, P info, P env) {
  const P plain_call = takes_anything(sig) ? plain_call_by_count(sig) : never_plain;
  return make_boot_object(VOB_MET, code_word(code, plain_call), sig, info, env);
}

P YPfab_met(VOB_CODE code, P sig, P name, P names, P src_loc, P src) {
  return YPmet(code, sig, YPfun_info(name, names, src_loc, src, YPib(0), YPfalse), YPfalse);
}

P YPfab_met_inlineable(VOB_CODE code, P sig, P name, P names, P src_loc, P src) {
  return YPmet(code, sig, YPfun_info(name, names, src_loc, src, YPib(0), YPtrue), YPfalse);
}

P YPfab_gen(P sig, P name, P names, P src_loc) {
  // Programs can assign `%dispatch`, but there is only the one dispatcher.
  static const VOB_CODE dispatcher = VOB_CODE_OF(YPdispatch[VOB_BUILT]);
  return make_generic(dispatcher, sig, YPfun_info(name, names, src_loc, YPfalse, YPib(0), YPfalse));
}

// Word 0 holds the raw count and the values follow, so three values take four words.
P allocate_env(int count) {
  const P env = YPraw_alloc(1 + count);
  RAWELT(env, 0) = count;
  return YPlb(env);
}

// Each variadic argument must have type P, since va_arg reads it as one.
P FABENV(int count, ...) {
  const P env = allocate_env(count);
  va_list values;
  va_start(values, count);
  store_values(&RAWELT(YPlu(env), 1), count, values);
  va_end(values);
  return env;
}

P FUNFAB(P model, int count, ...) {
  const P closure = vob_make_closure(tregs, model, count);
  va_list values;
  va_start(values, count);
  store_values(VOB_ENV_VALUES(closure), count, values);
  va_end(values);
  return closure;
}

// The values are still unset here; FUNINIT must store them before the closure is called.
P FUNSHELL(int on_stack, P model, int count) {
  if (!on_stack) return vob_make_closure(tregs, model, count);
  void* const block = allocate_on_stack((VOB_MET_WORDS + 1 + count) * sizeof(P));
  return vob_place_closure(static_cast<P*>(block), model, count);
}

// The count is the word just before the values. The copy is shallow, and later stores into one
// closure's values do not reach the other.
P vob_closure_in_heap(P closure) {
  const P count = VOB_ENV_VALUES(closure)[-1];
  const P copy = vob_make_closure(tregs, closure, count);
  std::memcpy(VOB_ENV_VALUES(copy), VOB_ENV_VALUES(closure), count * sizeof(P));
  return copy;
}

P FUNINIT(P closure, int count, ...) {
  va_list values;
  va_start(values, count);
  store_values(VOB_ENV_VALUES(closure), count, values);
  va_end(values);
  return closure;
}
}

}  // namespace vob::runtime
