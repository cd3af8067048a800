// Making collections of any class from native code, in linear time and with the effect of the
// protocol's own steps.
#pragma once

#include "vob/support/elements.h"

namespace vob {

// Stores into a collection as `fab-elt-setter` does. A list that is filled in the order of its keys
// is walked once.
class Filler {
 public:
  explicit Filler(Value target);

  void store(Value key, Value x) {
    if (kind_ != Kind::flat || !Storage(target_).store(key, x)) store_by_key(key, x);
  }

 private:
  enum class Kind { flat, list, other };

  void store_by_key(Value key, Value x);

  Kind kind_ = Kind::other;
  Value target_;
  Value next_pair_;
  int next_index_ = 0;
};

// Builds, from front to back, what `col-res` would make of `model` and a list of the elements.
class SequenceBuilder {
 public:
  explicit SequenceBuilder(Value model);

  void add(Value x) { route_ == Route::flat ? buffer_.add(x) : list_.add(x); }
  // Call this once.
  Value finish();

 private:
  enum class Route { list, flat, conversion };

  Route route_ = Route::conversion;
  Value model_;
  ListBuilder list_;
  ValueBuffer buffer_;
};

// Whether a sequence computed from `c` is simply a new string of the characters.
bool yields_plain_strings(Value c);

}  // namespace vob
