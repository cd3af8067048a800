// Inlining, loops and known calls.
//
// The analysis carries, beside the node o: the environment r, the top-level form t, the innermost
// function f, the queue s of forms to analyse again, and the functions that may be inlined.
#include "eval/optimize/internal.h"

namespace vob {
namespace {

// One rewrite can open the way for another, so a form is analysed until it is no longer queued.
Value analyze_form(Value form, Value environment) {
  const Value queue = vec();
  do {
    len_setter(0, queue);
    mark_tail_calls(form);
    form = do_call_analysis_bang(form, environment, form, False, queue, Nil);
  } while (!nul_p(queue));
  find_escaping_bindings(form);
  return form;
}

// The local function that the node is sure to stand for, or #f.
Value local_function_named_by(Value node) {
  if (!node.is(LocalReference)) return False;
  const Value binding = reference_binding(node);
  return binding_mutable_p(binding) ? False : binding_value(binding);
}

bool takes_exactly(Value function, Value arguments) {
  return !function_nary_p(function) &&
         count_items(function_bindings(function)) == count_items(arguments);
}

bool is_untyped(Value function) {
  return unconstrained_type_p(function_value(function)) &&
         all_items(function_bindings(function),
                   [](Value binding) { return bool(unconstrained_type_p(binding_type(binding))); });
}

// A name that a signature of its own group uses is read before it gets its function, which is just
// how an assigned name behaves.
void mark_names_read_early(Value locals) {
  const Value group = locals_bindings(locals);
  for (Value function : list_items(locals_functions(locals)))
    for_each_node(function_signature(function), [&](Value node) {
      if (node.is(LocalReference) && has_item(group, reference_binding(node)))
        binding_mutable_p_setter(True, reference_binding(node));
    });
}

// Inlining would read such a variable at the call, by when it may hold another type.
bool has_assigned_specializer(Value function) {
  return any_node(function_signature(function), [](Value node) {
    return node.is(LocalReference) && binding_mutable_p(reference_binding(node));
  });
}

// Only a call is a place to inline at: as a value the function has an identity, and is made once.
Value analyze_reference(Value o, Value, Value t, Value, Value s, Value funs) {
  if (!reference_called_function_p(o)) {
    binding_dynamic_extent_p_setter(False, reference_binding(o));
    return o;
  }
  const Value function = local_function_named_by(o);
  if (!has_item(funs, function) || function_ref_count(function) != 1) return o;
  reopt_top_bang(s, t);
  function_ref_count_setter(0, function);
  return function;
}

Value analyze_function(Value o, Value r, Value t, Value f, Value s, Value funs) {
  do_call_analysis_bang(function_signature(o), r, t, f, s, funs);
  const Value body = do_call_analysis_bang(function_body(o), r, t, o, s, funs);
  const Value loop = function_loop(o);
  if (loop && body != loop) loop_body_setter(body, loop);
  function_body_setter(loop ? loop : body, o);
  return o;
}

Value analyze_application(Value o, Value r, Value t, Value f, Value s, Value funs) {
  do_do_call_analysis_bang(o, r, t, f, s, funs);
  const Value operator_node = application_function(o), operands = application_arguments(o);
  if (operator_node.is(AstEmbodiedFunction)) {
    reopt_top_bang(s, t);
    return process_closed_application(operator_node, operands, r, application_tail_p(o));
  }
  const Value callee = local_function_named_by(operator_node);
  if (!callee.is(AstFunction) || !takes_exactly(callee, operands)) return o;
  if (callee == f && application_tail_p(o)) {
    function_ref_count_setter(as_int(function_ref_count(f)) - 1, f);
    reopt_top_bang(s, t);
    return new_(LoopApplication, application_loop, ensure_loop(f), application_arguments, operands);
  }
  if (is_untyped(callee)) application_known_p_setter(True, o);
  return o;
}

// A function is no candidate inside itself, or it could be inlined into its own body.
Value analyze_locals(Value o, Value r, Value t, Value f, Value s, Value funs) {
  mark_names_read_early(o);
  const Value group = do_call_analysis_bang(locals_functions(o), r, t, f, s, funs);
  const Value lone = count_items(group) == 1 ? head_of(group) : False;
  const Value candidates = lone && !has_assigned_specializer(lone) ? cons(lone, funs) : funs;
  locals_body_setter(do_call_analysis_bang(locals_body(o), r, t, f, s, candidates), o);
  if (!lone || function_ref_count(lone) != 0) return o;
  reopt_top_bang(s, t);
  locals_functions_setter(k_functions_nul, o);
  locals_bindings_setter(Nil, o);
  return locals_body(o);
}

}  // namespace

// Every link of a chain has this method.
Value analyze_children(Value o, Value r, Value t, Value f, Value s, Value funs) {
  return rewrite_down_chain(do_call_analysis_bang, o, is_chain_link, r, t, f, s, funs);
}

void define_analysis_of(Value node_class, const Native& body, SourceLine where) {
  define_method(do_call_analysis_bang, {{"o", node_class}, "r", "t", "f", "s", {"funs", Lst}}, body,
                where);
}

void define_call_analysis() {
  define_method(unconstrained_type_p, {{"x", Program}}, Log, [](Value) { return false; });
  define_method(unconstrained_type_p, {{"x", ModuleBindingReference}}, Log,
                [](Value x) { return unconstrained_type_p(reference_binding(x)); });
  define_method(unconstrained_type_p, {{"x", ModuleBinding}}, Log, [](Value x) {
    return binding_name(x) == "<any>"_sym && binding_module_name(x) == k_vob_boot_module_name;
  });

  define_function(reopt_top_bang, {"s", "t"}, [](Value s, Value t) {
    if (t && !mem_p(s, t)) add_bang(s, t);
  });

  define_function(ensure_loop, {{"f", AstEmbodiedFunction}}, [](Value f) {
    if (!function_loop(f)) function_loop_setter(new_(Loop, loop_bindings, function_bindings(f)), f);
    return function_loop(f);
  });

  define_function(do_do_call_analysis_bang, {{"o", Program}, "r", "t", "f", "s", "funs"},
                  analyze_children);
  define_analysis_of(Program, analyze_children);
  define_analysis_of(LocalReference, analyze_reference);
  define_analysis_of(AstEmbodiedFunction, analyze_function);
  define_analysis_of(RegularApplication, analyze_application);
  define_analysis_of(Locals, analyze_locals);
  define_blocks();

  define_function(analyze_calls, {{"o", Program}, "r"}, [](Value o, Value r) {
    if (!o.is(Sequential)) return analyze_form(o, r);
    return rewrite_elements(o, [&](Value form) { return analyze_form(form, r); });
  });
}

}  // namespace vob
