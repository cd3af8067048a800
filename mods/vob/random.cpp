/*
 * Draws repeatable pseudo-random integers and floats from generators that each hold a ring of past
 * values and the index of the newest. A small congruential generator fills the ring from a seed,
 * and `draw` then advances it. `random` and `random_unit` share one default generator, seeded from
 * the time, so each moves the sequence on for the other.
 */
#include "vob/random.h"

#include <cstdlib>

#include "vob/system.h"
#include "vob/vob.h"

namespace vob {
namespace {

constexpr int ring_size = 54;
constexpr int lags[] = {ring_size, 8, 6, 3};
constexpr int warm_up_draws = 4 * ring_size + 1;
constexpr int unit_steps = 1'000'000;

// Each seeded value takes 15 bits from one step of the congruential generator and 14 from the next.
Value seeded_generator(Value seed) {
  const Value generator = new_(Random);
  const Value ring = recent(generator);
  elt_setter(max_fixnum, ring, 0);
  // Only this remainder counts, so the seeds 5, -5 and 32773 give the same sequence.
  int high = as_int(mod(abs(seed), 1 << 15));
  for (int i = 1; i < ring_size; ++i) {
    const int low = as_int(lcg_rand(high));
    high = as_int(lcg_rand(low));
    elt_setter((low & 0x7FFF) | (high & 0x3FFF) << 15, ring, i);
  }
  for (int i = 0; i < warm_up_draws; ++i) random_29(generator);
  return generator;
}

int draw(Value generator) {
  const int newest = (as_int(recent_index(generator)) + 1) % ring_size;
  recent_index_setter(newest, generator);
  const Value ring = recent(generator);
  int value = 0;
  // The lag of 54 leads back to the slot at `newest` itself, which still holds the oldest value,
  // so the ring must be read before it is written.
  for (int lag : lags) value ^= as_int(elt(ring, (newest + ring_size - lag) % ring_size));
  elt_setter(value, ring, newest);
  return value;
}

// Values beyond the last whole multiple of the range are drawn again, so that none is favoured.
Value draw_below(int range, Value generator) {
  if (range == 0) return 0;
  // Were max_fixnum 15, a range of 6 would give 15 - 16 % 6 = 11: 0 to 11 are kept, each remainder
  // twice, and 12 to 15 are drawn again.
  const int limit = max_fixnum - (max_fixnum + 1) % std::abs(range);
  for (;;) {
    const Value value = random_29(generator);
    if (as_int(value) <= limit) return mod(value, range);
  }
}

}  // namespace

VOB_MAIN("vob/random") {
  define_function(default_random_seed, {}, Int, [] { return time(); });
  k_recent_size = ring_size;

  define_class(Random, {Any});
  define_prop(recent, recent_setter, Random, Vec,
              [](Value) { return fill_bang(fab(Vec, ring_size), 0); });
  define_prop(recent_index, recent_index_setter, Random, Int, 0);

  define_function(lcg_rand, {{"prev", Int}}, Int,
                  [](Value prev) { return mod(plus(star(prev, 171), 11213), 53125); });
  define_method(fab_random_from, {{"seed", Int}}, Random, seeded_generator);
  define_method(fab_random, {}, Random, [] { return fab_random_from(default_random_seed()); });
  define_function(random_29, {{"r", Random}}, Int, draw);

  // This makes and warms up a generator at once, so it must follow the definitions above.
  k_default_random = fab_random();

  define_method(random, {{"range", Int}}, Int,
                [](Value range) { return random_using(range, k_default_random); });
  define_method(random_using, {{"range", Int}, {"r", Random}}, Int, draw_below);
  define_method(random_unit, {}, Flo, [] { return random_unit_using(k_default_random); });
  define_method(random_unit_using, {{"r", Random}}, Flo, [](Value generator) {
    // The added one lets 1.0 itself come up: draws run from 0 to 1000000, and 250000 gives 0.25.
    return float(as_int(random_using(unit_steps + 1, generator))) / unit_steps;
  });
}

}  // namespace vob
