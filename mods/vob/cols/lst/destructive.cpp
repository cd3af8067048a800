// Reversing, joining and sorting lists in their own pairs.
#include "vob/any.h"
#include "vob/cols/col.h"
#include "vob/cols/lst/internal.h"
#include "vob/cols/seqx.h"
#include "vob/macros.h"
#include "vob/support/sorting.h"

namespace vob::lists {
namespace {

// The tail of a pair of a program's own class may be computed, and so be anything.
void relink(Value pair, Value rest) {
  if (rest.is(Lst))
    set_tail(pair, rest);
  else
    tail_setter(rest, pair);
}

Value reverse_in_place(Value list) {
  Value reversed = nul(list.klass());
  while (!is_end(list)) {
    const Value rest = tail_of(list);
    relink(list, reversed);
    reversed = list;
    list = rest;
    safe_point();
  }
  return reversed;
}

// A list that is not empty, as it was before anything was relinked.
struct Run {
  Value first;
  int length;

  Value last() const {
    Value pair = first;
    for (int i = 1; i < length; ++i) pair = tail_of(pair);
    return pair;
  }

  Run copy() const {
    ListBuilder builder;
    Value pair = first;
    for (int i = 0; i < length; ++i, pair = tail_of(pair)) builder.add(head_of(pair));
    return {builder.list(), length};
  }
};

Value concatenate_in_place(Value x, Rest more) {
  Buffer<Run> runs;
  const auto add_run = [&](Value sequence) {
    const Value list = as(Lst, sequence);
    if (const int length = count_items(list)) runs.add({list, length});
  };
  add_run(x);
  for (Value sequence : more) add_run(sequence);

  const Value anchor = cons(False, Nil);
  Value last = anchor;
  for (Run run : runs) {
    Value end = run.last();
    // Linking pairs that are in the result already would close a cycle.
    if (end == last || !is_end(tail_of(end))) {
      run = run.copy();
      end = run.last();
    }
    relink(last, run.first);
    last = end;
  }
  return tail_of(anchor);
}

// The number of plain pairs at the front of the list, counted without a call and up to a bound that
// a list running in a circle reaches too: the room to ask for, for the heads of a list.
int count_plain_pairs(Value list) {
  constexpr int bound = 1 << 16;
  int count = 0;
  for (; count < bound && list != Nil && list.has_boot_class(VOB_LST) && list.slot(1) != Unset;
       list = list.slot(1))
    ++count;
  return count;
}

// Only heads move, so every variable that holds the list sees the new order.
Value sort_in_place(Value list, Value test) {
  ValueBuffer items;
  items.reserve(count_plain_pairs(list));
  for (Value x : list_items(list)) items.add(x);
  merge_sort(items.slots(), test);

  Value pair = list;
  for (int i = 0; i < items.size() && !is_end(pair); ++i, pair = tail_of(pair))
    set_head(pair, items[i]);
  return list;
}

}  // namespace

void define_destructive_operations() {
  define_method(rev_bang, {{"c", Lst}}, Lst, reverse_in_place);
  define_method(cat_bang, {{"x", Lst}, "more..."}, Lst, concatenate_in_place);
  define_method(sort_by_bang, {{"items", Lst}, {"test", Fun}}, Lst, sort_in_place);
}

}  // namespace vob::lists
