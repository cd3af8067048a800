#include "vob/cols/opts.h"

#include "vob/any.h"
#include "vob/cols/seq.h"
#include "vob/support/fast_paths.h"

namespace vob {
namespace {

Value argument_at(Value view, int i) {
  const Rest arguments = Rest::of(view);
  return is_index(i, arguments.size()) ? arguments[i] : range_error(view, i);
}

}  // namespace

VOB_MAIN("vob/cols/opts") {
  define_method(col_res_type, {{"c", Opts}}, [](Value) { return Value(Lst); });
  inlineable(define_method(len, {{"x", Opts}}, [](Value view) { return Rest::of(view).size(); }));

  define_method(elt_or, {{"x", Opts}, {"i", Int}, "default"},
                [](Value view, int i, Value otherwise) {
                  return is_in_range(view, i) ? argument_at(view, i) : otherwise;
                });
  inlineable(define_method(low_elt, {{"x", Opts}, {"i", Int}}, argument_at));

  define_method(to_str, {{"x", Opts}},
                [](Value view) { return joined("$$opts(", as_text(vals_to_str(view)), ")"); });
}

}  // namespace vob
