/*
 * Runs the definition steps of eval/module in a fixed order, since later steps use classes that
 * earlier ones create.
 */
#include "eval/module/internal.h"

namespace vob {

VOB_MAIN("eval/module") {
  define_binding_classes();
  define_environment_classes();
  define_transactions();
  define_modules();
  define_loader_class();
  define_environment_functions();
  define_loading();
  define_reloading();
  define_module_removal();
  define_reference_tracking();
  define_environment_walks();
}

}  // namespace vob
