/*
 * Defines the call analysis, then the method ordering, when the module runs.
 */
#include "eval/optimize/internal.h"

namespace vob {

VOB_MAIN("eval/optimize") {
  define_call_analysis();
  define_method_ordering();
}

}  // namespace vob
