// `for (Value x : elements(c))` walks any collection as its enumerator would.
//
// Plain lists, tuples and argument views are read in place while no program has changed how they
// are enumerated.
#pragma once

#include "vob/support/lists.h"

namespace vob {

class Elements {
 public:
  struct End {};

  explicit Elements(Value collection);

  Value operator*() const {
    switch (kind_) {
      case Kind::list: return head_of(cursor_);
      case Kind::block: return first_[index_ * step_];
      default: return enumerated_element();
    }
  }
  void operator++() {
    safe_point();
    ++index_;
    if (kind_ == Kind::list) cursor_ = tail_of(cursor_);
    if (kind_ == Kind::enumerator) advance_enumerator();
  }
  bool operator!=(End) const {
    switch (kind_) {
      case Kind::list: return !is_end(cursor_);
      case Kind::block: return index_ < count_;
      default: return !enumerator_finished();
    }
  }
  Elements begin() const { return *this; }
  End end() const { return {}; }

 private:
  enum class Kind { list, block, enumerator };

  bool enumerator_finished() const;
  Value enumerated_element() const;
  void advance_enumerator();

  Kind kind_ = Kind::enumerator;
  Value cursor_;  // the rest of the list, the block or the enumerator
  const Value* first_ = nullptr;
  int index_ = 0, count_ = 0, step_ = 1;
};

inline Elements elements(Value collection) { return Elements(collection); }

}  // namespace vob
