// The list functions that need no dispatch.
#include "vob/boot/layout.h"

namespace vob {
namespace {

// A miss comes back from position_in as a negative number, and at_find hands its callers NotFound
// instead.
Value position_where(Value test, Value list) {
  const int position = position_in(list, test);
  return position < 0 ? NotFound : position;
}

void define_searches() {
  define_function(at_all_p, {{"test", Fun}, {"c", Lst}}, Log,
                  [](Value test, Value c) { return all_items(c, test); });

  define_function(at_all2_p, {{"test", Fun}, {"x", Lst}, {"y", Lst}}, Log,
                  [](Value test, Value x, Value y) { return all_pairs(x, y, test); });

  // The result is whatever the test returned for the first item it accepts, not merely True, and
  // later items are not tested. An empty list gives False.
  define_function(at_any_p, {{"test", Fun}, {"c", Lst}}, [](Value test, Value c) {
    for (Value x : list_items(c))
      if (const Value answer = test(x)) return answer;
    return False;
  });

  define_function(at_elt, {{"x", Lst}, {"key", Fixnum}}, item_at);
  define_function(at_find, {{"f", Fun}, {"c", Lst}}, position_where);
  define_function(at_mem_p, {{"c", Lst}, "x"}, Log, has_item);
}

// These functions write into the pairs they are given, so everyone who holds the list sees the
// change.
void define_changes() {
  define_function(at_rev_bang, {{"x", Lst}}, Lst, reverse_in_place);

  define_function(at_fill, {{"x", Lst}, {"f", Fun}}, [](Value x, Value filler) {
    for (Value pair = x; !is_end(pair); pair = tail_of(pair)) head_setter(filler, pair);
    return x;
  });

  // Copying stops at the end of the shorter list: with (1 2 3) as dst and (8 9) as src, dst
  // becomes (8 9 3). A separate cursor walks dst so that its first pair can still be returned.
  define_function(at_alter, {{"dst", Lst}, {"src", Lst}}, [](Value dst, Value src) {
    for (Value to = dst; !is_end(to) && !is_end(src); to = tail_of(to), src = tail_of(src))
      head_setter(head_of(src), to);
    return dst;
  });
}

void define_makers() {
  define_function(fab_pair, {"h", {"t", Lst}}, Lst, [](Value h, Value t) { return cons(h, t); });

  define_function(at_map, {{"f", Fun}, {"x", Lst}}, Lst,
                  [](Value f, Value x) { return map_items(x, f); });
  define_function(at_pick, {{"f", Fun}, {"x", Lst}}, Lst,
                  [](Value f, Value x) { return pick_items(x, f); });

  define_function(at_do, {{"f", Fun}, {"x", Lst}}, [](Value f, Value list) {
    for (Value x : list_items(list)) f(x);
  });

  // One more than `s`.
  define_function(at_fab, {{"x", Lst}, {"s", Fixnum}}, Lst, [](Value, int s) {
    Value list = Nil;
    for (int i = 0; i <= s; ++i) list = cons(NotFound, list);
    return list;
  });

  // Combines from the left, with the running result as the first argument: for init i and the list
  // (a b) it computes combine(combine(i, a), b). An empty list gives init back.
  define_function(at_fold, {{"combine", Fun}, "init", {"c", Lst}}, Lst,
                  [](Value combine, Value result, Value c) {
                    for (Value x : list_items(c)) result = combine(result, x);
                    return result;
                  });

  define_function(at_rev, {{"x", Lst}}, Lst, reversed_items);
  define_function(at_cat2, {{"x", Lst}, {"y", Lst}}, Lst,
                  [](Value x, Value y) { return form(splice(x), splice(y)); });

  // Keeps the first of equal items. For (1 2 1 3), seen grows at the front to (3 2 1), so it has
  // to be reversed at the end to give (1 2 3). Each item is looked up in seen, so the time grows
  // with the square of the number of distinct items.
  define_function(at_del_dups, {{"x", Lst}}, Lst, [](Value list) {
    Value seen = Nil;
    for (Value x : list_items(list)) seen = with_item(seen, x);
    return reversed_items(seen);
  });

  define_function(at_opts_as_lst, {{"x", Opts}}, Lst, [](Value x) { return Rest::of(x).list(); });
  define_function(at_lst, {"objects..."}, Lst, [](Rest objects) { return objects.list(); });
}

}  // namespace

// Turns each link around without making new pairs. The old tail is saved before tail_setter
// overwrites it, or the remaining items would be lost. Callers must go on with the returned list,
// because the pair they passed in is now the last one and its tail is Nil.
Value reverse_in_place(Value list) {
  Value reversed = Nil;
  while (!is_end(list)) {
    const Value rest = tail_of(list);
    tail_setter(reversed, list);
    reversed = list;
    list = rest;
  }
  return reversed;
}

// Counts the position down to 0, so a position past the end or below zero finds nothing. A list
// that itself holds NotFound, such as one from at_fab, gives the same answer for a hit as for a
// miss.
Value item_at(Value list, int position) {
  for (Value x : list_items(list))
    if (position-- == 0) return x;
  return NotFound;
}

void define_early_list_functions() {
  define_function(at_at_eq_eq, {"x", "y"}, Log, [](Value x, Value y) { return x == y; });
  inlineable(define_function(not_, {"x"}, Log, [](Value x) { return !x; }));
  define_function(at_at_nul_p, {{"x", Lst}}, Log, [](Value x) { return is_end(x); });
  define_searches();
  define_changes();
  define_makers();
}

}  // namespace vob
