/*
 * Defines the interpreter's generics at start-up: `LocEnv` comes first, as later methods
 * specialise on it, and the built-in methods are remembered last, once they exist.
 */
#include "eval/ast-eval/internal.h"

namespace vob {

VOB_MAIN("eval/ast-eval") {
  interpreter::define_frames();
  interpreter::define_binding_access();
  interpreter::define_interpreted_functions();
  interpreter::define_node_evaluation();
  interpreter::remember_built_in_methods();
}

}  // namespace vob
