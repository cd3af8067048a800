// Making vectors, reading and writing their elements, and changing their length.
#include <algorithm>
#include <bit>

#include "vob/any.h"
#include "vob/chr.h"
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/seq.h"
#include "vob/cols/seqx.h"
#include "vob/cols/vec/internal.h"
#include "vob/log.h"
#include "vob/macros.h"
#include "vob/support/props.h"
#include "vob/support/sizes.h"
#include "vob/types.h"

namespace vob {
namespace {

using namespace vectors;

// ---- The store ----
//
// Every index is tested against the store that is then used, never against the length alone: the
// two are separate props, and another thread may be between writing the one and the other.

// The smallest power of two above the length.
int capacity_for(int length) { return int(std::bit_ceil(unsigned(length) + 1)); }

// The sign has to be tested first: for -1 the capacity would come out as 1 and pass. The limit
// applies to the capacity, so a length of 8 is judged by the 16 slots it would get.
bool is_possible_length(int length) {
  return length >= 0 && capacity_for(length) <= max_block_length;
}

Value new_vector(int length) {
  if (!is_possible_length(length)) return size_error(length);
  return new_instance(Vec, {{vec_len, length}, {vec_dat, make_rep(capacity_for(length))}});
}

// Answers what was done: the new store if one had to be made, False if the vector shrank, and
// otherwise the new length. Shrinking keeps the store, so a vector that grows again up to its old
// capacity needs no new one.
Value resize(int new_length, Value v, Value fill) {
  if (new_length < 0) return range_error(v, new_length);
  const Slots store = store_of(v);
  // The length prop may be ahead of the store, so it is cut down to the slots that exist before it
  // bounds the filling below.
  const int old_length = std::min(as_int(vec_len(v)), store.size());

  Value answer = new_length;
  if (new_length > store.size()) {
    if (!is_possible_length(new_length)) return size_error(new_length);
    answer = make_rep(capacity_for(new_length), fill);
    std::copy(store.begin(), store.end(), slots_of(answer).begin());
    // The store is replaced before the length is raised: between the two writes the old length
    // still fits the larger store.
    set_prop(vec_dat, vec_dat_setter, v, answer);
  } else if (new_length < old_length) {
    // Overwrites the dropped elements, so that the store no longer refers to them. Going from
    // length 6 to 2 fills slots 2 to 5.
    std::fill(&store[new_length], &store[old_length], fill);
    answer = False;
  }
  set_prop(vec_len, vec_len_setter, v, new_length);
  return answer;
}

// ---- Elements; each `call_` function stands for a call of the generic that it names ----

Value read_slot(Value v, int index) {
  // The bound is the capacity, not the length: with length 3 and 4 slots, index 3 is read without
  // an error. Callers that care about the length must test it themselves.
  const Slots store = store_of(v);
  return is_index(index, store.size()) ? store[index] : range_error(v, index);
}

Value call_low_elt(Value v, int index) {
  return is_plain(v, low_elt) ? read_slot(v, index) : low_elt(v, index);
}

// The shortcut also skips the calls of `len_slash_fill_setter` and `elt_default` that the method
// of `len_setter` makes, so a change to any of the three must send the call through the generic.
Value call_len_setter(int length, Value v) {
  return is_plain(v, len_setter, len_slash_fill_setter, elt_default) ? resize(length, v, False)
                                                                     : len_setter(length, v);
}

// Writing at or past the length extends the vector. With length 3 and 4 slots, index 6 asks for
// length 7, which brings a store of 8, and then slot 6 is written.
Value write_slot(Value x, Value v, int index) {
  if (index < 0) return range_error(v, index);
  if (index >= length_of(v)) {
    if (!is_possible_length(index) && !is_index(index, store_of(v).size()))
      return size_error(index);
    call_len_setter(index + 1, v);
  }
  // Fetched only now, because growing may have put another store in place. The test that follows
  // also covers a length setter of the program that made no room.
  const Slots store = store_of(v);
  return is_index(index, store.size()) ? store[index] = x : range_error(v, index);
}

// A program's method may single out the element as well as the vector.
Value call_low_elt_setter(Value x, Value v, int index) {
  return v.is_exactly(Vec) && low_elt_setter.as_built(x) ? write_slot(x, v, index)
                                                         : low_elt_setter(x, v, index);
}

// The usual case of appending: a plain vector that has room.
bool append_in_place(Value v, Value x) {
  // The list names what the long way round would call, since the code below touches the slots
  // directly. A function added to that way has to be added here too.
  if (!is_plain(v, vec_len, vec_len_setter, vec_dat, len, len_setter, len_slash_fill_setter,
                elt_default) ||
      !low_elt_setter.as_built(x))
    return false;
  // Slots 0 and 1 are `vec_len` and `vec_dat`, so this relies on the order in which the two props
  // are defined below.
  Value& length = v.slot(0);
  const Value index = length, store = v.slot(1);
  // Read without their getters, the slots are checked for type here. A full store also fails: with
  // 4 slots, the append at index 4 takes the long way, which makes a store of 8.
  if (!index.is_fixnum() || !store.has_boot_class(VOB_REP) ||
      !is_index(index.int_value(), block_length(store)))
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

// The element is read before the length is cut, because shrinking overwrites its slot. An empty
// vector gives a range error for index -1.
Value pop_last(Value v) {
  const int last = length_of(v) - 1;
  if (last < 0) return range_error(v, last);
  const Value element = call_low_elt(v, last);
  call_len_setter(last, v);
  return tuple_of(v, element);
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
  // `low_elt` would accept a slot past the length, so the range is tested first.
  define_method(elt_or, {{"c", Vec}, {"i", Int}, "default"}, [](Value c, int i, Value missing) {
    return is_in_range(c, i) ? call_low_elt(c, i) : missing;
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
