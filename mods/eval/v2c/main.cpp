/*
 * Runs the set-up function of each part one after another, starting with names and literals and
 * ending with applications, inside `VOB_MAIN`.
 */
#include "eval/v2c/internal.h"

namespace vob {

VOB_MAIN("eval/v2c") {
  define_mangling();
  define_quotations();
  define_emission();
  define_output_macros();
  define_variable_emission();
  define_control_emission();
  define_call_emission();
  define_closure_emission();
  define_function_emission();
  define_file_layout();
  define_module_records();
  define_form_compilation();
  define_applications();
}

}  // namespace vob
