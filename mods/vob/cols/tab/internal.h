// What the sources of vob/cols/tab share: the view of a store, and the hashing of keys.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "vob/any.h"
#include "vob/boot.h"
#include "vob/cols/col.h"
#include "vob/cols/tab.h"
#include "vob/macros.h"
#include "vob/support/props.h"

namespace vob::tables {

// A modulus m is reduced by multiplying with 2^64 / m, rounded up: the low 64 bits of the product
// are the fraction of the quotient, and their product with m has the remainder above them. That is
// exact for every 32-bit dividend. Each store's two moduli are a pair of twin primes, so the pair's
// reciprocals are found by the smaller, in a table of all the pairs with open addressing.
struct Reciprocals {
  int prime = 0;
  std::uint64_t of_prime = 0, of_twin = 0;
};

constexpr int reciprocal_slots = 1024;
extern const std::array<Reciprocals, reciprocal_slots> reciprocal_table;

constexpr int reciprocal_slot(int prime) {
  return int(unsigned(prime) * 2654435761u >> 22) % reciprocal_slots;
}

// Null if the prime is not one of the table's.
inline const Reciprocals* reciprocals_of(int prime) {
  for (int slot = reciprocal_slot(prime);; slot = (slot + 1) % reciprocal_slots) {
    const Reciprocals& entry = reciprocal_table[slot];
    if (entry.prime == prime) return &entry;
    if (!entry.prime) return nullptr;
  }
}

// A `<tab-vec>` whose geometry has been checked against its cells. An operation works on one such
// view throughout, so it stays inside the cells even if a key's methods or another thread give the
// table a new store meanwhile.
//
// Each bucket is `depth` key cells followed by as many value cells.
class Store {
 public:
  // A malformed store is an error; if that is resumed, the view has no buckets. A plain table's
  // guards vouch for the props of its store.
  explicit Store(Value tab_vec, bool plain = false);
  static Store of(Value table, bool plain = false);

  Value object() const { return object_; }
  // Whether the store is a plain table's and its props lie in their places.
  bool is_plain(bool of_plain_table) const { return of_plain_table && object_.is_exactly(TabVec); }
  int buckets() const { return buckets_; }
  int depth() const { return depth_; }
  int slots() const { return buckets_ * depth_; }

  Value* keys(int bucket) const { return cells_ + 2 * depth_ * bucket; }
  Value& value(Value* key_cell) const { return key_cell[depth_]; }

  // Calls `visit` on the key cells of each bucket of the hash's probe sequence until it answers
  // true, and tells whether it did.
  template <class Visit>
  bool probe(int hash, Visit visit) const {
    return probe_by(2L * depth_, hash, visit);
  }
  // The same for a store of one-cell buckets, whose step from cell to cell is known here.
  template <class Visit>
  bool probe_cells(int hash, Visit visit) const {
    return probe_by(2, hash, visit);
  }

  // Calls `visit(key, value)` on every entry, in enumeration order.
  template <class Visit>
  void for_each(Visit visit) const {
    every([&](Value key, Value x) { return visit(key, x), true; });
  }
  // The same while `visit` answers true; tells whether it always did.
  template <class Visit>
  bool every(Visit visit) const {
    for (int bucket = 0; bucket < buckets_; ++bucket)
      for (Value* cell = keys(bucket); cell != keys(bucket) + depth_; ++cell)
        if (const Value key = *cell; is_key(key) && !visit(key, value(cell))) return false;
    return true;
  }
  // The same, where each visit needs memory that the entry's key or value tells: `coming(key,
  // value)` sees each entry some entries before `visit(key, value, note)` does, and answers the
  // note, so that the memory is fetched meanwhile. Nothing may change the store in between. A
  // small store's entries need no waiting.
  template <class Coming, class Visit>
  bool every_ahead(Coming coming, Visit visit) const {
    if (!is_large())
      return every([&](Value key, Value x) { return visit(key, x, coming(key, x)); });
    constexpr int ahead = 16;
    struct Waiting {
      Value* cell;
      decltype(coming(Value(), Value())) note;
    } waiting[ahead];
    int count = 0;
    const auto visit_waiting = [&](const Waiting& entry) {
      return visit(*entry.cell, value(entry.cell), entry.note);
    };
    for (int bucket = 0; bucket < buckets_; ++bucket)
      for (Value* cell = keys(bucket); cell != keys(bucket) + depth_; ++cell) {
        if (!is_key(*cell)) continue;
        Waiting& slot = waiting[count++ % ahead];
        if (count > ahead && !visit_waiting(slot)) return false;
        slot = {cell, coming(*cell, value(cell))};
      }
    for (int i = std::max(0, count - ahead); i < count; ++i)
      if (!visit_waiting(waiting[i % ahead])) return false;
    return true;
  }

