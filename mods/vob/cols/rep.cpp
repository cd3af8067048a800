#include "vob/cols/rep.h"

#include "vob/support/elements.h"
#include "vob/support/sizes.h"

namespace vob {
namespace {

// A raw vector is no collection, so it cannot be part of a `<range-error>`.
Value index_error(Value rep, int i) { return error("Nonexistent key %= in %=", i, rep); }

}  // namespace

VOB_MAIN("vob/cols/rep") {
  inlineable(define_function(rep_nul, {}, [] { return make_rep(0); }));
  inlineable(define_function(rep_fab, {{"s", Int}, "fill"}, Rep, [](int size, Value x) {
    return is_block_length(size) ? make_rep(size, x) : size_error(size);
  }));
  inlineable(define_function(rep_len, {{"x", Rep}}, Int, [](Value x) { return block_length(x); }));

  inlineable(define_function(rep_elt, {{"x", Rep}, {"i", Int}}, [](Value rep, int i) {
    return is_index(i, block_length(rep)) ? slots_of(rep)[i] : index_error(rep, i);
  }));
  inlineable(
      define_function(rep_elt_setter, {"z", {"x", Rep}, {"i", Int}}, [](Value x, Value rep, int i) {
        return is_index(i, block_length(rep)) ? slots_of(rep)[i] = x : index_error(rep, i);
      }));

  define_function(rep_fill_bang, {{"x", Rep}, "val"}, Rep, [](Value rep, Value x) {
    for (Value& slot : slots_of(rep)) slot = x;
    return rep;
  });

  define_generic(rep_into_bang, {{"d", Rep}, "s"}, Rep);
  define_method(rep_into_bang, {{"d", Rep}, {"s", Rep}}, [](Value target, Value source) {
    const Slots to = slots_of(target), from = slots_of(source);
    for (int i = 0; i < to.size() && i < from.size(); ++i) to[i] = from[i];
    return target;
  });
  define_method(rep_into_bang, {{"d", Rep}, {"s", Col}}, [](Value target, Value source) {
    const Slots to = slots_of(target);
    for (Elements e(source); e.index() < to.size() && e; ++e) to[e.index()] = *e;
    return target;
  });
}

}  // namespace vob
