#include "eval/support/trees.h"

#include "vob/vob.h"

namespace vob {

Value children_of(Value node) {
  check_stack();
  if (node.is(Constant) || node.is(Reference)) return Nil;
  if (node.is(AstEmbodiedFunction)) return form(function_signature(node), function_body(node));
  ListBuilder* const children = heap_copy(ListBuilder());
  ast_walk(closure({"child"}, [=](Value child) { children->add(child); }), node);
  return children->list();
}

Value value_node(Value node) {
  for (;; safe_point()) {
    if (node.is(Sequential))
      node = last(node);
    else if (node.is(FixLet))
      node = fix_let_body(node);
    else if (node.is(Locals))
      node = locals_body(node);
    else if (node.is(Loop))
      node = loop_body(node);
    else
      return node;
  }
}

bool is_system_binding(Value binding) {
  if (binding_kind(binding) == "runtime"_sym) return true;
  const Value module = binding_module(binding);
  return module && module_runtime_data(module) &&
         environment_module_loader(module_target_environment(module)) != runtime_module_loader();
}

Value reference_node(Value local_binding) {
  return new_(LocalReference, reference_binding, local_binding);
}

}  // namespace vob
