// What the sources of vob/cols/tab share: the view of a store, and the hashing of keys.
#pragma once

#include "vob/boot.h"
#include "vob/cols/col.h"
#include "vob/cols/tab.h"
#include "vob/support/props.h"

namespace vob::tables {

// A `<tab-vec>` whose geometry has been checked against its cells. An operation works on one such
// view throughout, so it stays inside the cells even if a key's methods or another thread give the
// table a new store meanwhile.
//
// Each bucket is `depth` key cells followed by as many value cells.
class Store {
 public:
  // A malformed store is an error; if that is resumed, the view has no buckets.
  explicit Store(Value tab_vec);
  static Store of(Value table) { return Store(sys_vector(table)); }

  Value object() const { return object_; }
  int buckets() const { return buckets_; }
  int depth() const { return depth_; }
  int slots() const { return buckets_ * depth_; }

  Value* keys(int bucket) const { return cells_ + 2 * depth_ * bucket; }
  Value& value(Value* key_cell) const { return key_cell[depth_]; }

  // Calls `visit` on the key cells of each bucket of the hash's probe sequence until it answers
  // true, and tells whether it did.
  template <class Visit>
  bool probe(int hash, Visit visit) const {
    if (buckets_ == 0) return false;
    int bucket = modulo(hash, buckets_);
    if (visit(keys(bucket))) return true;
    const int step = modulo(hash, step_modulus_) + 1;
    for (int visited = 1; visited < buckets_; ++visited) {
      bucket += bucket < step ? buckets_ - step : -step;
      if (visit(keys(bucket))) return true;
    }
    return false;
  }

  // Calls `visit(key, value)` on every entry, in enumeration order.
  template <class Visit>
  void for_each(Visit visit) const {
    for (int bucket = 0; bucket < buckets_; ++bucket)
      for (Value* cell = keys(bucket); cell != keys(bucket) + depth_; ++cell)
        if (const Value key = *cell; is_key(key)) visit(key, value(cell));
  }

  // Fills a free slot. A thread that sees the key must see the value too.
  void put(Value* key_cell, Value key, Value x) const {
    value(key_cell) = x;
    publish(*key_cell, key);
  }

  static bool is_key(Value cell) {
    return cell != k_nul_cell_marker && cell != k_vacated_cell_marker;
  }

 private:
  // Takes the secondary modulus, the bucket count, the depth and the cells, if they fit together.
  bool adopt(const Value* props);

  static int modulo(int n, int modulus) {
    const int remainder = n % modulus;
    return remainder < 0 ? remainder + modulus : remainder;
  }

  Value object_;
  Value* cells_ = nullptr;
  int buckets_ = 0, depth_ = 0, step_modulus_ = 0;
};

// How one table hashes and compares keys: its `tab-hash` and its `key-test`.
class KeyRules {
 public:
  explicit KeyRules(Value table);

  // The number that picks the key's probe sequence in `store`.
  int probe_hash(Value key, const Store& store) const;

  // The key cell that holds `key` and, failing that, the one where it belongs. Either may be null.
  struct Place {
    Value* found = nullptr;
    Value* free = nullptr;
  };
  Place find(Value key, const Store& store) const;

 private:
  Value hash_, test_;
};

Value table_full_error();
// A `<tab-vec>` for a table that is meant to hold `capacity` keys.
Value store_for_capacity(int capacity);

void define_stores();
void define_keys();
void define_enumerator();

}  // namespace vob::tables
