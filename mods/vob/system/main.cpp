/*
 * Runs the subsystem's definitions in order; define_paths calls os_val, so
 * define_process_functions precedes it.
 */
#include "vob/system/internal.h"

namespace vob {

VOB_MAIN("vob/system") {
  define_process_functions();
  define_paths();
  define_file_functions();
  define_library_loading();
  define_pathname_components();
  define_module_file_search();
}

}  // namespace vob
