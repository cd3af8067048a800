// Sorting vectors, and through them every sequence that has no sort of its own.
#include "vob/support/sorting.h"

#include <algorithm>

#include "vob/any.h"
#include "vob/cols/colx.h"
#include "vob/cols/seqx.h"
#include "vob/cols/vec/internal.h"
#include "vob/macros.h"

namespace vob::vectors {
namespace {

void swap_elements(Value v, int i, int j) {
  const Value x = elt(v, i), y = elt(v, j);
  elt_setter(y, v, i);
  elt_setter(x, v, j);
}

// Hoare's scheme, around the first element. The scans stop at the ends of the range, so that a
// test that is no order at all cannot lead them out of it.
int partition(Value v, int first, int last, Value test) {
  // Asking both ways makes a strict order of a test such as `<=`.
  const auto before = [=](Value x, Value y) { return test(x, y) && !test(y, x); };
  const Value pivot = elt(v, first);
  for (int i = first - 1, j = last + 1;;) {
    do --j;
    while (j > first && before(pivot, elt(v, j)));
    do ++i;
    while (i < last && before(elt(v, i), pivot));
    if (i >= j) return j;
    swap_elements(v, i, j);
  }
}

// The middle element as the pivot keeps ordered input fast, and recursion on the smaller part alone
// keeps the stack shallow.
Value quicksort(Value v, int first, int last, Value test) {
  while (first < last) {
    swap_elements(v, first, first + (last - first) / 2);
    const int split = std::clamp(as_int(partition_bang(v, first, last, test)), first, last - 1);
    if (split - first < last - split) {
      quicksort_bang(v, first, split, test);
      first = split + 1;
    } else {
      quicksort_bang(v, split + 1, last, test);
      last = split;
    }
  }
  return v;
}

// Merging needs fewer calls of the test and has no bad case, so it stands in for the quicksort
// wherever no program could tell.
void sort_vector(Value v, Value test) {
  if (!quicksort_bang.as_built() || !partition_bang.as_built() ||
      !is_plain(v, len, elt, elt_or, low_elt, elt_setter, low_elt_setter)) {
    quicksort_bang(v, 0, length_of(v) - 1, test);
    return;
  }
  ValueBuffer items;
  if (const Storage storage(v); storage && enumerates_as_built() && items.reserve(storage.size()))
    for (int i = 0; i < storage.size(); ++i) items.add(storage[i]);
  else
    for (Value x : elements(v)) items.add(x);
  merge_sort(items.slots(), test);

  // The test may have changed the vector.
  const Slots after = store_of(v);
  std::copy_n(items.begin(), std::min({items.size(), length_of(v), after.size()}), after.begin());
}

}  // namespace

void define_sorting() {
  define_method(sort_by, {{"a", SeqDot}, {"test", Fun}}, Seq,
                [](Value a, Value test) { return col_res(a, sort_by_bang(as(Vec, a), test)); });

  define_method(sort_by_bang, {{"a", SeqBang}, {"test", Fun}}, SeqBang, [](Value a, Value test) {
    const Value v = as(Vec, a);
    sort_vector(v, test);
    return v == a ? a : into(a, v);
  });

  const Parameters range = {{"a", Vec}, {"p", Int}, {"r", Int}, {"test", Fun}};
  define_method(quicksort_bang, range, Vec, quicksort);
  define_method(partition_bang, range, Int, partition);
}

}  // namespace vob::vectors
