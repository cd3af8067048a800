/*
 * Defines the module when it is loaded: root node classes come first, then typed lists and the
 * remaining nodes, then the converters whose methods specialise on those classes, and finally the
 * setup.
 */
#include "eval/ast/internal.h"

namespace vob {

VOB_MAIN("eval/ast") {
  ast::define_node_roots();
  ast::define_typed_lists();
  ast::define_nodes();
  ast::define_function_readers();
  ast::define_walkers();
  ast::define_dependencies();

  ast::define_form_conversion();
  ast::define_name_resolution();
  ast::define_application_conversion();
  ast::define_definition_conversion();
  ast::define_function_conversion();
  ast::define_control_conversion();
  ast::define_macro_bindings();
  ast::define_pattern_expansion();
  ast::define_inline_c_conversion();
  ast::define_module_forms();
  ast::define_special_forms();

  ast::define_setup();
}

}  // namespace vob
