/*
 * Makes the type aliases first, then runs the module's definition steps in order.
 */
#include "vob/fun/generics.h"

namespace vob {

VOB_MAIN("vob/fun") {
  Env = Body = Any;
  Specs = Mets = Lst;
  define_function_readers();
  define_applicability();
  define_cache_functions();
  define_dispatcher();
  patch_early_generics();
  define_generic_makers();
}

}  // namespace vob
