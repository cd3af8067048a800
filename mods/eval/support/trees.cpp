/*
 * Reads a node as a list of children, as a link of a chain, or as a path to the node that yields
 * its value. `chain_child` and `chain_child_setter` read and replace the same slot, so their cases
 * must stay in step, and both count on a node that `is_chain_link` accepts. Two further helpers
 * classify a binding and build a reference to one.
 */
#include "eval/support/trees.h"

#include "vob/vob.h"

namespace vob {

Value children_of(Value node) {
  check_stack();
  if (node.is(Constant) || node.is(Reference)) return Nil;
  if (node.is(AstEmbodiedFunction)) return form(function_signature(node), function_body(node));
  // The closure copies what it captures, so it holds a pointer, and each visit adds to the one
  // builder on the heap.
  ListBuilder* const children = heap_copy(ListBuilder());
  ast_walk(closure({"child"}, [=](Value child) { children->add(child); }), node);
  return children->list();
}

bool is_chain_block(Value node) { return node.is_exactly(FixLet) || node.is_exactly(LowLet); }

// An empty sequence is no link, since it has no last form to go on in.
bool is_chain_link(Value node) {
  return node.is_exactly(Alternative) || is_chain_block(node) ||
         (node.is_exactly(Sequential) && !is_end(node));
}

Value chain_child(Value link) {
  if (link.is(Sequential)) return last(link);
  // Whatever is neither a sequence nor an alternative is taken for a block, `LowLet` included.
  return link.is(Alternative) ? alternative_alternant(link) : fix_let_body(link);
}

void chain_child_setter(Value child, Value link) {
  if (link.is(Sequential)) {
    Value rest = link;
    while (!is_end(tail_of(rest))) rest = tail_of(rest);
    head_setter(child, rest);
  } else if (link.is(Alternative)) {
    alternative_alternant_setter(child, link);
  } else {
    fix_let_body_setter(child, link);
  }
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

// The kind `runtime` settles it at once. Otherwise the module must have runtime data and a loader
// other than the runtime one; a binding without a module gives false.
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
