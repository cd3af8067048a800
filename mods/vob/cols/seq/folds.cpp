// `(fold combine init (map f list))` over a plain list, run by compiled code without the two calls.
//
// The list that the map makes is seen by the fold alone, so its pairs may lie on the language
// stack, below the frames of both. Each step happens as the two methods would take it, in frames
// like theirs, so that backtraces, handlers and restarts see the same calls; a program that looks
// at the frames gets a copy of such a list (c/stack.cpp).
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

// How many pairs the mapped list may keep on the stack: one for each plain pair at the start of
// `list`, as far as there is room.
long pairs_on_stack(const REGS* regs, Value list) {
  P* const limit = regs->stack_limit;
  const long room = limit ? (limit - regs->sp) / share_of_room / pair_words : 0;
  const long most = room < most_pairs_on_stack ? room : most_pairs_on_stack;
  long count = 0;
  for (Value rest = list; count < most && rest != Nil && rest.has_boot_class(VOB_LST);
       rest = rest.slot(1))
    ++count;
  return count;
}

// A list of `f(x)` for each x of `list`, whose first pairs are the `count` at `pairs`. Whether a
// call of the function needs checks depends on the function alone, so it is asked once.
Value map_into(P* pairs, long count, Value f, Value list) {
  Value first = Nil;
  P* last = nullptr;
  P* const end = pairs + count * pair_words;
  REGS* const regs = tregs;
  const int check = !vob_is_plain_call(f.word(), 1);
  for (Value x : list_items(list)) {
    const Value y = Value::from_word(vob_call1(regs, check, f.word(), x.word()));
    P* pair;
    if (pairs < end) {
      pair = pairs;
      pairs += pair_words;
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
  return first;
}

Value fold_list(Value combine, Value result, Value list) {
  REGS* const regs = tregs;
  const int check = !vob_is_plain_call(combine.word(), 2);
  for (Value x : list_items(list))
    result = Value::from_word(vob_call2(regs, check, combine.word(), result.word(), x.word()));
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
  const long count = pairs_on_stack(regs, l);
  regs->sp = base + count * pair_words;
  const Value mapped =
      in_frame_of(map_on_sequences, {g, l}, [&] { return map_into(base, count, g, l); });

  // The map may have changed what the fold is, and then the list is passed on to the call.
  Value result;
  if (list_walks.holds() && fold.as_built(c, i, mapped)) {
    result =
        in_frame_of(fold_on_collections, {c, i, mapped}, [&] { return fold_list(c, i, mapped); });
  } else {
    const Value lasting = Value::from_word(vob_lasting_value(regs, mapped.word()));
    regs->sp = base;
    result = folder(c, i, lasting);
  }
  regs->sp = base;
  return result.word();
}

}  // namespace vob