  // Fills a free slot. A thread that sees the key must see the value too.
  void put(Value* key_cell, Value key, Value x) const {
    value(key_cell) = x;
    publish(*key_cell, key);
  }

  // Whether the store is too large for its buckets to stay in the cache.
  bool is_large() const { return slots() >= 1 << 16; }
  // The bucket where the hash's probe sequence starts.
  int home(int hash) const { return modulo(hash, buckets_, buckets_reciprocal_); }
  // Asks for the first key cells of the hash's bucket to be brought into the cache. (Expanded in
  // place, since a function that only does this would count as one without effect and be left
  // out.)
  [[gnu::always_inline]] void prefetch(int hash) const {
    Value* const cells = keys(home(hash));
    __builtin_prefetch(cells);
    __builtin_prefetch(cells + 8);
  }

  static bool is_key(Value cell) {
    return cell != k_nul_cell_marker && cell != k_vacated_cell_marker;
  }

 private:
  // Takes the secondary modulus, the bucket count, the depth and the cells, if they fit together.
  bool adopt(const Value* props);
  // Those props as their getters give them. (The view itself is filled by `adopt` alone, so that it
  // can live in registers.)
  static std::array<Value, 4> props_through_calls(Value tab_vec);

  // Buckets lie `bucket_cells` apart, and the sequence steps back by whole buckets, round the end.
  template <class Visit>
  bool probe_by(long bucket_cells, int hash, Visit visit) const {
    if (buckets_ == 0) return false;
    const long span = bucket_cells * buckets_;
    long at = bucket_cells * home(hash);
    if (visit(cells_ + at)) return true;
    const long step = bucket_cells * (modulo(hash, step_modulus_, step_reciprocal_) + 1);
    for (int visited = 1; visited < buckets_; ++visited) {
      at -= step;
      if (at < 0) at += span;
      if (visit(cells_ + at)) return true;
    }
    return false;
  }

  // `n` modulo `modulus`, from 0 up. A reciprocal of 0 means that the modulus has none in the
  // table of the primes, and then it divides.
  static int modulo(int n, int modulus, std::uint64_t reciprocal) {
    const unsigned magnitude = n < 0 ? 0u - unsigned(n) : unsigned(n);
    const unsigned remainder =
        VOB_LIKELY(reciprocal)
            ? unsigned((unsigned __int128)(reciprocal * magnitude) * unsigned(modulus) >> 64)
            : magnitude % unsigned(modulus);
    return n < 0 && remainder ? modulus - int(remainder) : int(remainder);
  }

  Value object_;
  Value* cells_ = nullptr;
  int buckets_ = 0, depth_ = 0, step_modulus_ = 0;
  std::uint64_t buckets_reciprocal_ = 0, step_reciprocal_ = 0;
};

inline bool Store::adopt(const Value* props) {
  const Value step_modulus = props[0], buckets = props[1], depth = props[2], data = props[3];
  if (!step_modulus.is_fixnum() || !buckets.is_fixnum() || !depth.is_fixnum() ||
      !data.has_boot_class(VOB_REP) || depth.int_value() < 1 || step_modulus.int_value() < 1 ||
      step_modulus.int_value() >= buckets.int_value() ||
      2L * buckets.int_value() * depth.int_value() > block_length(data))
    return false;
  cells_ = slots_of(data).data;
  buckets_ = buckets.int_value();
  depth_ = depth.int_value();
  step_modulus_ = step_modulus.int_value();
  if (const Reciprocals* pair = reciprocals_of(step_modulus_)) {
    step_reciprocal_ = pair->of_prime;
    if (buckets_ == step_modulus_ + 2) buckets_reciprocal_ = pair->of_twin;
  }
  return true;
}

inline Store::Store(Value tab_vec, bool plain) : object_(tab_vec) {
  constexpr int secondary_modulus_slot = 2;
  if (VOB_LIKELY(tab_vec.is_exactly(TabVec) &&
                 (plain ||
                  all_as_built(sys_secondary_modulus, sys_n_buckets, sys_bucket_depth, sys_data)) &&
                 adopt(&tab_vec.slot(secondary_modulus_slot))))
    return;
  if (!adopt(props_through_calls(tab_vec).data())) internal_error("Malformed table store");
}

// Whether a lookup or a store in `table` may skip every function of the protocol: the table is a
// `<tab>` or a `<set>`, hashes its keys with `id-hash`, compares them with `==` and keeps its
// store in its props, all as the system built them. One guard tells.
extern const GuardSet plain_guards;

inline bool is_plain(Value table) {
  return (table.is_exactly(Tab) || table.is_exactly(Set)) && plain_guards.holds();
}

// Where a plain table keeps its props. A `<set>` has those of a `<tab>`, and the layout of a
// class of the system never changes.
struct Layout {
  int vector = 0, count = 0, growth_threshold = 0;
};
extern constinit Layout plain_layout;

// The prop of `object` that `getter` reads; in place if `plain` and the prop is set.
inline Value prop_of(const AccessorVariable& getter, Value object, int slot, bool plain) {
  if (plain && object.slot(slot) != Unset) return object.slot(slot);
  return getter(object);
}

inline Store Store::of(Value table, bool plain) {
  return Store(prop_of(sys_vector, table, plain_layout.vector, plain), plain);
}

// ---- Hashes; their arithmetic wraps as that of fixnums does ----

inline int wrapped(unsigned n) { return Value(n).int_value(); }

inline int rotated(int n, int places) { return wrapped(n >> places | unsigned(n) << places); }

inline int integer_hash(int n) { return wrapped(std::abs(wrapped(rotated(n, 15) - n + 31))); }

// Keys whose `id-hash` is their address, if the system's `address-of` gives it.
inline bool is_hashed_by_address(Value key) {
  return key.is_object() && !key.is_flo() && !key.is(Tup) && !key.is(Log) && !key.is(Int) &&
         !key.is(Chr);
}

// How one table hashes and compares keys: its `tab-hash` and its `key-test`. Lookups and stores
// in a plain table, keyed by anything that `==` compares by its word, are expanded in place; the
// rest calls out.
class KeyRules {
 public:
  explicit KeyRules(Value table);
  // Those of a plain table.
  static KeyRules plain() {
    KeyRules rules;
    rules.hash_ = id_hash;
    rules.test_ = eq_eq;
    rules.plain_ = true;
    return rules;
  }

