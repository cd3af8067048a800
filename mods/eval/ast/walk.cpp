// Visiting, rewriting and copying the children of a node of any class.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// A register belongs to the node that it was given to, so a copy starts with none.
Value clone_without_register(Value node) {
  const Value copy = clone(node);
  program_register_setter(False, copy);
  return copy;
}

// A loop, so that the length of a body costs no stack.
Value copy_typed_list(Value list) {
  if (is_end(list)) return list;
  const Value copy = clone_without_register(list);
  for (Value last_pair = copy;; last_pair = tail(last_pair)) {
    // Items that are not programs stay shared with the original list.
    if (const Value item = head(last_pair); item.is(Program))
      head_setter(ast_copy(item), last_pair);
    // `rest` still belongs to the original, so it is cloned before the loop moves on to it. An end
    // marker, or a tail that is no typed list, is shared and stops the copying.
    const Value rest = tail(last_pair);
    if (!rest.is(Programs) || is_end(rest)) return copy;
    tail_setter(clone_without_register(rest), last_pair);
  }
}

Value contains_method(Value tree) {
  return escape([&](Exit answer) {
    // The closure hands itself back to ast_walk to go deeper, and the first AstMethod leaves the
    // whole walk through `answer`. The walk begins below the root, which is why a root that is
    // itself an AstMethod has a separate method of ast_contains_fun_p.
    const Value search = closure("walk", {"x"}, [answer](Next self, Value node) {
      return node.is(AstMethod) ? answer(True) : ast_walk(self.running_function(), node);
    });
    ast_walk(search, tree);
    return False;
  });
}

}  // namespace

void define_walkers() {
  define_method(ast_walk, {"fn", "x", "args..."}, [](Value fn, Value node, Rest args) {
    for_each_child(node, [&](Value child, Value) { fn(child, args); });
    return node;
  });

  // A typed list is seen as its items: `fn` gets those that are programs and not the pairs that
  // hold them.
  define_method(ast_walk, {"fn", {"x", Programs}, "args..."}, [](Value fn, Value list, Rest args) {
    for (Value item : list_items(list))
      if (item.is(Program)) fn(item, args);
  });

  // The answer of `fn` replaces the child in the node that was passed in, so a caller that must
  // keep the original has to clone it first.
  define_method(ast_walk_bang, {"fn", "x", "args..."}, [](Value fn, Value node, Rest args) {
    for_each_child(node,
                   [&](Value child, Value prop) { prop_setter(prop)(fn(child, args), node); });
    return node;
  });

  // Cloning comes first, so that the copied children are stored in the clone and the original
  // keeps its own.
  define_method(ast_copy, {{"x", Program}},
                [](Value node) { return ast_walk_bang(ast_copy, clone_without_register(node)); });
  define_method(ast_copy, {{"x", Programs}}, copy_typed_list);

  define_method(ast_contains_fun_p, {"x"}, Log, contains_method);
  define_method(ast_contains_fun_p, {{"x", AstMethod}}, Log, [](Value) { return true; });
}

}  // namespace vob::ast
