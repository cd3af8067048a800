/*
 * Reads and stores values through locatives, and converts between values and raw words, with
 * `as_vob` choosing the conversion by the type it is given.
 */
#include "vob/loc.h"

#include "vob/support/c_words.h"
#include "vob/types.h"

namespace vob {

VOB_MAIN("vob/loc") {
  define_function(loc_val, {{"x", Loc}}, [](Value x) { return *x.address<Value>(); });
  define_function(loc_val_setter, {"z", {"x", Loc}},
                  [](Value z, Value x) { return *x.address<Value>() = z; });

  define_generic(as_c, {"x"});
  define_method(as_c, {"x"}, [](Value x) { return x; });
  define_c_renderings(as_c);

  define_generic(as_vob, {{"t", Type}, "x"});
  // The method matches `klass` and its subtypes; the word of `x` is boxed without a look at its
  // class.
  const auto reads = [](Value klass, P (*box)(P)) {
    define_method(as_vob, {{"t", t_lt(klass)}, "x"},
                  [box](Value, Value x) { return Value::from_word(box(x.word())); });
  };
  reads(Int, YPib);
  reads(Flo, YPflo);
  reads(Chr, YPchr);
  reads(Loc, YPlb);
  reads(Str, YPsb);
}

}  // namespace vob
