// `for (Value x : elements(c))` walks any collection as its enumerator would. Where the keys are
// wanted, or several collections are walked together: `for (Elements e(c); e; ++e)`.
//
// Built-in lists, flat sequences and counting ranges are read in place while no program has changed
// how they are enumerated.
#pragma once

#include "vob/support/fast_paths.h"
#include "vob/support/lists.h"

namespace vob {

class Elements {
 public:
  struct End {};

  explicit Elements(Value collection);

  // Whether there is a present element.
  explicit operator bool() const {
    switch (kind_) {
      case Kind::list: return !is_end(cursor_);
      case Kind::enumerator: return !fin_p(cursor_);
      default: return index_ < count_;
    }
  }
  // A pair's head is read in place; anything else costs a call.
  Value operator*() const {
    if (kind_ == Kind::list && cursor_.has_boot_class(VOB_LST) && cursor_.slot(0) != Unset)
      return cursor_.slot(0);
    return element();
  }
  Value key() const { return kind_ == Kind::enumerator ? now_key(cursor_) : Value(index_); }
  // Calls `f` on the key and the element.
  Value call_keyed(Value f) const {
    const Value present_key = key();
    return f(present_key, **this);
  }
  // How many elements came before.
  int index() const { return index_; }

  void operator++() {
    safe_point();
    ++index_;
    if (kind_ == Kind::list)
      cursor_ = tail_of(cursor_);
    else if (kind_ == Kind::vector)
      find_storage();
    else if (kind_ == Kind::enumerator)
      cursor_ = nxt(cursor_);
  }

  bool operator!=(End) const { return bool(*this); }
  Elements begin() const { return *this; }
  End end() const { return {}; }

  // How compiled code may walk the same elements in place, from the state that this walk starts
  // in: the pairs of a plain list from `cursor()`, the store of a plain vector, which it finds anew
  // at each step, or `count()` numbers on from the fixnum `cursor()`.
  enum class Way { none, list, vector, count };
  Way way_in_place() const {
    switch (kind_) {
      case Kind::list: return cursor_.has_boot_class(VOB_LST) ? Way::list : Way::none;
      case Kind::vector: return Way::vector;
      case Kind::count: return Way::count;
      default: return Way::none;
    }
  }
  Value cursor() const { return cursor_; }
  int count() const { return count_; }

 private:
  enum class Kind { list, enumerator, count, block, vector };

  Value element() const;
  void find_storage();
  bool start_counting();

  Kind kind_ = Kind::enumerator;
  int index_ = 0, count_ = 0;
  Value cursor_;  // the rest of the list, the enumerator, the first number or the flat sequence
  Storage storage_;
};

inline Elements elements(Value collection) { return Elements(collection); }

// Whether the built-in sequences are enumerated as they were built to be.
bool enumerates_as_built();

}  // namespace vob
