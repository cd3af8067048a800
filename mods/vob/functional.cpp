/*
 * Defines small combinators whose closures capture the functions and values they were given and
 * take the remaining arguments when called. In a composition the inner function gets all the
 * arguments and the outer one only its result.
 */
#include "vob/functional.h"

#include "define/define.h"
#include "vob/boot.h"
#include "vob/macros.h"

namespace vob {

VOB_MAIN("vob/functional") {
  define_method(identity, {"x"}, [](Value x) { return x; });

  define_method(compose, {{"fx", Fun}, {"fy", Fun}}, Fun, [](Value outer, Value inner) {
    return closure({"args..."}, [=](Rest args) { return outer(inner(args)); });
  });

  define_method(curry, {{"f", Fun}, "curried..."}, Fun, [](Value f, Rest curried) {
    const Value fixed = curried.tuple();
    // The fixed arguments go first: currying f with 1 and calling the result with 2 and 3 calls
    // f(1, 2, 3).
    return closure({"args..."},
                   [=](Rest args) { return call_with(f, Nil, slots_of(fixed), args); });
  });

  define_method(rcurry, {{"f", Fun}, "curried..."}, Fun, [](Value f, Rest curried) {
    const Value fixed = curried.tuple();
    return closure({"args..."}, [=](Rest args) {
      return call_filled(f, Nil, args.size() + block_length(fixed), [&](auto store) {
        // One index runs through both loops, so the fixed arguments land behind the new ones: with
        // 3 fixed, a call with 1 and 2 becomes f(1, 2, 3).
        int i = 0;
        for (Value x : args) store(i++, x);
        for (Value x : slots_of(fixed)) store(i++, x);
      });
    });
  });

  define_method(always, {"x"}, Fun,
                [](Value x) { return closure({"args..."}, [=](Rest) { return x; }); });

  // Any value is taken, and one that is no function fails only when it is called.
  define_method(zipped, {"x"}, Fun, [](Value f) {
    return closure({{"args", Tup}},
                   [=](Value args) { return call_with(f, False, slots_of(args)); });
  });
}

}  // namespace vob
