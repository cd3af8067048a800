// Closure conversion: each method gets the list of the outer variables that it uses, and each such
// use becomes a position in that list. `bindings` are those of the function being converted.
#include "eval/ast-linearize/internal.h"

namespace vob {
namespace {

Value adjoin_free_binding(Value function, Value reference) {
  int position = 0;
  Value last_pair = False;
  for (Value rest = function_free(function); !is_end(rest); rest = tail_of(rest), ++position) {
    if (reference_binding(head_of(rest)) == reference_binding(reference)) return position;
    last_pair = rest;
  }
  const Value added = free_environment(reference, k_free_environment_nul);
  last_pair ? tail_setter(added, last_pair) : function_free_setter(added, function);
  return position;
}

Value lift_reference(Value o, Value function, Value bindings) {
  const Value binding = reference_binding(o);
  if (has_item(bindings, binding)) return o;
  const Value offset = adjoin_free_binding_bang(function, o);
  binding_closed_over_p_setter(True, binding);
  return new_(FreeReference, reference_binding, binding, reference_offset, offset, reference_self_p,
              binding == function_binding(function));
}

Value with_bindings(Value inner, Value outer) {
  ListBuilder all;
  for (Value binding : list_items(inner)) all.add(binding);
  return all.list(outer);
}

// The methods for blocks and for the other links of a chain, in a loop down the chain. The
// variables of a block are visible in its body.
Value lift_down_chain(Value o, Value function, Value bindings) {
  blocks_down_chain(lift_procedures_bang, o, function, bindings, [](Value block, Value outer) {
    return with_bindings(fix_let_bindings(block), outer);
  });
  return o;
}

Value lift_let(Value o, Value function, Value bindings) {
  if (is_chain_block(o)) return lift_down_chain(o, function, bindings);
  lift_procedures_bang(fix_let_types(o), function, bindings);
  lift_procedures_bang(fix_let_arguments(o), function, bindings);
  const Value visible = with_bindings(fix_let_bindings(o), bindings);
  fix_let_body_setter(lift_procedures_bang(fix_let_body(o), function, visible), o);
  return o;
}

Value lift_locals(Value o, Value function, Value bindings) {
  return rewrite_children(lift_procedures_bang, o, function,
                          with_bindings(locals_bindings(o), bindings));
}

Value lift_primitive(Value o, Value, Value) {
  function_body_setter(lift_procedures_bang(function_body(o), False, function_bindings(o)), o);
  return o;
}

// The signature and the captured variables are uses in the function that makes the closure.
Value lift_method(Value o, Value function, Value bindings) {
  lift_procedures_bang(function_signature(o), function, bindings);
  function_body_setter(lift_procedures_bang(function_body(o), o, function_bindings(o)), o);
  lift_procedures_bang(function_free(o), function, bindings);
  return o;
}

void define_lifting_of(Value node_class, const Native& body, SourceLine where = {}) {
  define_method(lift_procedures_bang, {{"o", node_class}, "flat-fun", {"bindings", Lst}}, body,
                where);
}

}  // namespace

void define_closure_conversion() {
  define_class(FreeReference, {RealReference});
  define_prop(reference_offset, reference_offset_setter, FreeReference, t_p(Int));
  define_prop(reference_self_p, reference_self_p_setter, FreeReference, Log);

  define_method(adjoin_free_binding_bang, {{"flat-fun", AstMethod}, "ref"}, Int,
                adjoin_free_binding);

  define_lifting_of(Program, [](Value o, Value function, Value bindings) {
    if (is_chain_link(o) && ast_walk_bang.as_built_for_built_ins())
      return lift_down_chain(o, function, bindings);
    return rewrite_children(lift_procedures_bang, o, function, bindings);
  });
  define_lifting_of(LocalReference, lift_reference);
  define_lifting_of(FixLet, lift_let);
  define_lifting_of(Locals, lift_locals);
  define_lifting_of(AstPrimitive, lift_primitive);
  define_lifting_of(AstMethod, lift_method);

  define_function(lift_bang, {{"o", Program}},
                  [](Value o) { return lift_procedures_bang(o, False, Nil); });
}

}  // namespace vob
