/*
 * Calls the passes' define functions in a fixed order as the module's main code.
 */
#include "eval/ast-linearize/internal.h"

namespace vob {

VOB_MAIN("eval/ast-linearize") {
  define_boxing();
  define_closure_conversion();
  define_extraction();
  define_main_functions();
  define_temporaries();
  define_registers();
}

}  // namespace vob
