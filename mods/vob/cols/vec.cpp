#include "vob/cols/vec.h"

#include <algorithm>
#include <bit>

#include "vob/any.h"
#include "vob/chr.h"
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/seq.h"
#include "vob/cols/seqx.h"
#include "vob/log.h"
#include "vob/macros.h"
#include "vob/support/elements.h"
#include "vob/support/props.h"
#include "vob/support/sizes.h"
#include "vob/support/sorting.h"
#include "vob/types.h"

namespace vob {
namespace {

// ---- The store ----
//
// Every index is tested against the store that is then used, never against the length alone: the
// two are separate props, and another thread may be between writing the one and the other.

Slots store_of(Value v) {
  const Value store = vec_dat(v);
  return slots_of(VOB_LIKELY(store.is_exactly(Rep)) ? store
                                                    : require_class(store, VOB_REP, make_rep(0)));
}

bool holds(Slots store, int index) { return unsigned(index) < unsigned(store.size()); }

// Whether `v` is a plain vector for which none of the functions has been changed.
template <class... Functions>
bool is_plain(Value v, const Functions&... functions) {
  return v.is_exactly(Vec) && all_as_built(functions...);
}

// The smallest power of two above the length.
int capacity_for(int length) { return int(std::bit_ceil(unsigned(length) + 1)); }

bool is_possible_length(int length) {
  return length >= 0 && capacity_for(length) <= max_block_length;
}

Value new_vector(int length) {
  if (!is_possible_length(length)) return size_error(length);
  return new_instance(Vec, {{vec_len, length}, {vec_dat, make_rep(capacity_for(length))}});
}

Value resize(int new_length, Value v, Value fill) {
  if (new_length < 0) return range_error(v, new_length);
  const Slots store = store_of(v);
  const int old_length = std::min(as_int(vec_len(v)), store.size());

  Value answer = new_length;
  if (new_length > store.size()) {
    if (!is_possible_length(new_length)) return size_error(new_length);
    answer = make_rep(capacity_for(new_length), fill);
    std::copy(store.begin(), store.end(), slots_of(answer).begin());
    set_prop(vec_dat, vec_dat_setter, v, answer);
  } else if (new_length < old_length) {
    std::fill(&store[new_length], &store[old_length], fill);
    answer = False;
  }
  set_prop(vec_len, vec_len_setter, v, new_length);
  return answer;
}

// ---- Elements; each `call_` function stands for a call of the generic that it names ----

Value read_slot(Value v, int index) {
  const Slots store = store_of(v);
  return holds(store, index) ? store[index] : range_error(v, index);
}

Value call_low_elt(Value v, int index) {
  return is_plain(v, low_elt) ? read_slot(v, index) : low_elt(v, index);
}

Value call_len_setter(int length, Value v) {
  return is_plain(v, len_setter, len_slash_fill_setter, elt_default) ? resize(length, v, False)
                                                                     : len_setter(length, v);
}

Value write_slot(Value x, Value v, int index) {
  if (index < 0) return range_error(v, index);
  if (index >= length_of(v)) {
    if (!is_possible_length(index) && !holds(store_of(v), index)) return size_error(index);
    call_len_setter(index + 1, v);
  }
  const Slots store = store_of(v);
  return holds(store, index) ? store[index] = x : range_error(v, index);
}

// A program's method may single out the element as well as the vector.
Value call_low_elt_setter(Value x, Value v, int index) {
  return v.is_exactly(Vec) && low_elt_setter.as_built(x) ? write_slot(x, v, index)
                                                         : low_elt_setter(x, v, index);
}

// The usual case of appending: a plain vector that has room.
bool append_in_place(Value v, Value x) {
  if (!is_plain(v, vec_len, vec_len_setter, vec_dat, len, len_setter, len_slash_fill_setter,
                elt_default) ||
      !low_elt_setter.as_built(x))
    return false;
  Value& length = v.slot(0);
  const Value index = length, store = v.slot(1);
  if (!index.is_fixnum() || !store.has_boot_class(VOB_REP) ||
      !holds(slots_of(store), index.int_value()))
    return false;
  slots_of(store)[index.int_value()] = x;
  length = index.int_value() + 1;
  return true;
}

Value append(Value v, Value x) {
  if (!append_in_place(v, x)) call_low_elt_setter(x, v, length_of(v));
  return v;
}

Value call_add(Value v, Value x) {
  return v.is_exactly(Vec) && add_bang.as_built(x) ? append(v, x) : add_bang(v, x);
}

Value append_all(Value v, Rest more) {
  // The vector may be among the sequences, so all are read before it grows.
  ValueBuffer items;
  for (Value sequence : more)
    for (Value x : elements(sequence)) items.add(x);
  for (Value x : items) call_add(v, x);
  return v;
}

Value pop_last(Value v) {
  const int last = length_of(v) - 1;
  if (last < 0) return range_error(v, last);
  const Value element = call_low_elt(v, last);
  call_len_setter(last, v);
  return tuple_of(v, element);
}

// ---- Sorting ----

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
  for (Value x : elements(v)) items.add(x);
  merge_sort(items.slots(), test);

