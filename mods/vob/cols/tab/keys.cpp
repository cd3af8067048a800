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

// ---- Hashes ----

int tuple_hash(Value tuple) {
  unsigned hash = 0;
  // Multiplying makes the order count: element hashes 1 and 2 give 33, but 2 and 1 give 63.
  // Unsigned arithmetic lets long tuples wrap without signed overflow.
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
    // A hash below 2^57 has room for this shift. Both A and a are masked to 1, so Ab and aB each
    // give 1 * 64 + 2 = 66. Other characters may collide too, which the key test sorts out.
    hash = (hash << 6) + (c & 0x9F);
  }
  return int(hash % modulus);
}

// Strings that are equal here must get the same caseless_hash, or a lookup would probe the wrong
// buckets.
bool caseless_equal(std::string_view x, std::string_view y) {
  return std::ranges::equal(x, y, [](char a, char b) { return lower_case(a) == lower_case(b); });
}

}  // namespace

KeyRules::KeyRules(Value table) {
  // While both functions are as built, the answers for the system's own classes are known without
  // dispatch. They repeat the methods in define_keys, so the two places must change together.
  // Subclasses fail is_exactly and are asked by call.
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

int KeyRules::hash_by_call(Value hash, Value key) {
  // A key that is not a string takes the call below instead, as text_of needs one.
  if (hash == case_insensitive_string_hash && case_insensitive_string_hash.as_built() &&
      key.is_str())
    return caseless_hash(text_of(key));
  return as_int(hash(key));
}

KeyRules::Place KeyRules::find_by_test(Value test, Value key, Store store, int hash) {
  // Floats and characters come here even under the plain rules, because comparing their words is
  // not enough.
  if (test == eq_eq)
    return search(store, hash, [=](Value stored) { return is_identical(key, stored); });
  // What depends on the key alone is settled once, before the probe; each stored key is still
  // checked for being a string.
  const bool caseless = test == case_insensitive_string_equal &&
                        case_insensitive_string_equal.as_built() && key.is_str();
  return search(store, hash, [&](Value stored) {
    return caseless && stored.is_str() ? caseless_equal(text_of(key), text_of(stored))
                                       : bool(test(key, stored));
  });
}

void define_keys() {
  define_function(rot, {{"x", Int}, {"n", Int}}, Int,
                  [](Value x, Value places) { return bar(gt_gt(x, places), lt_lt(x, places)); });

  // The classes with methods of their own below are the ones that is_hashed_by_address leaves out;
  // the two lists must agree.
  define_default(id_hash, {"x"}, Any, [](Value x) { return address_of(x); });
  define_method(id_hash, {{"x", Log}}, Int, [](Value x) { return x ? 131 : 149; });
  // For example, 0 hashes to 31, and 1 to 32768 - 1 + 31 = 32798.
  define_method(id_hash, {{"x", Int}}, Int, integer_hash);
  // `==` looks at the low eight bits of a character only.
  define_method(id_hash, {{"x", Chr}}, Int, [](Value x) { return id_hash(as_code(x) & 0xFF); });
  // Hashing the bits rather than the address lets separate float objects with the same bits share
  // a hash.
  define_method(id_hash, {{"x", Flo}}, Int, [](Value x) { return as_int(flo_bits(x)) + 89; });
  define_method(id_hash, {{"x", Tup}}, Int, tuple_hash);

  define_function(case_insensitive_string_hash, {{"s", Str}}, Int, caseless_hash);
  define_function(case_insensitive_string_equal, {{"x", Str}, {"y", Str}}, Log, caseless_equal);

  define_default(tab_hash, {{"t", Tab}}, Fun, [](Value) -> Value { return id_hash; });
  define_method(key_test, {{"t", Tab}}, [](Value) -> Value { return eq_eq; });

  // The hash and the test are replaced as a pair, since id_hash would part strings that differ
  // only in case.
  define_method(tab_hash, {{"t", StrTab}},
                [](Value) -> Value { return case_insensitive_string_hash; });
  define_method(key_test, {{"t", StrTab}},
                [](Value) -> Value { return case_insensitive_string_equal; });
  define_method(key_type, {{"t", StrTab}}, [](Value) -> Value { return Str; });
  define_method(elt_type, {{"t", StrTab}}, [](Value) -> Value { return Sym; });
}

}  // namespace vob::tables
