// Every variable that is bound inside a function gets a numbered binding, so that all of them can
// be locals of one C function. `r` is the list of the renamings in force.
#include "eval/ast-linearize/internal.h"

namespace vob {
namespace {

Value renamed_binding(Value binding) {
  // The raised count is the index, so a count of 4 becomes 5 and the new binding gets 5.
  const Value index =
      the_renaming_bindings_counter.set(as_int(the_renaming_bindings_counter.get()) + 1);
  // Name, type and two flags are carried over; the other props of the old binding are not.
  return new_(RenamedLocalBinding, binding_name, binding_name(binding), binding_type,
              binding_type(binding), binding_dynamic_extent_p, binding_dynamic_extent_p(binding),
              binding_closed_over_p, binding_closed_over_p(binding), binding_index, index);
}

// New pairs go in front and the old list is left as it was, so an inner renaming hides an outer
// one and ends with its scope. Pairing stops at the end of the shorter list.
Value prepend_pairs(Value keys, Value values, Value renamings) {
  for (; !is_end(keys) && !is_end(values); keys = tail_of(keys), values = tail_of(values))
    renamings = cons(assoc(head_of(keys), head_of(values)), renamings);
  return renamings;
}

// The first match wins, which is the innermost renaming; False means that there is none.
Value find_cell(Value key, Value cells) {
  for (Value cell : list_items(cells))
    if (assoc_key(cell) == key) return cell;
  return False;
}

Value renaming_of(Value binding, Value r) {
  const Value cell = assocq(binding, r);
  return cell ? assoc_value(cell) : binding;
}

// Gives a binding form new bindings, and answers the renamings for its scope.
Value rename_bindings(Value node, Value getter, Value setter, Value function, Value r) {
  // Read before the setter replaces them, since the renamings need the old bindings as keys.
  const Value old_bindings = getter(node);
  const Value new_bindings = map_items(old_bindings, new_renamed_binding);
  adjoin_temporary_variables_bang(function, new_bindings);
  setter(new_bindings, node);
  return prepend_renamings(old_bindings, new_bindings, r);
}

// A reference whose binding has no renaming keeps its node; any other is replaced by a new one.
Value collect_in_reference(Value o, Value, Value r) {
  const Value renamed = renaming_of(reference_binding(o), r);
  return renamed == reference_binding(o) ? o : reference_node(renamed);
}

// The methods for blocks and for the other links of a chain, in a loop down the chain. The
// renamings of a block's variables hold in its body.
Value collect_down_chain(Value o, Value function, Value r) {
  blocks_down_chain(collect_temporaries_bang, o, function, r, [&](Value block, Value outer) {
    return rename_bindings(block, fix_let_bindings, fix_let_bindings_setter, function, outer);
  });
  return o;
}

Value collect_in_let(Value o, Value function, Value r) {
  if (is_chain_block(o)) return collect_down_chain(o, function, r);
  // Types and arguments are visited with the outer renamings: where a block binds x to x + 1, the
  // x in the argument is still the outer one.
  collect_temporaries_bang(fix_let_types(o), function, r);
  collect_temporaries_bang(fix_let_arguments(o), function, r);
  const Value inner = rename_bindings(o, fix_let_bindings, fix_let_bindings_setter, function, r);
  fix_let_body_setter(collect_temporaries_bang(fix_let_body(o), function, inner), o);
  return o;
}

// The renaming comes before the walk, so the local functions as well as the body see the new
// bindings and can refer to one another.
Value collect_in_locals(Value o, Value function, Value r) {
  const Value inner = rename_bindings(o, locals_bindings, locals_bindings_setter, function, r);
  return rewrite_children(collect_temporaries_bang, o, function, inner);
}

// A loop brings no new variables here: its bindings are looked up among the renamings in force,
// and one without a renaming stays.
Value collect_in_loop(Value o, Value function, Value r) {
  loop_bindings_setter(map_items(loop_bindings(o), [&](Value b) { return renaming_of(b, r); }), o);
  return rewrite_children(collect_temporaries_bang, o, function, r);
}

// Rewrites the body alone; signature and debug name are not visited.
Value collect_in_function(Value o, Value function, Value r) {
  function_body_setter(collect_temporaries_bang(function_body(o), function, r), o);
  return o;
}

void define_collection_in(Value node_class, const Native& body, SourceLine where = {}) {
  define_method(collect_temporaries_bang, {{"o", node_class}, "flat-fun", {"r", Lst}}, body, where);
}

}  // namespace

void define_temporaries() {
  define_class(RenamedLocalBinding, {LocalBinding});
  define_prop(binding_index, binding_index_setter, RenamedLocalBinding, Any);
  // Nothing here sets the count back between definitions, so indices go on rising from one
  // function to the next.
  define_dynamic(the_renaming_bindings_counter, 0);
  define_function(new_renamed_binding, {{"binding", LocalBinding}}, renamed_binding);

  define_class(Assoc, {Any});
  define_prop(assoc_key, assoc_key_setter, Assoc, Any);
  define_prop(assoc_value, assoc_value_setter, Assoc, Any);
  define_function(assoc, {"x", "y"},
                  [](Value x, Value y) { return new_(Assoc, assoc_key, x, assoc_value, y); });
  define_function(assocq, {"x", {"l", Lst}}, find_cell);
  define_function(prepend_renamings, {{"x", Lst}, {"y", Lst}, {"r", Lst}}, prepend_pairs);

  define_function(adjoin_temporary_variables_bang, {"flat-fun", {"new-bindings", Lst}},
                  [](Value function, Value bindings) {
                    for (Value binding : list_items(bindings)) {
                      const Value known = function_temporaries(function);
                      // A binding that is already listed is not added again; new ones go in front.
                      if (!has_item(known, binding))
                        function_temporaries_setter(pair(binding, known), function);
                    }
                  });

  // Chain links take the loop while `ast-walk!` passes the test; otherwise their children are
  // rewritten one by one.
  define_collection_in(Program, [](Value o, Value function, Value r) {
    if (is_chain_link(o) && ast_walk_bang.as_built_for_built_ins())
      return collect_down_chain(o, function, r);
    return rewrite_children(collect_temporaries_bang, o, function, r);
  });
  define_collection_in(LocalReference, collect_in_reference);
  define_collection_in(FixLet, collect_in_let);
  define_collection_in(Locals, collect_in_locals);
  define_collection_in(Loop, collect_in_loop);
  define_collection_in(AstEmbodiedFunction, collect_in_function);

  define_function(gather_temporaries_bang, {{"o", Program}}, [](Value o) {
    // The definition is passed twice, as the tree to walk and as the function that gathers the
    // variables. It starts with no renamings.
    const auto gather = [](Value d) { return collect_temporaries_bang(d, d, Nil); };
    program_definitions_setter(map_items(program_definitions(o), gather), o);
    return o;
  });
}

}  // namespace vob
