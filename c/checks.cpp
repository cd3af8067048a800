// The checks of calls, results and typed bindings, and the calls with many arguments.
#include <cstdarg>

#include "runtime.h"

namespace vob::runtime {
namespace {

// The answer of the rules for the built-in kinds of type, where they need no call.
enum class Verdict { no, yes, ask };

// Turns a definite truth into yes or no; ask arises only where a rule cannot decide.
Verdict verdict_of(bool truth) { return truth ? Verdict::yes : Verdict::no; }

// Decides classes, singletons and subclass types whose argument is itself a class. In the subclass
// case `x` must first prove to be a class, because only then may it be handed to `vob_is_subclass`
// as one. Every other type gives ask.
Verdict test_simple_type(P x, P type) {
  if (has_class(type, VOB_CLASS)) return verdict_of(vob_is_subclass(vob_class_of(x), type));
  if (has_class(type, VOB_SINGLETON)) return verdict_of(x == RAWELT(type, 1));
  if (has_class(type, VOB_SUBCLASS) && has_class(RAWELT(type, 1), VOB_CLASS))
    return verdict_of(vob_is_subclass(vob_class_of(x), VOB_BOOT_CLASS(VOB_CLASS)) &&
                      vob_is_subclass(x, RAWELT(type, 1)));
  return Verdict::ask;
}

Verdict test_union(P x, P members) {
  // A union of 16 members is still decided here: after the last one `i` is 16, but the list has
  // ended and the loop with it. With 17 members and no earlier match the answer is ask.
  constexpr int most_members = 16;  // the list may be circular, and here is no safe point
  for (int i = 0; members != Ynil; members = RAWELT(members, tail_word), ++i) {
    if (i == most_members || !has_class(members, VOB_LST)) return Verdict::ask;
    const Verdict verdict = test_simple_type(x, RAWELT(members, head_word));
    // An undecided member ends the walk as a match does, so no is returned only after each member
    // has said no.
    if (verdict != Verdict::no) return verdict;
  }
  return Verdict::no;
}

Verdict test_product(P x, P types) {
  if (!has_class(types, VOB_TUP)) return Verdict::ask;
  const P count = RAWELT(types, VOB_BLOCK_LENGTH);
  // The lengths must agree before the loop, which reads both tuples with the same index. Two empty
  // tuples skip the loop and give yes.
  if (!has_class(x, VOB_TUP) || RAWELT(x, VOB_BLOCK_LENGTH) != count) return Verdict::no;
  for (P word = VOB_BLOCK_DATA + count - 1; word >= VOB_BLOCK_DATA; --word) {
    const Verdict verdict = test_simple_type(RAWELT(x, word), RAWELT(types, word));
    if (verdict != Verdict::yes) return verdict;
  }
  return Verdict::yes;
}

// The choice among the methods of `isa?` cannot itself wait for an answer of `isa?`.
bool is_dispatching_isa(const REGS* regs) {
  // The first test keeps the read of `fp[-1]` above the base of the stack.
  return regs->fp > regs->stack_base && regs->fp[-1] == YisaQ[VOB_BUILT] &&
         has_class(YisaQ[VOB_BUILT], VOB_GEN);
}

// The built-in rules may answer only while `isa?` is still the untouched original, or while its
// own methods are being chosen, when calling it would go round in circles. Otherwise, and for each
// ask, `isa?` itself is called.
bool is_instance_of_other_type(P x, P type) {
  REGS* const regs = tregs;
  if (YisaQ[VOB_BUILT] == YisaQ[VOB_GUARD_UNTOUCHED] || is_dispatching_isa(regs)) {
    const Verdict verdict = has_class(type, VOB_UNION)     ? test_union(x, RAWELT(type, 1))
                            : has_class(type, VOB_PRODUCT) ? test_product(x, RAWELT(type, 1))
                                                           : test_simple_type(x, type);
    if (verdict != Verdict::ask) return verdict == Verdict::yes;
  }
  // The call being checked may be on its way to a next method.
  const P next_methods = regs->next_methods;
  regs->next_methods = Ynil;
  const P answer = vob_call2(regs, 1, YisaQ[VOB_BUILT], x, type);
  regs->dispatched = 0;
  regs->next_methods = next_methods;
  return answer != YPfalse;
}

// `<any>` passes without a look at the value, which may be a raw C word.
inline bool passes(P x, P type) {
  // This comes first because `vob_class_of` must not see a raw word.
  if (type == VOB_BOOT_CLASS(VOB_ANY)) return true;
  if (!has_class(type, VOB_CLASS)) return is_instance_of_other_type(x, type);
  // Until the classes are ready, a value that fails the subclass test passes all the same. The
  // flag is read only after a failure, so the usual case does not pay for it.
  return vob_is_subclass(vob_class_of(x), type) || YPclasses_readyQ != YPtrue;
}

// Calls an error function with the details and, last, the list of the refused call's arguments. A
// refused argument thus gives four: function, argument, type and list. The list is built before
// `_CALLN` puts its own arguments on the stack, while the refused call is still on top.
template <class... Details>
[[gnu::cold]] P refuse_call(REGS* regs, P raising_function, Details... details) {
  regs->next_methods = Ynil;
  return _CALLN(regs, 1, raising_function, sizeof...(details) + 1, details..., call_arguments());
}

// A null callee is reported as `#f`, so that the handler gets a proper object. With no handler
// bound there is nothing left to call, and the process ends.
[[gnu::cold]] P refuse_callee(REGS* regs, P callee) {
  if (!Yunknown_function_error[VOB_BUILT])
    YPbreak(
        P("Tried to call an unbound function, but the function error\n"
          "handler is itself unbound. Exiting."));
  return refuse_call(regs, Yunknown_function_error[VOB_BUILT], callee ? callee : YPfalse);
}

P call_variadic(REGS* regs, int check, P function, int count, va_list arguments) {
  // The two extra words are for the count and the function, which lie above the arguments. A
  // nonzero answer becomes the result, and no argument is read.
  if (const P resumed = vob_reserve_stack(regs, count + 2)) return resumed;
  P* const base = regs->sp;
  // The first argument goes highest. With a count of 3 the arguments land in `base[2]`, `base[1]`
  // and `base[0]`, which the checks later read as `top[-3]`, `top[-4]` and `top[-5]`.
  for (int i = 0; i < count; ++i) base[count - 1 - i] = va_arg(arguments, P);
  return vob_call_at(regs, check, function, base, count);
}

// PNUL means that the call may go ahead. Anything else is what an error function answered, and the
// caller must return it in place of the call's own result.
[[gnu::always_inline]] inline P check_call(REGS* regs) {
  const P* const top = regs->sp;
  const P function = top[-1], count = top[-2];
  if (VOB_UNLIKELY(!is_callable(function))) return refuse_callee(regs, function);

  const P sig = RAWELT(function, VOB_FUN_SIG);
  const P arity = YPiu(RAWELT(sig, sig_arity_word));
  // With an arity of 2, three arguments pass only if the signature is n-ary, and one argument is
  // refused either way, with a different error for each kind.
  if (count != arity) {
    if (RAWELT(sig, sig_nary_word) == YPfalse)
      return refuse_call(regs, Yarity_error[VOB_BUILT], function);
    if (count < arity) return refuse_call(regs, Ynarity_error[VOB_BUILT], function);
  }
  if (!has_class(function, VOB_MET)) return PNUL;

  P specs = RAWELT(sig, sig_specs_word);
  // Only the required parameters are checked, so the extra arguments of an n-ary call are not
  // looked at.
  for (P i = 0; i < arity && specs != Ynil && has_class(specs, VOB_LST); ++i) {
    const P argument = top[-3 - i], type = RAWELT(specs, head_word);
    if (VOB_UNLIKELY(!passes(argument, type)))
      return refuse_call(regs, Yargument_type_error[VOB_BUILT], function, argument, type);
    specs = RAWELT(specs, tail_word);
  }
  return PNUL;
}

// The code is fetched only after the check, since before it the word on top need not be a
// function.
[[gnu::noinline]] P check_fully_and_enter(REGS* regs) {
  if (const P resumed = check_call(regs)) return resumed;
  return VOB_CODE_OF(regs->sp[-1])(regs);
}

// The quick test also turns away types that it cannot judge, so a value that arrives here may
// still pass.
[[gnu::noinline]] P check_result_fully(REGS* regs, P value, P function, P type) {
  if (!passes(value, type)) refuse_call(regs, Yreturn_type_error[VOB_BUILT], function, value, type);
  return value;
}

// False means only that the quick test cannot vouch for the value. It never calls `isa?`, and it
// does not make the allowance for classes that are not ready.
inline bool fits_class(P x, P type) {
  return type == VOB_BOOT_CLASS(VOB_ANY) ||
         (has_class(type, VOB_CLASS) && vob_is_subclass(vob_class_of(x), type));
}

// The usual typed call, told without a call of our own: a method gets as many arguments as it has
// parameters, and each is of its parameter's class.
[[gnu::always_inline]] inline bool has_fitting_arguments(const P* top) {
  const P function = top[-1], count = top[-2];
  if (!is_callable(function)) return false;
  const P sig = RAWELT(function, VOB_FUN_SIG);
  // The count on the stack is a raw integer and the arity a tagged one, so the count is tagged for
  // the comparison. An n-ary call with extra arguments fails here and is left to the full check.
  if (YPib(count) != RAWELT(sig, sig_arity_word)) return false;

  P specs = RAWELT(sig, sig_specs_word);
  // With a count of 2 this visits `top[-3]` and `top[-4]` and stops at `top[-5]`.
  for (const P* argument = top - 3; argument != top - 3 - count; --argument) {
    if (!has_class(specs, VOB_LST) || specs == Ynil) return false;
    if (!fits_class(*argument, RAWELT(specs, head_word))) return false;
    specs = RAWELT(specs, tail_word);
  }
  return true;
}

}  // namespace

bool is_instance(P x, P type) { return passes(x, type); }

extern "C" {

P call_arguments() {
  REGS* const regs = tregs;
  P* const top = regs->sp;
  P list = Ynil;
  // Going from the last argument to the first lets each pair be put in front, which leaves the
  // list in call order.
  for (P i = top[-2] - 1; i >= 0; --i) list = YPpair(vob_frame_argument(regs, &top[-3 - i]), list);
  return list;
}

P YPPcheck_call_types(REGS* regs) { return check_call(regs); }

// Both choices take the registers and enter the function, so a failed quick test costs time but
// refuses nothing by itself.
P vob_check_and_enter(REGS* regs) {
  return (has_fitting_arguments(regs->sp) ? VOB_CODE_OF(regs->sp[-1])
                                          : check_fully_and_enter)(regs);
}

P YPfun_val_check_type(REGS* regs, P value, P function) {
  const P type = RAWELT(RAWELT(function, VOB_FUN_SIG), VOB_SIG_VAL);
  return fits_class(value, type) ? value : check_result_fully(regs, value, function, type);
}

// If the error function returns, its answer takes the place of the value.
P YPcheck_type(REGS* regs, P value, P type) {
  return passes(value, type) ? value : vob_call2(regs, 1, Ytype_error[VOB_BUILT], value, type);
}

// Each argument after `count` must be passed as a full P, because it is read back as one.
P _CALLN(REGS* regs, int check, P function, int count, ...) {
  va_list arguments;
  va_start(arguments, count);
  const P result = call_variadic(regs, check, function, count, arguments);
  va_end(arguments);
  return result;
}

// Takes its registers from `msc_calln_regs`, which must therefore be set before the call.
P _MSC_CALLN(int check, P function, int count, ...) {
  va_list arguments;
  va_start(arguments, count);
  const P result = call_variadic(msc_calln_regs, check, function, count, arguments);
  va_end(arguments);
  return result;
}
}

}  // namespace vob::runtime
