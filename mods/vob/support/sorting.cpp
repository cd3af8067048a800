#include "vob/support/sorting.h"

#include <algorithm>

#include "vob/mag.h"

namespace vob {
namespace {

// `spare` has room for half of the items.
template <class Before>
void sort_range(Value* items, int count, Value* spare, const Before& before) {
  if (count < 2) return;
  const int half = count / 2;
  sort_range(items, half, spare, before);
  sort_range(items + half, count - half, spare, before);
  safe_point();
  // On long runs it pays to ask whether the halves are in order already.
  if (count > 8 && !before(items[half], items[half - 1])) return;

  const Value* left = spare;
  const Value* const left_end = std::copy_n(items, half, spare);
  const Value* right = items + half;
  const Value* const right_end = items + count;
  while (left != left_end && right != right_end) {
    const bool take_right = before(*right, *left);
    *items++ = take_right ? *right : *left;
    right += take_right;
    left += !take_right;
  }
  std::copy(left, left_end, items);
}

}  // namespace

void merge_sort(Slots items, Value test) {
  Value* const spare = slots_of(make_rep(items.size() / 2)).data;
  const auto sort_by = [&](auto before) { sort_range(items.data, items.size(), spare, before); };

  const bool plain_integers =
      all_as_built(lt) &&
      std::all_of(items.begin(), items.end(), [](Value x) { return x.is_fixnum(); });
  if (plain_integers && test == lt)
    sort_by([](Value x, Value y) { return x.word() < y.word(); });
  else if (plain_integers && test == gt && all_as_built(gt))
    sort_by([](Value x, Value y) { return x.word() > y.word(); });
  else
    sort_by([test](Value x, Value y) { return bool(test(x, y)); });
}

}  // namespace vob