  // The number that picks the key's probe sequence in `store`.
  int probe_hash(Value key, const Store& store) const {
    const int hash = hash_of(key);
    // An integer's hash has only 15 bits' worth of values: it depends on the difference of the
    // integer's two halves. A large store mixes the upper half in again, or long runs of integers
    // would share probe sequences and take quadratic time.
    if (store.depth() < 8 || !key.is_fixnum() || (!plain_ && test_ != eq_eq)) return hash;
    return wrapped(hash + unsigned(key.int_value() / (1 << 15)) * 0x9E3779B1u);
  }

  // The key cell that holds `key` and, failing that, the one where it belongs. Either may be null.
  struct Place {
    Value* found = nullptr;
    Value* free = nullptr;
  };
  Place find(Value key, const Store& store) const {
    const int hash = probe_hash(key, store);
    if ((plain_ || (test_ == eq_eq && eq_eq.as_built())) && !key.is_flo() && !key.is_chr())
      return search(store, hash, [=](Value stored) { return stored == key; });
    return find_by_test(test_, key, store, hash);
  }

 private:
  KeyRules() = default;

  int hash_of(Value key) const {
    if (plain_ || (hash_ == id_hash && id_hash.as_built(key))) {
      if (key.is_fixnum()) return integer_hash(key.int_value());
      if (is_hashed_by_address(key) && (plain_ || address_of.as_built()))
        return wrapped(unsigned(key.word()));
    }
    return hash_by_call(hash_, key);
  }
  // These take copies, so that the callers' rules and views may stay in registers.
  static int hash_by_call(Value hash, Value key);
  static Place find_by_test(Value test, Value key, Store store, int hash);

  // A vacated slot is taken again only if the search ends in its bucket. Buckets of one cell, as
  // every small store has, leave out the walk over the bucket.
  template <class Matches>
  static Place search(const Store& store, int hash, Matches matches) {
    const Value never_used = k_nul_cell_marker, vacated = k_vacated_cell_marker;
    Place place;
    if (store.depth() == 1) {
      store.probe_cells(hash, [&](Value* cell) {
        const Value stored = *cell;
        if (stored == never_used) return place.free = cell, true;
        return stored != vacated && matches(stored) && (place.found = cell, true);
      });
      return place;
    }
    store.probe(hash, [&](Value* keys) {
      Value* reusable = nullptr;
      for (Value* cell = keys; cell != keys + store.depth(); ++cell) {
        const Value stored = *cell;
        if (stored == never_used) {
          place.free = reusable ? reusable : cell;
          return true;
        }
        if (stored == vacated) {
          if (!reusable) reusable = cell;
        } else if (matches(stored)) {
          place.found = cell;
          return true;
        }
      }
      return false;
    });
    return place;
  }

  Value hash_, test_;
  bool plain_ = false;
};

Value table_full_error();
// A `<tab-vec>` for a table that is meant to hold `capacity` keys.
Value store_for_capacity(int capacity);

void define_stores();
void define_keys();
void define_enumerator();

}  // namespace vob::tables
