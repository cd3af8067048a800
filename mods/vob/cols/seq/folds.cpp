// What compiled code needs for `(fold combine init (map f list))` over a plain list, and for a
// fold, a map, a pick, a `do`, an `any?`, an `all?` or a `find-or` on its own over a list, a vector
// or a range, which it runs without the calls (c/opvrt.h): whether the methods' loops may run in
// place, and the walk of anything but a plain pair.
#include "vob/cols/range.h"
#include "vob/cols/seq/internal.h"
#include "vob/cols/vec.h"
#include "vob/types.h"

namespace vob {

Value map_on_sequences;
Value pick_on_sequences;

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

// How the walk of a method over `c` goes, as compiled code follows it (VOB_WALK in c/opvrt.h), or 0
// for a walk that it leaves to the method. Only the walks that call no program's code to start are
// looked at.
P vob_walk_in_place(P c, P* cursor, P* count) {
  const Value x = Value::from_word(c);
  if (!enumerates_as_built() ||
      !(x.has_boot_class(VOB_LST) || x.is_exactly(Vec) || x.is_exactly(Range)))
    return 0;
  const Elements e(x);
  *cursor = e.cursor().word();
  *count = e.count();
  return static_cast<P>(e.way_in_place());
}

P vob_fold_applies(P fold_callee, P combine, P init, P c, P* cursor, P* count) {
  const Value g = Value::from_word(combine), i = Value::from_word(init), x = Value::from_word(c);
  if (Value::from_word(fold_callee) != fold || !g.is(Fun) || !fold_on_collections ||
      !fold.as_built(g, i, x))
    return 0;
  return vob_walk_in_place(c, cursor, count);
}

// Goes on with a fold from the pair `rest` as the method would.
P vob_fold_onward(P combine, P rest, P result) {
  const Value g = Value::from_word(combine);
  Value r = Value::from_word(result);
  for (Value x : list_items(Value::from_word(rest))) r = g(r, x);
  return r.word();
}

// `do`, `any?`, `all?` and `find-or` over any collection, as VOB_EACH_DO, VOB_EACH_ANY,
// VOB_EACH_ALL and VOB_EACH_FIND in c/opvrt.h number them; only `find-or` has a default.
P vob_each_applies(P kind, P callee, P f, P c, P otherwise, P* cursor, P* count) {
  FunctionVariable& generic = kind == 0 ? do_ : kind == 1 ? any_p : kind == 2 ? all_p : find_or;
  const Value method = kind == 0   ? do_on_collections
                       : kind == 1 ? any_on_collections
                       : kind == 2 ? all_on_collections
                                   : find_on_collections;
  const Value g = Value::from_word(f), x = Value::from_word(c), d = Value::from_word(otherwise);
  if (Value::from_word(callee) != generic || !g.is(Fun) || !method ||
      !(kind == 3 ? generic.as_built(g, x, d) : generic.as_built(g, x)))
    return 0;
  return vob_walk_in_place(c, cursor, count);
}

// Goes on from the pair `rest`, the element at `index`, as the method would, and answers what it
// answers.
P vob_each_onward(P kind, P f, P rest, P index, P otherwise) {
  const Value g = Value::from_word(f);
  int key = static_cast<int>(index);
  for (Value x : list_items(Value::from_word(rest))) {
    const bool passes = bool(g(x));
    if (kind == 1 && passes) return True.word();
    if (kind == 2 && !passes) return False.word();
    if (kind == 3 && passes) return Value(key).word();
    ++key;
  }
  return kind == 3 ? otherwise : (kind == 2 ? True : False).word();
}

// `map` and `pick` over a sequence, which build a sequence like it from a plain list.
static P sequence_walk_applies(FunctionVariable& generic, Value method, P callee, P f, P c,
                               P* cursor, P* count, P* result_way) {
  const Value g = Value::from_word(f), x = Value::from_word(c);
  if (Value::from_word(callee) != generic || !g.is(Fun) || !method || !generic.as_built(g, x))
    return 0;
  *result_way = SequenceBuilder(x).way();
  return vob_walk_in_place(c, cursor, count);
}

P vob_map_applies(P map_callee, P f, P c, P* cursor, P* count, P* result_way) {
  return sequence_walk_applies(map, map_on_sequences, map_callee, f, c, cursor, count, result_way);
}

P vob_pick_applies(P pick_callee, P test, P c, P* cursor, P* count, P* result_way) {
  return sequence_walk_applies(pick, pick_on_sequences, pick_callee, test, c, cursor, count,
                               result_way);
}

P vob_sequence_from(P model, P way, P elements) {
  return SequenceBuilder::finish(Value::from_word(model), static_cast<int>(way),
                                 Value::from_word(elements))
      .word();
}

// Goes on with a map, or with a pick, from the pair `rest` as the method would, and answers the
// whole list.
P vob_sequence_onward(P picks, P f, P rest, P first, P* last) {
  const Value g = Value::from_word(f);
  for (Value x : list_items(Value::from_word(rest))) {
    const Value y = g(x);
    if (picks && !y) continue;
    P* const pair = reinterpret_cast<P*>(cons(picks ? x : y, Nil).word());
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
