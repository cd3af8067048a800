// Steps that choose, sequence, bind variables, and set up exits and cleanups.
#include "eval/ast-eval/translator.h"
#include "vob/boot/layout.h"

namespace vob::interpreter {
namespace {

// The body of a binding form.
struct Block {
  Step body;
  Value names;
  int count, first_slot;

  Block(Step body, const Scope* scope)
      : body(body), names(scope->names), count(scope->count), first_slot(scope->first_slot) {}

  // Runs the body with the variables bound to these values.
  Value operator()(Activation& a, const Value* values) const {
    if (first_slot >= 0) {
      for (int i = 0; i < count; ++i) a.slots()[first_slot + i] = values[i];
      return body(a);
    }
    Frame* const outer = a.frame;
    a.frame = Frame::make(a.regs, outer, False, names, count);
    for (int i = 0; i < count; ++i) a.frame->slots()[i] = values[i];
    const Value result = body(a);
    a.frame = outer;
    return result;
  }
};

Block translate_block(Translator& t, Value bindings, Value body) {
  t.open_scope(names_of(bindings));
  const Step step = t.step(body);
  return {step, t.close_scope()};
}

bool is_any(Value type_node) {
  return type_node.is_exactly(RuntimeReference) && !has_added_method(type_node) &&
         (binding_locative(reference_binding(type_node)) == Value::loc(&Any) ||
          binding_locative(reference_binding(type_node)) == Value::loc(&Any.built));
}

// Whether calling the function that this node makes on `count` arguments comes to the same as
// running its body as a block.
bool is_plain_function(Value node, int count) {
  if (!node.is_exactly(AstMethod) || has_added_method(node) || function_nary_p(node)) return false;
  const Value bindings = function_bindings(node);
  return count_items(bindings) == count && is_any(function_value(node)) &&
         all_items(map_items(bindings, binding_type), is_any);
}

Block function_as_block(Translator& t, Value node) {
  return translate_block(t, function_bindings(node), function_body(node));
}

// The run-time's exit function, described as the one that `ast-eval` makes.
Value as_interpreted_function(Exit exit) {
  static constinit Value model;
  if (model.is_null())
    publish(model, make_model(do_exit, False, form("x"_sym), form(Any), False, Any));
  MetSlots& own = slots<MetSlots>(exit.function());
  own.sig = slots<MetSlots>(model).sig;
  own.info = slots<MetSlots>(model).info;
  return exit.function();
}

// One block of a chain, in which each block's body is the next, or a sequence that ends in the
// next: what a long `let` or a body of `def`s comes to. The chain is translated and run in loops,
// so that its length costs no stack.
struct ChainLink {
  Steps inits;
  Value names;
  int count, first_slot;
  Steps leading;  // the forms of the body before the next block
};

bool is_chained(Value node) {
  return node.is_exactly(FixLet) && !has_added_method(node) &&
         fix_let_arguments(node).is_exactly(Arguments) &&
         !has_added_method(fix_let_arguments(node));
}

// A sequence whose last form is the next block of a chain.
bool leads_to_chained(Value node) {
  return node.is_exactly(Sequential) && !has_added_method(node) && !is_end(node) &&
         is_chained(last(node));
}

Step chain_step(Translator& t, Value node, Steps inits) {
  Buffer<ChainLink> links;
  for (;;) {
    const Value names = names_of(fix_let_bindings(node));
    t.open_scope(names);
    links.add({inits, names, 0, 0, {}});
    node = fix_let_body(node);
    if (leads_to_chained(node)) {
      Value rest = node;
      for (; !is_end(tail_of(rest)); rest = tail_of(rest))
        links.back().leading.add(t.step(head_of(rest)));
      node = head_of(rest);
    }
    if (!is_chained(node)) break;
    inits = t.steps(fix_let_arguments(node));
    if (inits.size() != count_items(fix_let_bindings(node))) break;
  }
  const Step body = t.step(node);
  for (int i = links.size() - 1; i >= 0; --i) {
    const Scope* const scope = t.close_scope();
    links[i].count = scope->count;
    links[i].first_slot = scope->first_slot;
  }
  return [=](Activation& a) {
    Frame* const outer = a.frame;
    for (const ChainLink& link : links) {
      const Results values(link.inits, a);
      if (link.first_slot >= 0) {
        for (int i = 0; i < link.count; ++i) a.slots()[link.first_slot + i] = values.slots()[i];
      } else {
        a.frame = Frame::make(a.regs, a.frame, False, link.names, link.count);
        for (int i = 0; i < link.count; ++i) a.frame->slots()[i] = values.slots()[i];
      }
      for (const Step& step : link.leading) step(a);
    }
    const Value result = body(a);
    a.frame = outer;
    return result;
  };
}

}  // namespace

Step alternative_step(Translator& t, Value node) {
  const Step test = t.step(alternative_condition(node));
  const Step consequent = t.step(alternative_consequent(node));
  const Step alternant = t.step(alternative_alternant(node));
  return test.open<SlotRead>([&](auto opened_test) -> Step {
    return [=](Activation& a) { return opened_test(a) ? consequent(a) : alternant(a); };
  });
}

Step sequence_step(Translator& t, Value node) {
  Steps leading = t.steps(node);
  if (leading.empty()) return Literal{False};
  const Step last = leading.pop();
  return [=](Activation& a) {
    for (const Step& step : leading) step(a);
    return last(a);
  };
}

Step let_step(Translator& t, Value node) {
  const Value bindings = fix_let_bindings(node);
  Steps inits;
  if (!t.argument_steps(fix_let_arguments(node), inits) || inits.size() != count_items(bindings))
    return t.deferred(node);
  if (node.is_exactly(FixLet) && is_chained(fix_let_body(node))) return chain_step(t, node, inits);
  const Block block = translate_block(t, bindings, fix_let_body(node));

  if (block.count == 1 && block.first_slot >= 0)
    return [init = inits[0], slot = block.first_slot, body = block.body](Activation& a) {
      a.slots()[slot] = init(a);
      return body(a);
    };
  return [=](Activation& a) { return block(a, Results(inits, a).slots().data); };
}

Step locals_step(Translator& t, Value node) {
  const Value names = names_of(locals_bindings(node));
  const int count = count_items(names);
  if (count != count_items(locals_functions(node))) return t.deferred(node);
  t.open_scope(names);
  t.exposed_scope();
  const Steps makers = t.steps(locals_functions(node));
  const Step body = t.step(locals_body(node));
  t.close_scope();

  return [=](Activation& a) {
    Frame* const frame = a.frame = Frame::make(a.regs, a.frame, False, names, count);
    for (int i = 0; i < count; ++i) frame->slots()[i] = False;
    {
      const Results functions(makers, a);
      for (int i = 0; i < count; ++i) frame->slots()[i] = functions.slots()[i];
    }
    const Value result = body(a);
    a.frame = frame->parent;
    return result;
  };
}

// An exit leaves blocks without their putting the frame back, so whatever runs next does that.

Step exit_step(Translator& t, Value node) {
  const Value main = bind_exit_main_fun(node);
  if (!is_plain_function(main, 1)) return t.deferred(node);
  return [block = function_as_block(t, main)](Activation& a) {
    Frame* const frame = a.frame;
    const Value result = escape([&](Exit exit) {
      const Value function = as_interpreted_function(exit);
      return block(a, &function);
    });
    a.frame = frame;
    return result;
  };
}

Step cleanup_step(Translator& t, Value node) {
  const Value protected_thunk = unwind_protect_protected_thunk(node);
  const Value cleanup_thunk = unwind_protect_cleanup_thunk(node);
  if (!is_plain_function(protected_thunk, 0) || !is_plain_function(cleanup_thunk, 0))
    return t.deferred(node);

  const Block body = function_as_block(t, protected_thunk);
  const Block cleanup = function_as_block(t, cleanup_thunk);
  return [=](Activation& a) {
    return ensure([&] { return body(a, nullptr); },
                  [&, frame = a.frame] {
                    a.frame = frame;
                    return cleanup(a, nullptr);
                  });
  };
}

}  // namespace vob::interpreter
