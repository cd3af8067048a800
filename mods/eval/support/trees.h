// What the compiler's passes share: ways over a tree that loop along its lists, so that only
// nesting costs stack, and that never take a quoted value for a part of the program.
#pragma once

#include "eval/ast.h"
#include "eval/module.h"
#include "vob/support/lists.h"

namespace vob {

// Replaces each element of a typed list, in place, by what `rewrite` answers for it.
template <class Rewrite>
Value rewrite_elements(Value programs, Rewrite rewrite) {
  for (Value rest = programs; !is_end(rest); rest = tail_of(rest)) {
    const Value element = head_of(rest);
    if (const Value replacement = rewrite(element); replacement != element)
      head_setter(replacement, rest);
  }
  return programs;
}

// Replaces each child of `node` by what the generic `pass` answers for it and the context.
template <class... Context>
Value rewrite_children(Value pass, Value node, const Context&... context) {
  if (node.is(Constant)) return node;
  if (!node.is(Programs)) return ast_walk_bang(pass, node, context...);
  return rewrite_elements(node, [&](Value element) { return pass(element, context...); });
}

// A plain list. The children of a function with a body are its signature and that body.
Value children_of(Value node);

// Whether `node` or anything below it passes the test.
template <class Test>
bool any_node(Value node, const Test& test) {
  return test(node) || any_item(children_of(node), [&](Value x) { return any_node(x, test); });
}

template <class Visit>
void for_each_node(Value node, const Visit& visit) {
  any_node(node, [&](Value x) { return visit(x), false; });
}

// The node that is left to give the value once sequences and binding forms have done their part.
Value value_node(Value node);

// Whether the binding is a variable compiled into the system, or an application's copy of one.
bool is_system_binding(Value binding);

inline Value constant_node(Value value) { return objectify_quotation(value, False); }

Value reference_node(Value local_binding);

}  // namespace vob
