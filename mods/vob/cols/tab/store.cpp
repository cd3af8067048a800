// The stores of tables: their geometry, and the move from one store to the next.
#include <algorithm>
#include <array>
#include <cstdint>

#include "vob/class.h"
#include "vob/cols/rep.h"
#include "vob/cols/tab/internal.h"
#include "vob/macros.h"
#include "vob/support/elements.h"

namespace vob::tables {
namespace {

// For each p, p + 2 is prime too. A store has p + 2 buckets and probes in steps from 1 to p, so a
// probe sequence reaches every bucket.
constexpr int twin_primes[] = {
    3,      5,      11,     17,     29,     41,     59,     71,     101,    107,    137,    149,
    179,    191,    197,    227,    239,    269,    281,    311,    347,    419,    431,    461,
    521,    569,    599,    617,    641,    659,    809,    881,    1019,   1049,   1091,   1151,
    1229,   1277,   1319,   1427,   1481,   1607,   1667,   1721,   1787,   1871,   1931,   1997,
    2081,   2141,   2267,   2339,   2549,   2657,   2729,   2801,   2969,   3119,   3251,   3359,
    3461,   3557,   3671,   3767,   3917,   4019,   4127,   4241,   4421,   4547,   4721,   4931,
    5099,   5231,   5417,   5639,   5849,   6089,   6269,   6449,   6659,   6827,   7127,   7307,
    7547,   7757,   8009,   8219,   8429,   8819,   9041,   9281,   9629,   9929,   10271,  10529,
    10859,  11159,  11489,  11831,  12161,  12539,  12917,  13337,  13679,  14081,  14447,  14867,
    15269,  15731,  16139,  16631,  17189,  17657,  18119,  18911,  19421,  19961,  20477,  21011,
    21557,  22109,  22697,  23291,  23909,  24917,  25577,  26249,  26951,  27689,  28409,  29129,
    29879,  30839,  31721,  32531,  33587,  34469,  35447,  36341,  37307,  38327,  39341,  40427,
    41519,  42569,  43649,  44771,  46049,  47351,  48647,  49919,  51197,  52541,  53897,  55331,
    56807,  58367,  60089,  61979,  63587,  65267,  66947,  68711,  70457,  72227,  74099,  75989,
    78137,  80147,  82217,  84317,  86531,  88799,  91079,  93479,  95957,  98387,  101111, 103811,
    106451, 109139, 112067, 115019, 117977, 120941, 124121, 127247, 130619, 133979, 137867, 141497,
    145511, 149249, 153071, 156941, 160967, 165047, 169217, 173669, 178037, 182639, 187337, 192191,
    197159, 202127, 207239, 212669, 218081, 223679, 229547, 235307, 241259, 247337, 253607, 259991,
    266681, 273641, 280547, 287669, 294947, 302579, 310229, 318179, 326351, 334547, 343307, 351929,
    360779, 369959, 379397, 388931, 398729, 408911, 419189, 429731, 440549, 451667, 463031, 474707,
    486641, 498857, 511631, 524507, 538049, 551651, 565517, 579881, 594467, 609599, 625109, 641129,
    657311, 674057, 691109, 708479, 726287, 744659, 763619, 782981, 802649, 822791, 843587, 868121,
    889871, 912449, 935591, 959207, 983327};

constexpr std::uint64_t reciprocal(std::uint64_t modulus) {
  return ~std::uint64_t(0) / modulus + 1;
}

constexpr auto reciprocal_pairs() {
  std::array<Reciprocals, reciprocal_slots> table = {};
  for (int prime : twin_primes) {
    int slot = reciprocal_slot(prime);
    while (table[slot].prime) slot = (slot + 1) % reciprocal_slots;
    table[slot] = {prime, reciprocal(prime), reciprocal(prime + 2)};
  }
  return table;
}

// Large tables have deep buckets, so that a search seldom leaves the first one.
int bucket_depth_for(int capacity) {
  int depth = 1;
  for (int threshold : {2'000, 5'000, 15'000, 50'000, 250'000})
    if (capacity >= threshold) depth *= 2;
  return depth;
}

Value choose_geometry(int capacity) {
  const int depth = bucket_depth_for(capacity);
  const int buckets_needed = (capacity + depth - 1) / depth;
  for (Value prime : elements(the_twin_primes))
    if (as_int(prime) > buckets_needed) return tuple_of(as_int(prime) + 2, depth);
  return internal_error("Not enough primes to compute new table size");
}

Value new_store(Value size, Value fill, Value buckets, Value depth, Value primary,
                Value secondary) {
  const Value cells = rep_fab(size, fill);
  if (all_as_built(new_) && cells.is_exactly(Rep))
    return instance(TabVec, 0, primary, secondary, buckets, depth, cells);
  return new_(TabVec, sys_n_buckets, buckets, sys_bucket_depth, depth, sys_primary_modulus, primary,
              sys_secondary_modulus, secondary, sys_data, cells);
}

Value empty_store(int buckets, int depth) {
  const long size = std::clamp<long>(2L * buckets * depth, -1, max_fixnum);
  return fab_tab_vec(size, k_nul_cell_marker, buckets, depth, buckets, buckets - 2);
}

// The keys are known to differ, so none is compared. Each goes to a bucket of its own, and the
// buckets of a large store lie far apart, so each is asked for some entries before it is filled,
// and the waits for them overlap.
//
// A key takes the first free cell of its bucket, and while the new store has only the entries put
// there so far, that is the cell after the last entry of the bucket. So counting each bucket's
// entries tells where an entry goes before its turn, and both its cells are fetched then. The
// count holds while that cell is found free and no bucket runs over; from the first entry where it
// does not, each goes to the first free cell of its probe sequence, as every entry would.
[[gnu::flatten]] Value copy_entries(Value table, Value tab_vec) {
  const bool plain = is_plain(table);
  const KeyRules rules = plain ? KeyRules::plain() : KeyRules(table);
  const Store target(tab_vec, plain);
  Buffer<unsigned char> counts;
  // Keys that a program's code hashes are left to the probe, since that code might touch the store.
  bool counting =
      plain && target.is_large() && target.depth() <= 255 && counts.reserve(target.buckets());
  if (counting) std::fill_n(counts.begin(), target.buckets(), 0);
  struct Place {
    int hash;
    Value* cell;
  };
  const auto fetch = [&](Value key, Value) {
    Place place = {rules.probe_hash(key, target), nullptr};
    if (!target.is_large()) return place;
    const int bucket = target.home(place.hash);
    if (counting && counts[bucket] < target.depth()) {
      place.cell = target.keys(bucket) + counts[bucket]++;
      __builtin_prefetch(place.cell, 1);
      __builtin_prefetch(&target.value(place.cell), 1);
    } else {
      counting = false;
      target.prefetch(place.hash);
    }
    return place;
  };
  const Value never_used = k_nul_cell_marker;
  Store::of(table, plain).every_ahead(fetch, [&](Value key, Value x, Place place) {
    if (place.cell && *place.cell == never_used && counting)
      return target.put(place.cell, key, x), true;
    counting = false;
    const bool placed = target.depth() == 1
                            ? target.probe_cells(place.hash,
                                                 [&](Value* cell) {
                                                   if (*cell != never_used) return false;
                                                   target.put(cell, key, x);
                                                   return true;
                                                 })
                            : target.probe(place.hash, [&](Value* keys) {
                                Value* const end = keys + target.depth();
                                Value* const cell = std::find(keys, end, never_used);
                                if (cell != end) target.put(cell, key, x);
                                return cell != end;
                              });
    if (!placed) table_full_error();
    return true;
  });
  return False;
}

// The table keeps its old store until the new one is complete.
Value move_to(Value table, Value tab_vec) {
  copy_to_new_vector(table, tab_vec);
  sys_vector_setter(tab_vec, table);
  return table;
}

Value grow(Value table) {
  const float capacity = float(Store::of(table).slots()) * as_float(tab_growth_factor(table));
  const bool countable = capacity >= 0 && capacity < float(max_fixnum);
  return move_to(table, store_for_capacity(countable ? int(capacity) : max_fixnum));
}

Value rehash(Value table) {
  const Store store = Store::of(table);
  return move_to(table, empty_store(store.buckets(), store.depth()));
}

}  // namespace

std::array<Value, 4> Store::props_through_calls(Value tab_vec) {
  return {sys_secondary_modulus(tab_vec), sys_n_buckets(tab_vec), sys_bucket_depth(tab_vec),
          sys_data(tab_vec)};
}

constexpr std::array<Reciprocals, reciprocal_slots> reciprocal_table = reciprocal_pairs();

Value table_full_error() {
  return internal_error("The table is totally full this shouldn't happen");
}

Value store_for_capacity(int capacity) {
  const Value geometry = choose_table_geometry(capacity);
  return empty_store(as_int(elt(geometry, 0)), as_int(elt(geometry, 1)));
}

void define_stores() {
  define_class(TabVec, {SeqBang});
  define_prop(sys_vacated, sys_vacated_setter, TabVec, Int, 0);
  for (AccessorVariable* getter :
       {&sys_primary_modulus, &sys_secondary_modulus, &sys_n_buckets, &sys_bucket_depth})
    define_prop(*getter, TabVec, Int);
  define_prop(sys_data, sys_data_setter, TabVec, Rep);

  k_nul_cell_marker = form("nul cell");
  k_vacated_cell_marker = form("vacated cell");
  the_twin_primes = make_tup(std::size(twin_primes));
  std::copy(std::begin(twin_primes), std::end(twin_primes), slots_of(the_twin_primes).begin());

  define_function(fab_tab_vec,
                  {{"size", Int},
                   "fill-value",
                   {"n-buckets", Int},
                   {"bucket-depth", Int},
                   {"primary-modulus", Int},
                   {"secondary-modulus", Int}},
                  TabVec, new_store);
  define_function(at_fill_bang, {"x", "fill"}, Rep,
                  [](Value x, Value fill) { return rep_fill_bang(sys_data(x), fill); });
  define_method(clr_bang, {{"vector", TabVec}, "fill-value"}, [](Value tab_vec, Value fill) {
    at_fill_bang(tab_vec, fill);
    return sys_vacated_setter(0, tab_vec);
  });

  define_function(choose_table_geometry, {{"capacity", Int}}, t_star(Int, Int), choose_geometry);
  define_method(grow_table, {{"table", Tab}}, Tab, grow);
  define_method(rehash_table, {{"table", Tab}}, Tab, rehash);
  define_method(copy_to_new_vector, {{"table", Tab}, "new-vector"}, copy_entries);
}

}  // namespace vob::tables
