#include "vob/app.h"

#include "vob/cols/col.h"
#include "vob/macros.h"
#include "vob/support/elements.h"

namespace vob {

namespace {

int count_to_spread(Value collection) {
  if (collection.is_exactly(Opts)) return Rest::of(collection).size();
  // Every `sup` spreads the empty list.
  if (collection == Nil && all_as_built(len)) return 0;
  const int count = as_int(len(collection));
  return count > 0 ? count : 0;
}

// Stores exactly `count` elements, whatever the enumeration yields: the frame is sized already.
template <class Store>
void spread(Value collection, int count, Store store) {
  int i = 0;
  if (collection.is_exactly(Opts)) {
    for (Value x : Rest::of(collection)) store(i++, x);
  } else if (count > 0) {
    for (Value x : elements(collection)) {
      store(i++, x);
      if (i == count) return;
    }
    for (; i < count; ++i) store(i, range_error(collection, i));
  }
}

}  // namespace

// What `sup` calls on its way to the next method, which compiled code skips while this holds.
constinit GuardSet next_method_calls asm("vob_next_method_calls")({&head, &tail, &napp, &len}, {});

extern "C" int vob_next_method_calls_hold() { return next_method_calls.holds(); }

namespace {

Value apply(Value function, Value next_methods, Rest args) {
  if (args.empty()) return narity_error(napp, form(function, next_methods));
  const int leading = args.size() - 1;
  const Value collection = args[leading];
  const int count = count_to_spread(collection);
  return call_filled(function, next_methods, leading + count, [&](auto store) {
    for (int i = 0; i < leading; ++i) store(i, args[i]);
    spread(collection, count, [&](int i, Value x) { store(leading + i, x); });
  });
}

}  // namespace

VOB_MAIN("vob/app") { define_function(napp, {{"proc", Fun}, "nexts", "args..."}, apply); }

}  // namespace vob
