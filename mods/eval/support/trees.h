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

// A chain: nodes each of which goes on in its last child, as an alternative does in its
// else-branch, a block of variables in its body and a sequence in its last form. A `cond`, a
// `case`, a long `let` and a body of definitions are chains as long as they are. A pass that treats
// the last child of a link as it treats the link can go down a chain in a loop, so that its length
// costs no stack.
bool is_chain_link(Value node);
// A block of variables that is a link.
bool is_chain_block(Value node);
Value chain_child(Value link);
void chain_child_setter(Value child, Value link);

// Replaces each child of the link but its chain child by what `rewrite` answers for it, in the
// order of a walk, which visits the chain child last.
template <class Rewrite>
void rewrite_other_children(Value link, Rewrite rewrite) {
  const auto replace = [&](Value child, auto setter) {
    if (const Value other = rewrite(child); other != child) setter(other, link);
  };
  if (link.is(Sequential)) {
    for (Value rest = link; !is_end(tail_of(rest)); rest = tail_of(rest))
      replace(head_of(rest), [&](Value other, Value) { head_setter(other, rest); });
  } else if (link.is(Alternative)) {
    replace(alternative_condition(link), alternative_condition_setter);
    replace(alternative_consequent(link), alternative_consequent_setter);
  } else {
    replace(fix_let_types(link), fix_let_types_setter);
    replace(fix_let_arguments(link), fix_let_arguments_setter);
  }
}

// Goes down a chain from `node` in a loop. `step(link)` does the pass's work on the link but for
// its chain child, and answers what is to stand in that place once the pass has taken it up. Where
// `continues` says that the pass would treat that as a link, and so in place, the loop goes on with
// it; else `finish` answers its rewrite, and the loop ends.
template <class Step, class Continues, class Finish>
void down_chain(Value node, Step step, Continues continues, Finish finish) {
  for (Value link = node;; safe_point()) {
    const Value next = step(link);
    const bool goes_on = next.is(Program) && continues(next);
    const Value replacement = goes_on ? next : finish(next);
    if (replacement != chain_child(link)) chain_child_setter(replacement, link);
    if (!goes_on) return;
    link = next;
  }
}

// `down_chain` for a pass `pass(node, function, scope)` that gives the types and values of a block
// the scope around it, its body the scope that `enter(block, scope)` answers, and the other
// children of a link the link's scope.
template <class Enter>
void blocks_down_chain(const FunctionVariable& pass, Value node, Value function, Value scope,
                       Enter enter) {
  const auto step = [&](Value link) {
    if (!is_chain_block(link)) {
      rewrite_other_children(link, [&](Value child) { return pass(child, function, scope); });
      return chain_child(link);
    }
    pass(fix_let_types(link), function, scope);
    pass(fix_let_arguments(link), function, scope);
    scope = enter(link, scope);
    return fix_let_body(link);
  };
  const auto continues = [&](Value next) {
    return pass.as_built_for_built_ins() && ast_walk_bang.as_built_for_built_ins() &&
           is_chain_link(next);
  };
  down_chain(node, step, continues, [&](Value next) { return pass(next, function, scope); });
}

// `rewrite_children(pass, node, context...)`, for a pass whose method for `node` is that call: down
// a chain, the links for which `continues` is true are taken in a loop, since the pass would give
// them the same treatment.
template <class Continues, class... Context>
Value rewrite_down_chain(const FunctionVariable& pass, Value node, Continues continues,
                         const Context&... context) {
  for (Value link = node;; safe_point()) {
    if (!is_chain_link(link) || !ast_walk_bang.as_built_for_built_ins()) {
      rewrite_children(pass, link, context...);
      return node;
    }
    rewrite_other_children(link, [&](Value child) { return pass(child, context...); });
    const Value next = chain_child(link);
    if (!pass.as_built_for_built_ins() || !next.is(Program) || !continues(next)) {
      if (const Value other = pass(next, context...); other != next)
        chain_child_setter(other, link);
      return node;
    }
    link = next;
  }
}

// A plain list. The children of a function with a body are its signature and that body.
Value children_of(Value node);

// Whether `node` or anything below it passes the test. The last child is taken in a loop, so that
// the length of a chain costs no stack.
template <class Test>
bool any_node(Value node, const Test& test) {
  for (;; safe_point()) {
    if (test(node)) return true;
    Value children = children_of(node);
    if (is_end(children)) return false;
    for (; !is_end(tail_of(children)); children = tail_of(children))
      if (any_node(head_of(children), test)) return true;
    node = head_of(children);
  }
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
