// Hashing keys, comparing them, and finding them in a store.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "vob/any.h"
#include "vob/cols/tab/internal.h"
#include "vob/macros.h"
#include "vob/math.h"
#include "vob/support/elements.h"
#include "vob/support/operators.h"
#include "vob/support/text.h"

namespace vob::tables {
namespace {

// ---- Hashes; their arithmetic wraps as that of fixnums does ----

int wrapped(unsigned n) { return Value(n).int_value(); }

int rotated(int n, int places) { return wrapped(n >> places | unsigned(n) << places); }

int integer_hash(int n) { return wrapped(std::abs(wrapped(rotated(n, 15) - n + 31))); }

int tuple_hash(Value tuple) {
  unsigned hash = 0;
  for (Value x : elements(tuple)) hash = hash * 31 + as_int(id_hash(x));
  return wrapped(hash);
}

// The mask drops the bit in which the cases of a letter differ.
int caseless_hash(std::string_view text) {
  constexpr std::uint64_t modulus = 970747;
  std::uint64_t hash = 0;
  for (char c : text) {
    // Reducing only when the next shift needs the room gives the same remainder.
    if (hash >> 57) hash %= modulus;
    hash = (hash << 6) + (c & 0x9F);
  }
  return int(hash % modulus);
}

bool caseless_equal(std::string_view x, std::string_view y) {
  return std::ranges::equal(x, y, [](char a, char b) { return lower_case(a) == lower_case(b); });
}

// ---- Finding ----

bool is_hashed_by_address(Value key) {
  return key.is_object() && !key.is_flo() && !key.is(Tup) && !key.is(Log) && !key.is(Int) &&
         !key.is(Chr);
}

int call_hash(Value hash, Value key, bool plain) {
  if (hash == id_hash && (plain || id_hash.as_built(key))) {
    if (key.is_fixnum()) return integer_hash(key.int_value());
    if (is_hashed_by_address(key) && (plain || address_of.as_built()))
      return wrapped(unsigned(key.word()));
  } else if (hash == case_insensitive_string_hash && case_insensitive_string_hash.as_built() &&
             key.is_str()) {
    return caseless_hash(text_of(key));
  }
  return as_int(hash(key));
}

// A vacated slot is taken again only if the search ends in its bucket. Buckets of one cell, as
// every small store has, leave out the walk over the bucket.
template <class Matches>
KeyRules::Place search(const Store& store, int hash, Matches matches) {
  const Value never_used = k_nul_cell_marker, vacated = k_vacated_cell_marker;
  KeyRules::Place place;
  if (store.depth() == 1) {
    store.probe(hash, [&](Value* cell) {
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

}  // namespace

KeyRules::KeyRules(Value table) {
  const bool as_built = all_as_built(key_test, tab_hash);
  if (as_built && (table.is_exactly(Tab) || table.is_exactly(Set))) {
    hash_ = id_hash;
    test_ = eq_eq;
  } else if (as_built && table.is_exactly(StrTab)) {
    hash_ = case_insensitive_string_hash;
    test_ = case_insensitive_string_equal;
  } else {
    hash_ = tab_hash(table);
    test_ = key_test(table);
  }
}

int KeyRules::probe_hash(Value key, const Store& store) const {
  const int hash = call_hash(hash_, key, plain_);
  // An integer's hash has only 15 bits' worth of values: it depends on the difference of the
  // integer's two halves. A large store mixes the upper half in again, or long runs of integers
  // would share probe sequences and take quadratic time.
  if (store.depth() < 8 || !key.is_fixnum() || test_ != eq_eq) return hash;
  return wrapped(hash + unsigned(key.int_value() / (1 << 15)) * 0x9E3779B1u);
}

// Every lookup and store comes here, so its helpers are expanded in it.
[[gnu::flatten]] KeyRules::Place KeyRules::find(Value key, const Store& store) const {
  const int hash = probe_hash(key, store);

  if (test_ == eq_eq) {
    if ((plain_ || eq_eq.as_built()) && !key.is_flo() && !key.is_chr())
      return search(store, hash, [=](Value stored) { return stored == key; });
    return search(store, hash, [=](Value stored) { return is_identical(key, stored); });
  }
  const bool caseless = test_ == case_insensitive_string_equal &&
                        case_insensitive_string_equal.as_built() && key.is_str();
  return search(store, hash, [&](Value stored) {
    return caseless && stored.is_str() ? caseless_equal(text_of(key), text_of(stored))
                                       : bool(test_(key, stored));
  });
}

void define_keys() {
  define_function(rot, {{"x", Int}, {"n", Int}}, Int,
                  [](Value x, Value places) { return bar(gt_gt(x, places), lt_lt(x, places)); });

  define_default(id_hash, {"x"}, Any, [](Value x) { return address_of(x); });
  define_method(id_hash, {{"x", Log}}, Int, [](Value x) { return x ? 131 : 149; });
  define_method(id_hash, {{"x", Int}}, Int, integer_hash);
  // `==` looks at the low eight bits of a character only.
  define_method(id_hash, {{"x", Chr}}, Int, [](Value x) { return id_hash(as_code(x) & 0xFF); });
  define_method(id_hash, {{"x", Flo}}, Int, [](Value x) { return as_int(flo_bits(x)) + 89; });
  define_method(id_hash, {{"x", Tup}}, Int, tuple_hash);

  define_function(case_insensitive_string_hash, {{"s", Str}}, Int, caseless_hash);
  define_function(case_insensitive_string_equal, {{"x", Str}, {"y", Str}}, Log, caseless_equal);

  define_default(tab_hash, {{"t", Tab}}, Fun, [](Value) -> Value { return id_hash; });
  define_method(key_test, {{"t", Tab}}, [](Value) -> Value { return eq_eq; });

  define_method(tab_hash, {{"t", StrTab}},
                [](Value) -> Value { return case_insensitive_string_hash; });
  define_method(key_test, {{"t", StrTab}},
                [](Value) -> Value { return case_insensitive_string_equal; });
  define_method(key_type, {{"t", StrTab}}, [](Value) -> Value { return Str; });
  define_method(elt_type, {{"t", StrTab}}, [](Value) -> Value { return Sym; });
}

}  // namespace vob::tables
