/*
 * Turns a syntax tree into steps and runs the top-level forms. `evaluate_tree` splits sequences
 * into forms, and `run_once` translates each and runs it on an activation in its own stack frame.
 * `Translator::step` picks a rule by the node's class; the rule's function calls back into the
 * translator for the children, and a node without a rule becomes a call of `ast_eval`. Meanwhile
 * the translator tracks the open scopes and the slots they use, so scopes must be closed innermost
 * first.
 */
#include "eval/ast-eval/translator.h"

namespace vob::interpreter {
namespace {

Step constant_step(Translator&, Value node) { return Literal{constant_value(node)}; }
Step valueless_step(Translator&, Value) { return Literal{False}; }

struct Rule {
  const ClassVariable& node_class;
  Step (*translate)(Translator&, Value node);
};

// By exact class. Whatever is not listed is rare or a program's own, and is left to `ast-eval`.
constexpr Rule rules[] = {
    {LocalReference, local_reference_step},
    {RuntimeReference, module_reference_step},
    {GlobalReference, module_reference_step},
    {DynamicReference, module_reference_step},
    {RegularApplication, application_step},
    {ImmediateConstant, constant_step},
    {Constant, constant_step},
    {Alternative, alternative_step},
    {Sequential, sequence_step},
    {FixLet, let_step},
    {LowLet, let_step},
    {Locals, locals_step},
    {AstMethod, closure_step},
    {LocalAssignment, local_assignment_step},
    {GlobalAssignment, module_assignment_step},
    {RuntimeAssignment, module_assignment_step},
    {DynamicAssignment, module_assignment_step},
    {BindExit, exit_step},
    {UnwindProtect, cleanup_step},
    {Monitor, monitor_step},
    {PredefinedApplication, primitive_step},
    {VariableDefinition, definition_step},
    {DynamicDefinition, definition_step},
    {AstFunctionDefinition, definition_step},
    {AstMethodDefinition, definition_step},
    {AstGenericDefinition, definition_step},
    {AstMacroDefinition, valueless_step},
};

// Steps call each other without a look at the stack, except at every so many levels.
constexpr int levels_between_stack_checks = 32;

// A node for which `has_added_method` holds skips the table, even if its class is listed.
Step translate_by_rule(Translator& t, Value node) {
  if (!has_added_method(node))
    for (const Rule& rule : rules)
      if (node.is_exactly(rule.node_class)) return rule.translate(t, node);
  return t.deferred(node);
}

Value run_once(Value tree) {
  const Translation translation = Translator::translate(tree, nullptr, False);
  // The translation must come first, as its slot count sizes the activation. There is no frame at
  // the start, so a deferred node outside every scope gets `k_nul_loc_env`.
  return translation.step(VOB_ACTIVATION(translation.slot_count, tregs, nullptr, False, False));
}

}  // namespace

// Which scopes need frames is known only once their insides have been seen, so a body in which
// there are any is translated a second time.
Translation Translator::translate(Value body, const Scope* outer, Value names) {
  // Only `needs_frame` survives a pass. Scopes are numbered in the order they are opened, so its
  // entries fit the same scopes next time. Each repeat has marked at least one more scope, which
  // ends the loop.
  for (Buffer<bool> needs_frame;;) {
    Translator t;
    t.outer_ = t.scope_ = outer;
    t.needs_frame_ = needs_frame;
    if (names) t.open_scope(names);
    const Step step = t.step(body);
    if (!t.start_over_) return {step, t.slot_count_, t.scope_};
    needs_frame = t.needs_frame_;
  }
}

Step Translator::step(Value node) {
  check_stack();
  ++nesting_;
  const Step result = translate_by_rule(*this, node);
  // The outermost node has nesting 1, so those at 32, 64 and so on get the check. The wrapper
  // hides what the step was made of: `as<Literal>()` is null for a constant at level 32, so users
  // of `as` need a general path too.
  if (nesting_-- % levels_between_stack_checks != 0) return result;
  return [result](Activation& a) {
    check_stack();
    return result(a);
  };
}

Steps Translator::steps(Value nodes) {
  Steps result;
  for (Value node : list_items(nodes)) result.add(step(node));
  return result;
}

bool Translator::argument_steps(Value node, Steps& result) {
  if (!node.is_exactly(Arguments) || has_added_method(node)) return false;
  result = steps(node);
  return true;
}

Step Translator::deferred(Value node) {
  // `environment_of` sees frames only; a variable left in a slot would be missing from the
  // environment.
  exposed_scope();
  return [node](Activation& a) { return ast_eval(node, environment_of(a.frame)); };
}

const Scope* Translator::exposed_scope() {
  // Stops at `outer_`, whose number belongs to another translation and would mark the wrong entry
  // here.
  for (const Scope* scope = scope_; scope != outer_; scope = scope->outer)
    if (!scope->is_framed()) start_over_ = needs_frame_[scope->number] = true;
  return scope_;
}

bool Translator::locate(Value reference, Step& read) const {
  int number = as_int(reference_frame_number(reference));
  const int offset = as_int(reference_frame_offset(reference));
  int depth = 0;
  const Scope* scope = scope_;
  // `number` counts all scopes outwards, `depth` only those with frames. With number 2, a framed
  // innermost scope and a slot scope around it, depth is 1: one step along `parent`.
  for (; scope && number > 0; scope = scope->outer, --number) depth += scope->is_framed();
  if (!scope || number < 0 || offset < 0 || offset >= scope->count) return false;
  read = scope->is_framed() ? Step(FrameRead{depth, offset})
                            : Step(SlotRead{scope->first_slot + offset});
  return true;
}

void Translator::open_scope(Value names) {
  const int count = count_items(names);
  const int number = scopes_opened_++;
  if (number == needs_frame_.size()) needs_frame_.add(false);
  // With 198 slots in use, a scope of 3 gets a frame, one of 2 still fits. This needs no second
  // pass, as it is settled before the scope's code is translated.
  const bool framed = needs_frame_[number] || slots_in_use_ + count > max_slots;
  scope_ = heap_copy(Scope{scope_, names, count, number, framed ? -1 : slots_in_use_});
  if (!framed) slots_in_use_ += count;
  if (slots_in_use_ > slot_count_) slot_count_ = slots_in_use_;
}

const Scope* Translator::close_scope() {
  const Scope* const closed = scope_;
  // The next scope reuses these slots; `slot_count_` keeps the highest use.
  if (!closed->is_framed()) slots_in_use_ = closed->first_slot;
  scope_ = closed->outer;
  return closed;
}

// The forms of a file are translated one by one, since each may change how the next is evaluated.
Value evaluate_at_top_level(Value tree) {
  check_stack();
  notice_changes();
  if (!helpers_as_built) return ast_eval(tree, k_nul_loc_env);
  if (!tree.is_exactly(Sequential) || has_added_method(tree)) return run_once(tree);
  // The value is that of the last form, or #f for an empty sequence.
  Value value = False;
  for (Value node : list_items(tree)) value = evaluate_at_top_level(node);
  return value;
}

}  // namespace vob::interpreter

vob::Value vob::evaluate_tree(Value tree) {
  return ast_evaluate.as_built() ? interpreter::evaluate_at_top_level(tree) : ast_evaluate(tree);
}
