// Tail position.
#include "eval/optimize/internal.h"

namespace vob {
namespace {

// Declared ahead because `mark_all` and `mark` call each other.
void mark(Value node, bool in_tail);

void mark_all(Value nodes, bool in_tail) {
  for (Value node : list_items(nodes)) mark(node, in_tail);
}

// A loop down the else-branches and bodies, so that the length of a chain costs no stack.
void mark(Value node, bool in_tail) {
  check_stack();
  for (;; safe_point()) {
    if (node.is(AstEmbodiedFunction)) {
      mark(function_signature(node), false);
      // A body gives its function's result, so it is in tail position wherever the function itself
      // stands.
      node = function_body(node), in_tail = true;
    } else if (node.is(Sequential)) {
      // An empty sequence holds no call to mark and has no last form for the code below to take.
      if (is_end(node)) return;
      Value rest = node;
      // Values of all forms but the last are dropped, so a call there has to return here.
      for (; !is_end(tail_of(rest)); rest = tail_of(rest)) mark(head_of(rest), false);
      node = head_of(rest);
    } else if (node.is(Alternative)) {
      mark(alternative_condition(node), false);
      mark(alternative_consequent(node), in_tail);
      node = alternative_alternant(node);
    } else if (node.is(FixLet)) {
      mark_all(fix_let_types(node), false);
      mark_all(fix_let_arguments(node), false);
      node = fix_let_body(node);
    } else if (node.is(Locals)) {
      mark_all(locals_functions(node), false);
      node = locals_body(node);
    } else if (node.is(Loop)) {
      node = loop_body(node);
    } else {
      // Only the call itself takes the flag; its operator and operands are marked false below.
      if (node.is(Application)) application_tail_p_setter(in_tail, node);
      return mark_all(children_of(node), false);
    }
  }
}

}  // namespace

// Starts outside any function, so only calls inside a function body can be marked true.
void mark_tail_calls(Value form) { mark(form, false); }

}  // namespace vob
