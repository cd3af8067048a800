#include "vob/support/sorting.h"

#include <algorithm>
#include <cstdint>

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

// Fixnums in the order of `<`, or of `>`. Equal ones are the same word, so a sort of the words is
// all that may be seen, and one by the bytes of each one's distance from the first in the order
// takes a pass for each byte of the span. Few items are left to the merge, and so are those for
// which no room is found.
bool sort_fixnums(Slots items, bool descending) {
  const int count = items.size();
  Buffer<std::uint32_t> keys;
  if (count < 64 || !keys.reserve(2 * size_t(count))) return false;
  const auto [least, greatest] = std::minmax_element(
      items.begin(), items.end(), [](Value x, Value y) { return x.word() < y.word(); });
  const int low = least->int_value(), high = greatest->int_value();
  const std::uint32_t span = std::uint32_t(high) - std::uint32_t(low);
  std::uint32_t* from = keys.begin();
  std::uint32_t* to = from + count;
  for (int i = 0; i < count; ++i) {
    const int n = items[i].int_value();
    from[i] =
        descending ? std::uint32_t(high) - std::uint32_t(n) : std::uint32_t(n) - std::uint32_t(low);
  }
  for (int shift = 0; shift < 32 && span >> shift; shift += 8) {
    int starts[257] = {};
    for (int i = 0; i < count; ++i) ++starts[(from[i] >> shift & 0xff) + 1];
    for (int digit = 0; digit < 256; ++digit) starts[digit + 1] += starts[digit];
    for (int i = 0; i < count; ++i) to[starts[from[i] >> shift & 0xff]++] = from[i];
    std::swap(from, to);
    safe_point();
  }
  for (int i = 0; i < count; ++i)
    items[i] =
        Value(descending ? int(std::uint32_t(high) - from[i]) : int(std::uint32_t(low) + from[i]));
  return true;
}

}  // namespace

void merge_sort(Slots items, Value test) {
  const bool plain_integers =
      all_as_built(lt) &&
      std::all_of(items.begin(), items.end(), [](Value x) { return x.is_fixnum(); });
  const bool ascending = plain_integers && test == lt;
  const bool descending = plain_integers && test == gt && all_as_built(gt);
  if ((ascending || descending) && sort_fixnums(items, descending)) return;

  Value* const spare = slots_of(make_rep(items.size() / 2)).data;
  const auto sort_by = [&](auto before) { sort_range(items.data, items.size(), spare, before); };
  if (ascending)
    sort_by([](Value x, Value y) { return x.word() < y.word(); });
  else if (descending)
    sort_by([](Value x, Value y) { return x.word() > y.word(); });
  else
    sort_by([test](Value x, Value y) { return bool(test(x, y)); });
}

}  // namespace vob
