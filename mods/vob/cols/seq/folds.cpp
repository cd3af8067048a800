// `(fold combine init (map f list))` over a plain list, run by compiled code without the two calls.
//
// The list that the map makes is seen by the fold alone, so its pairs may lie on the language
// stack, above the frame of the one and below that of the other. Each step happens as the two
// methods would take it, in frames like theirs, so that backtraces, handlers and restarts see the
// same calls; a program that looks at the frames gets a copy of such a list (c/stack.cpp).
#include "define/frames.h"
#include "vob/cols/seq/internal.h"
#include "vob/types.h"

namespace vob {

Value map_on_sequences;

namespace {

// What decides how the two methods walk and build a plain list.
constinit const GuardSet list_walks({&enum_, &fin_p, &now, &now_key, &nxt, &nul_p, &head, &tail,
                                     &len, &low_elt, &col_res, &col_res_type, &class_of, &as,
                                     &fab_into},
                                    {});

// So many pairs at most lie on the stack, and they take at most this share of the room left.
constexpr long most_pairs_on_stack = 4096;
constexpr long share_of_room = 4;

constexpr long pair_words = 3;

// Answers what `body()` answers, run as the call of `method` on `arguments` would run.
template <class Body>
Value in_frame_of(Value method, std::initializer_list<Value> arguments, Body body) {
  REGS* const regs = tregs;
  const int count = int(arguments.size());
  P* const base = regs->sp;
  int i = count;
  for (Value x : arguments) base[--i] = x.word();
  base[count] = count;
  base[count + 1] = method.word();
  regs->sp = base + count + 2;
  const P result = run_in_frame(regs, [&](Frame, Value) { return body(); });
  regs->sp = base;
  return Value::from_word(result);
}

// Maps `f` over `list` as the method of `map` would, in a frame like the one that its call links.
// The pairs of the new list go on the stack above that frame, as far as there is room, and stay
// there when it is left. A handler may resume an overflow at the start of the call with a value,
// which the call then answers: `mapped` tells whether this is the list that was made.
Value map_above_frame(REGS* regs, Value f, Value list, bool& mapped) {
  P* const base = regs->sp;
  base[0] = list.word();
  base[1] = f.word();
  base[2] = 2;
  base[3] = map_on_sequences.word();
  P* const fp = base + 4;
  P* const caller_fp = regs->fp;
  fp[0] = P(caller_fp);
  regs->next_methods = Ynil;
  regs->fp = fp;
  regs->sp = fp + 1;
  mapped = false;
  if (vob_must_trap(regs, fp)) {
    if (const P resumed = vob_trap(regs)) {
      regs->sp = base;
      regs->fp = caller_fp;
      return Value::from_word(resumed);
    }
  }

  P* const limit = regs->stack_limit;
  const long room = limit && limit > regs->sp ? (limit - regs->sp) / share_of_room : 0;
  P* const end =
      regs->sp +
      (room < most_pairs_on_stack * pair_words ? room : most_pairs_on_stack * pair_words);
  const int check = !vob_is_plain_call(f.word(), 1);
  Value first = Nil;
  P* last = nullptr;
  for (Value x : list_items(list)) {
    const Value y = Value::from_word(vob_call1(regs, check, f.word(), x.word()));
    P* pair;
    if (regs->sp + pair_words <= end) {
      pair = regs->sp;
      regs->sp += pair_words;
      pair[0] = VOB_BOOT_CLASS(VOB_LST);
      pair[1] = y.word();
      pair[2] = Nil.word();
    } else {
      pair = reinterpret_cast<P*>(cons(y, Nil).word());
    }
    if (last)
      *last = P(pair);
    else
      first = Value::from_word(P(pair));
    last = pair + 2;
  }
  regs->fp = caller_fp;
  mapped = true;
  return first;
}

// The same as the method of `fold` on a plain list that nothing else can reach.
Value fold_list(REGS* regs, Value combine, Value result, Value list) {
  const int check = !vob_is_plain_call(combine.word(), 2);
  for (Value rest = list; rest != Nil; rest = rest.slot(1)) {
    result = Value::from_word(
        vob_call2(regs, check, combine.word(), result.word(), rest.slot(0).word()));
    safe_point();
  }
  return result;
}

}  // namespace

extern "C" P vob_fold_of_map(P fold_callee, P combine, P init, P map_callee, P f, P list) {
  const Value folder = Value::from_word(fold_callee), c = Value::from_word(combine),
              i = Value::from_word(init), mapper = Value::from_word(map_callee),
              g = Value::from_word(f), l = Value::from_word(list);
  if (folder != fold || mapper != map || !l.has_boot_class(VOB_LST) || !c.is(Fun) || !g.is(Fun) ||
      !map_on_sequences || !fold_on_collections || !list_walks.holds() || !map.as_built(g, l) ||
      !fold.as_built(c, i, l))
    return PNUL;

  REGS* const regs = tregs;
  P* const base = regs->sp;
  bool made = false;
  const Value mapped = map_above_frame(regs, g, l, made);

  // The map may have changed what the fold is, and then the list is passed on to the call.
  Value result;
  if (made && list_walks.holds() && fold.as_built(c, i, mapped)) {
    result = in_frame_of(fold_on_collections, {c, i, mapped},
                         [&] { return fold_list(regs, c, i, mapped); });
  } else {
    const Value lasting = Value::from_word(vob_lasting_value(regs, mapped.word()));
    regs->sp = base;
    result = folder(c, i, lasting);
  }
  regs->sp = base;
  return result.word();
}

}  // namespace vob
