/*
 * Sets up vob/class in order: `define_class_functions` must define `patch_early_classes` before
 * its call.
 */
#include "vob/class/internal.h"

namespace vob {

VOB_MAIN("vob/class") {
  Parents = Props = Lst;
  define_class_functions();
  define_prop_functions();
  patch_early_classes();
  define_instance_functions();
}

}  // namespace vob
