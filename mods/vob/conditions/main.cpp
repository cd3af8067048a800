/*
 * Runs the five definition stages in turn and sets `the_restarts_ok_p` last.
 */
#include "vob/conditions/internal.h"

namespace vob {

VOB_MAIN("vob/conditions") {
  define_condition_classes();
  define_descriptions();
  define_handlers();
  define_raising_functions();
  define_restarts();
  the_restarts_ok_p = True;
}

}  // namespace vob
