/*
 * Fills the generic `to_c` with the shared C renderings, then one for `Log` that answers the raw
 * word 1 or 0.
 */
#include "vob/x.h"

#include "vob/support/c_words.h"

namespace vob {

VOB_MAIN("vob/x") {
  define_generic(to_c, {"x"});
  define_c_renderings(to_c);
  define_method(to_c, {{"x", Log}}, [](Value x) { return Value::from_word(x ? 1 : 0); });
}

}  // namespace vob
