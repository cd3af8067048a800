/*
 * Gives tuples their length, element access, construction and text form as methods of the
 * collection generics. The elements are the slots of the tuple's own block, so the block length
 * serves as the element count, with no separate length to keep in step.
 */
#include "vob/cols/tup.h"

#include "vob/any.h"
#include "vob/cols/seq.h"
#include "vob/support/fast_paths.h"
#include "vob/support/sizes.h"
#include "vob/types.h"

namespace vob {
namespace {

Value element_at(Value tuple, int i) {
  return is_index(i, block_length(tuple)) ? slots_of(tuple)[i] : range_error(tuple, i);
}

}  // namespace

VOB_MAIN("vob/cols/tup") {
  inlineable(define_method(len, {{"x", Tup}}, [](Value tuple) { return block_length(tuple); }));

  define_method(elt_or, {{"x", Tup}, {"i", Int}, "default"},
                [](Value tuple, int i, Value otherwise) {
                  // `element_at` tests the index again, so one that passes here but lies outside
                  // the block ends in a range error, not a stray read.
                  return is_in_range(tuple, i) ? element_at(tuple, i) : otherwise;
                });
  inlineable(define_method(low_elt, {{"x", Tup}, {"i", Int}}, element_at));
  inlineable(define_method(fab_elt_setter, {"z", {"x", Tup}, {"i", Int}},
                           [](Value x, Value tuple, Value i) {
                             // As a setter it answers the stored value, not the tuple.
                             return Storage(tuple).store(i, x) ? x : range_error(tuple, i);
                           }));

  define_method(nul, {{"x", t_eq(Tup)}}, Tup, [](Value) { return make_tup(0); });
  inlineable(define_method(fab, {{"x", t_eq(Tup)}, {"s", Int}}, Tup, [](Value, int size) {
    // The size is tested first, so a refused one allocates nothing.
    return is_block_length(size) ? make_tup(size) : size_error(size);
  }));

  define_method(to_str, {{"x", Tup}},
                [](Value tuple) { return joined("#(", as_text(vals_to_str(tuple)), ")"); });
}

}  // namespace vob
