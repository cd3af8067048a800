// Tail position.
#include "eval/optimize/internal.h"

namespace vob {
namespace {

void mark(Value node, bool in_tail);

void mark_all(Value nodes, bool in_tail) {
  for (Value node : list_items(nodes)) mark(node, in_tail);
}

void mark(Value node, bool in_tail) {
  check_stack();
  if (node.is(AstEmbodiedFunction)) {
    mark(function_signature(node), false);
    mark(function_body(node), true);
  } else if (node.is(Sequential)) {
    for (Value rest = node; !is_end(rest); rest = tail_of(rest))
      mark(head_of(rest), in_tail && is_end(tail_of(rest)));
  } else if (node.is(Alternative)) {
    mark(alternative_condition(node), false);
    mark(alternative_consequent(node), in_tail);
    mark(alternative_alternant(node), in_tail);
  } else if (node.is(FixLet)) {
    mark_all(fix_let_types(node), false);
    mark_all(fix_let_arguments(node), false);
    mark(fix_let_body(node), in_tail);
  } else if (node.is(Locals)) {
    mark_all(locals_functions(node), false);
    mark(locals_body(node), in_tail);
  } else if (node.is(Loop)) {
    mark(loop_body(node), in_tail);
  } else {
    if (node.is(Application)) application_tail_p_setter(in_tail, node);
    mark_all(children_of(node), false);
  }
}

}  // namespace

void mark_tail_calls(Value form) { mark(form, false); }

}  // namespace vob
