// Making collections of any class from native code, in linear time and with the effect of the
// protocol's own steps.
#pragma once

#include "vob/support/elements.h"

namespace vob {

// The pairs of a list by their indices, found on the way to the highest index asked for, so that
// keys in any order cost one walk of the list.
class ListPlaces {
 public:
  ListPlaces() = default;
  // `own` tells whether the list's own methods would answer for the keys.
  ListPlaces(Value c, bool own) : rest_(own && c.is(Lst) ? c : Value()) {}

  // The pair at `key`, #f where the list has no such index, or null where a generic must answer.
  Value at(Value key);
  // Stores `x` at `key` if the list has that place and answers for it.
  bool store(Value key, Value x);

 private:
  Value rest_;
  ValueBuffer pairs_;
};

// Stores into a collection as `fab-elt-setter` does. A list is walked once, whatever the order of
// the keys.
class Filler {
 public:
  explicit Filler(Value target);

  void store(Value key, Value x) {
    if (kind_ != Kind::flat || !Storage(target_).store(key, x)) store_by_key(key, x);
  }
  // Stores the entries of a table at once, where that may be done; tells whether it was.
  bool take_table(Value source);
  // Stores, from the first, the elements of a built-in sequence that are read in place, for as long
  // as each is stored in place too, as `store` would store them under their indices. Tells how many
  // it stored, and whether that was all of them.
  struct Taken {
    int count = 0;
    bool all = false;
  };
  Taken take_in_place(Value source);

 private:
  enum class Kind { flat, list, other };

  void store_by_key(Value key, Value x);

  Kind kind_ = Kind::other;
  Value target_;
  Value next_pair_;
  int next_index_ = 0;
  ListPlaces places_;
};

// Builds, from front to back, what `col-res` would make of `model` and a list of the elements.
class SequenceBuilder {
 public:
  explicit SequenceBuilder(Value model);

  void add(Value x) { route_ == Route::flat ? buffer_.add(x) : list_.add(x); }
  // Call this once.
  Value finish();

  // What compiled code needs to build the same sequence from a plain list of the elements that it
  // has made itself: the way this builder goes, and what such a builder finishes with that list.
  int way() const { return static_cast<int>(route_); }
  static Value finish(Value model, int way, Value elements);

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
