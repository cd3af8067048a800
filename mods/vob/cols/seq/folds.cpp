// What compiled code needs for `(fold combine init (map f list))` over a plain list, which it runs
// without the two calls (c/opvrt.h): whether the methods' loops may run in place, and the walk of
// anything but a plain pair.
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

constexpr long pair_words = 3;

}  // namespace

extern "C" {

P vob_fold_of_map_applies(P fold_callee, P combine, P init, P map_callee, P f, P list) {
  const Value c = Value::from_word(combine), i = Value::from_word(init), g = Value::from_word(f),
              l = Value::from_word(list);
  return Value::from_word(fold_callee) == fold && Value::from_word(map_callee) == map &&
         l.has_boot_class(VOB_LST) && c.is(Fun) && g.is(Fun) && map_on_sequences &&
         fold_on_collections && list_walks.holds() && map.as_built(g, l) && fold.as_built(c, i, l);
}

P vob_fold_of_mapped_applies(P combine, P init, P mapped) {
  return list_walks.holds() &&
         fold.as_built(Value::from_word(combine), Value::from_word(init), Value::from_word(mapped));
}

// Goes on with the map from `rest` as the method would, and answers the whole list.
P vob_map_onward(REGS* regs, P f, P rest, P first, P* last, P* end) {
  const Value g = Value::from_word(f);
  for (Value x : list_items(Value::from_word(rest))) {
    const Value y = g(x);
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
    *(last ? last : &first) = P(pair);
    last = pair + 2;
  }
  return first;
}

// Calls the fold on the list that the map made, whose pairs on the stack it must not see.
P vob_fold_of_mapped_apart(REGS* regs, int check, P fold_callee, P combine, P init, P mapped,
                           P* base) {
  const P lasting = vob_lasting_value(regs, mapped);
  regs->sp = base;
  return vob_call3(regs, check, fold_callee, combine, init, lasting);
}
}

}  // namespace vob
