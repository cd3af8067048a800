/*
 * Declares the comparison generics and gives magnitudes default methods that all come down to `<`,
 * which has no default here and which a class must supply.
 */
#include "vob/mag.h"

#include "define/define.h"
#include "vob/boot.h"

namespace vob {

VOB_MAIN("vob/mag") {
  const Parameters magnitudes = {{"x", Mag}, {"y", Mag}};

  for (FunctionVariable* test : {&lt, &gt, &lt_eq, &gt_eq}) define_generic(*test, magnitudes, Log);
  define_generic(min, magnitudes, Mag);
  define_generic(max, magnitudes, Mag);

  define_method(gt, magnitudes, [](Value x, Value y) { return lt(y, x); });
  inlineable(define_method(lt_eq, magnitudes, [](Value x, Value y) { return !lt(y, x); }));
  inlineable(define_method(gt_eq, magnitudes, [](Value x, Value y) { return !lt(x, y); }));
  // On a tie both `min` and `max` answer `y`.
  inlineable(define_method(min, magnitudes, [](Value x, Value y) { return lt(x, y) ? x : y; }));
  inlineable(define_method(max, magnitudes, [](Value x, Value y) { return gt(x, y) ? x : y; }));
}

}  // namespace vob
