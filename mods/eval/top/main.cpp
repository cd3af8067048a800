/*
 * Sets up the top level by running its groups of definitions one after another.
 */
#include "eval/top/internal.h"

namespace vob {

VOB_MAIN("eval/top") {
  top_level::define_runners();
  top_level::define_evaluation();
  top_level::define_levels();
  top_level::define_commands();
  top_level::define_backtraces();
}

}  // namespace vob