  // The test may have changed the vector.
  const Slots after = store_of(v);
  std::copy_n(items.begin(), std::min({items.size(), length_of(v), after.size()}), after.begin());
}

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

}  // namespace

VOB_MAIN("vob/cols/vec") {
  define_class(Vec, {Flat, SeqBang});
  define_prop(vec_len, vec_len_setter, Vec, Int, 0);
  define_prop(vec_dat, vec_dat_setter, Vec, Rep, make_rep(0));

  define_method(nul, {{"x", t_eq(Vec)}}, Vec, [](Value) {
    return new_instance(Vec, {{vec_len, 0}, {vec_dat, make_rep(0)}});
  });
  define_method(fab, {{"x", t_eq(Vec)}, {"s", Int}}, Vec,
                [](Value, int length) { return new_vector(length); });
  define_default(vec, {"elts..."}, Vec, [](Rest elts) { return fabs(Vec, elts); });

  define_method(len, {{"c", Vec}}, Int, [](Value c) { return vec_len(c); });
  define_method(low_elt, {{"x", Vec}, {"i", Int}}, read_slot);
  define_method(elt_or, {{"c", Vec}, {"i", Int}, "default"}, [](Value c, int i, Value missing) {
    const bool inside =
        range_check_p.as_built() ? i >= 0 && i < length_of(c) : bool(range_check_p(c, i));
    return inside ? call_low_elt(c, i) : missing;
  });

  define_method(low_elt_setter, {"value", {"x", Vec}, {"i", Int}}, write_slot);
  define_method(elt_setter, {"value", {"c", Vec}, {"i", Int}}, [](Value x, Value c, int i) {
    return i < 0 ? range_error(c, i) : call_low_elt_setter(x, c, i);
  });

  define_method(len_slash_fill_setter, {{"new-len", Int}, {"c", Vec}, "fill"}, resize);
  define_method(len_setter, {{"new-len", Int}, {"c", Vec}}, [](Value length, Value c) {
    return len_slash_fill_setter(length, c, elt_default(c));
  });
  define_method(zap_bang, {{"c", Vec}}, [](Value c) {
    call_len_setter(0, c);
    return c;
  });

  define_method(add_bang, {{"c", Vec}, "x"}, append);
  define_method(push_bang, {{"c", Vec}, "x"}, call_add);
  define_method(cat_bang, {{"x", Vec}, "more..."}, append_all);
  define_method(pop_bang, {{"c", Vec}}, pop_last);

  define_method(to_str, {{"x", Vec}}, Str,
                [](Value x) { return joined("#[", as_text(vals_to_str(x)), "]"); });

  define_sorting();
}

}  // namespace vob
