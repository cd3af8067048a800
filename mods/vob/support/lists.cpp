/*
 * Holds the longer list helpers, which walk by way of `is_end`, `head_of` and `tail_of` and so
 * take lists of any class. Only `is_endless` is sure to stop on a circular list.
 */
#include "vob/support/lists.h"

#include "vob/cols/col.h"
#include "vob/cols/lst.h"
#include "vob/macros.h"

namespace vob {

bool is_end_of_other_list(Value list) {
  // Line lists are the common case: every form that was read is made of them.
  if (list.is_exactly(LinePah) && all_as_built(nul_p, nul, eq_eq)) return list == k_line_pah_nul;
  return bool(nul_p(list));
}

int count_items(Value list) {
  int count = 0;
  for (Items rest = list_items(list); rest != rest.end(); ++rest) ++count;
  return count;
}

// The mark moves up to `x` after steps 1, 2, 4, 8 and so on, until a whole circle fits between two
// moves. In a circle of three pairs the mark set at step 4 is met again at step 7.
bool is_endless(Value x) {
  if (!x.is(Lst)) return false;
  Value mark = x;
  for (unsigned long steps = 1; !is_end(x); ++steps) {
    x = tail_of(x);
    if (x == mark) return true;
    if ((steps & (steps - 1)) == 0) mark = x;
  }
  return false;
}

bool has_item(Value list, Value x) {
  return any_item(list, [=](Value item) { return item == x; });
}

Value reversed_items(Value list) {
  Value result = Nil;
  for (Value x : list_items(list)) result = cons(x, result);
  return result;
}

void detail::add_to_form(ListBuilder& builder, Splice spliced) {
  for (Value x : list_items(spliced.list)) builder.add(x);
}

}  // namespace vob
