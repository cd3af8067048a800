// New sequences made from one old one: slices, insertions, deletions and reorderings.
#include <algorithm>

#include "vob/cols/seq/internal.h"
#include "vob/cols/seqx.h"

namespace vob {
namespace {

// Indices outside the sequence are ignored.
Value slice(Value s, int from, int below) {
  SequenceBuilder result(s);
  if (const Storage storage(s); storage && enumerates_as_built()) {
    // Clamping `from` first lets `below` be held between it and the size, so a reversed range
    // comes out empty: with five elements, 3 and 1 become 3 and 3, while -2 and 2 become 0 and 2.
    from = std::clamp(from, 0, storage.size());
    below = std::clamp(below, from, storage.size());
    if (yields_plain_strings(s)) return text_of(s).substr(from, below - from);
    for (int i = from; i < below; ++i) result.add(storage[i]);
  } else {
    // The index is tested before the end, so once `below` is reached the sequence is asked nothing
    // more, and a slice of an endless sequence still finishes.
    for (Elements e(s); e.index() < below && e; ++e)
      if (e.index() >= from) result.add(*e);
  }
  return result.finish();
}

Value inserted(Value s, Value x, int before) {
  SequenceBuilder result(s);
  for (Elements e(s);; ++e) {
    // This test comes before the one for the end, so that `before` may equal the length: for two
    // elements and `before` 2, both are copied and then `x` is added last. An index that the walk
    // never reaches adds nothing.
    if (e.index() == before) result.add(x);
    if (!e) return result.finish();
    result.add(*e);
  }
}

Value without_duplicates(Value s) {
  SequenceBuilder result(s);
  // Keeps the first of each group of duplicates, in the old order, so 1 2 1 3 gives 1 2 3. `seen`
  // is searched from its head for each element, so the time grows with the square of the number of
  // distinct elements.
  Value seen = Nil;
  for (Value x : elements(s)) {
    if (mem_p(seen, x)) continue;
    seen = cons(x, seen);
    result.add(x);
  }
  return result.finish();
}

void define_slices() {
  define_default(sub, {{"x", Seq}, {"from", Int}, {"below", Int}}, Seq, slice);
  define_default(sub_star, {{"x", Seq}, {"from", Int}}, Seq,
                 [](Value s, Value from) { return sub(s, from, length_of(s)); });
  define_default(pop, {{"l", Seq}}, t_star(Seq, Any), [](Value s) {
    const Value rest = sub(s, 1, length_of(s));
    return tuple_of(rest, elt(s, 0));
  });
}

void define_insertions() {
  // Shared by `push` and `add`. It calls `ins` rather than `inserted`, so a class with its own
  // `ins` method gets that one here too.
  const auto prepend = [](Value s, Value x) { return ins(s, x, 0); };

  define_default(ins, {{"x", Seq}, "e", {"before", Int}}, Seq, inserted);
  define_default(push, {{"l", Seq}, "x"}, Seq, prepend);
  define_method(add, {{"x", Seq}, "e"}, Seq, prepend);
  define_method(add_new, {{"c", Seq}, "x"}, Seq,
                [](Value s, Value x) { return mem_p(s, x) ? s : add(s, x); });
}

void define_deletions() {
  const Parameters test_and_sequence = {{"test", Fun}, {"x", Seq}};

  // The method is also kept in a variable, because `sequence_walk_applies` in folds.cpp turns down
  // the loop in place while that is unset.
  pick_on_sequences = define_default(pick, test_and_sequence, Seq, [](Value test, Value s) {
    SequenceBuilder result(s);
    for (Value x : elements(s))
      if (test(x)) result.add(x);
    return result.finish();
  });
  define_default(reject, test_and_sequence, Seq, [](Value test, Value s) {
    return pick(closure({"e"}, [=](Value x) { return !test(x); }), s);
  });
  define_method(del, {{"x", Seq}, {"key", Int}}, Seq, [](Value s, int key) {
    const Value before = sub(s, 0, key);
    // The sum is capped so that a key of `max_fixnum` does not leave the fixnum range. For key 1
    // of three elements the parts are 0 to 1 and 2 to 3. A key outside the sequence removes
    // nothing, since `slice` then yields the whole in one part and nothing in the other.
    return cat(before, sub(s, std::min(key + 1, max_fixnum), length_of(s)));
  });
  define_default(del_vals, {{"x", Seq}, "v"}, Seq, [](Value s, Value unwanted) {
    return reject(closure({"e"}, [=](Value x) { return is_identical(x, unwanted); }), s);
  });
  define_default(del_dups, {{"x", Seq}}, Seq, without_duplicates);
}

void define_reorderings() {
  define_default(rev, {{"x", Seq}}, Seq, [](Value s) {
    // Putting each element in front of the list leaves the last one at its head, so 1 2 3 becomes
    // 3 2 1 in a single forward walk.
    Value reversed = Nil;
    for (Value x : elements(s)) reversed = cons(x, reversed);
    return col_res(s, reversed);
  });

  define_default(sort, {{"x", Seq}}, Seq, [](Value s) { return sort_by(s, lt); });
  define_generic(sort_by, {{"x", Seq}, {"test", Fun}}, Seq);
  define_method(sort_by, {{"a", SeqBang}, {"test", Fun}},
                [](Value s, Value test) { return sort_by_bang(dup(s), test); });
}

}  // namespace

void define_sequence_editing() {
  define_slices();
  define_insertions();
  define_deletions();
  define_reorderings();
}

}  // namespace vob
