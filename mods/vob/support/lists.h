// Walking lists of any class without the enumerator protocol, and building plain ones.
//
// Plain pairs are read in place, so this works before the collections exist. Any other pair is
// asked with `nul?`, `head` and `tail`, which signal for what is no list.
#pragma once

#include "define/define.h"
#include "vob/boot.h"

namespace vob {

bool is_end_of_other_list(Value list);

inline bool is_end(Value list) {
  return list == Nil || (!list.has_boot_class(VOB_LST) && is_end_of_other_list(list));
}

inline Value head_of(Value list) {
  return list.has_boot_class(VOB_LST) && list.slot(0) != Unset ? list.slot(0) : head(list);
}

inline Value tail_of(Value list) {
  return list.has_boot_class(VOB_LST) && list.slot(1) != Unset ? list.slot(1) : tail(list);
}

// A pair that is read and written in its slots. The empty list has them too.
inline bool is_plain_pair(Value x) {
  return x != Nil && x.has_boot_class(VOB_LST) && x.slot(0) != Unset && x.slot(1) != Unset;
}

// Whether `x` is a list that is not empty.
inline bool is_pair(Value x) { return x.is(Lst) && !is_end(x); }

inline bool is_headed_by(Value x, Value tag) { return x.is(Lst) && head_of(x) == tag; }

// `for (Value x : list_items(list))`
struct Items {
  struct End {};

  Value operator*() const { return head_of(rest); }
  void operator++() {
    safe_point();
    rest = tail_of(rest);
  }
  bool operator!=(End) const { return !is_end(rest); }
  Items begin() const { return *this; }
  End end() const { return {}; }

  Value rest;
};

inline Items list_items(Value list) { return {list}; }

// Whether `x` is a list whose tails run in a circle.
bool is_endless(Value x);

int count_items(Value list);
bool has_item(Value list, Value x);  // by identity
Value reversed_items(Value list);    // a new plain list

// A new plain list of `f(x)` for each x.
template <class F>
Value map_items(Value list, F f) {
  ListBuilder result;
  for (Value x : list_items(list)) result.add(f(x));
  return result.list();
}

// A new plain list of each x that passes the test.
template <class Test>
Value pick_items(Value list, Test test) {
  ListBuilder result;
  for (Value x : list_items(list))
    if (test(x)) result.add(x);
  return result.list();
}

template <class Test>
bool any_item(Value list, Test test) {
  for (Value x : list_items(list))
    if (test(x)) return true;
  return false;
}

template <class Test>
bool all_items(Value list, Test test) {
  return !any_item(list, [&](Value x) { return !test(x); });
}

// The position of the first item that passes the test, or -1.
template <class Test>
int position_in(Value list, Test test) {
  int position = 0;
  for (Value x : list_items(list)) {
    if (test(x)) return position;
    ++position;
  }
  return -1;
}

// Among the arguments of `form`, stands for the elements of a list.
struct Splice {
  Value list;
};

inline Splice splice(Value list) { return {list}; }

namespace detail {
inline void add_to_form(ListBuilder& builder, Value x) { builder.add(x); }
void add_to_form(ListBuilder& builder, Splice spliced);
}  // namespace detail

// A new plain list: `form("if"_sym, test, form("seq"_sym, splice(body)))`.
template <class... Parts>
Value form(const Parts&... parts) {
  ListBuilder builder;
  (detail::add_to_form(builder, parts), ...);
  return builder.list();
}

inline Value quoted(Value x) { return form("quote"_sym, x); }

}  // namespace vob
