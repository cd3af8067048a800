// Every read, write and creation of an assigned local variable becomes a box node. Only those that
// closure conversion then finds captured get a box at run time.
#include "eval/ast-linearize/internal.h"

namespace vob {
namespace {

Value boxify(Value body, Value bindings) {
  // A loop binds its variables anew on every pass.
  if (body.is(Loop) && loop_bindings(body) == bindings) {
    loop_body_setter(boxify_mutable_bindings(loop_body(body), bindings), body);
    return body;
  }
  ListBuilder forms;
  for (Value binding : list_items(bindings))
    if (binding_mutable_p(binding))
      forms.add(new_(BoxCreation, box_reference, reference_node(binding)));
  forms.add(body);
  return sequentialize(forms.list());
}

Value box_scope(Value body, Value bindings) {
  return insert_box_bang(boxify_mutable_bindings(body, bindings));
}

// The functions of a group capture each other, so an assigned name needs its box before any of them
// is made: (loc ((f ...)) ...) becomes (let ((f #f)) (loc ((g ...)) (set f g) ...)).
Value bind_assigned_names_outside(Value locals) {
  Value outermost = locals;
  const auto stand_in_for = [&](Value binding) {
    if (!binding_mutable_p(binding)) return binding;
    const Value type = binding_type(binding);
    const Value stand_in = new_(LocalBinding, binding_name, binding_name(binding), binding_type,
                                type, binding_dynamic_extent_p, False);
    const Value assignment = new_(LocalAssignment, assignment_reference, reference_node(binding),
                                  assignment_form, reference_node(stand_in));
    locals_body_setter(sequentialize(form(assignment, locals_body(locals))), locals);
    outermost = new_(LowLet, fix_let_bindings, form(binding), fix_let_types,
                     fab_list(type, k_fab_list_nul), fix_let_arguments,
                     arguments(constant_node(False), k_arguments_nul), fix_let_body, outermost);
    return stand_in;
  };
  locals_bindings_setter(map_items(locals_bindings(locals), stand_in_for), locals);
  return outermost;
}

// The methods for blocks and for the other links of a chain, in a loop down the chain. A block's
// body gets the boxes of its variables before the pass takes it up.
Value box_down_chain(Value o) {
  const auto step = [](Value link) {
    if (!is_chain_block(link)) {
      rewrite_other_children(link, [](Value child) { return insert_box_bang(child); });
      return chain_child(link);
    }
    insert_box_bang(fix_let_types(link));
    insert_box_bang(fix_let_arguments(link));
    return boxify_mutable_bindings(fix_let_body(link), fix_let_bindings(link));
  };
  const auto continues = [](Value next) {
    return insert_box_bang.as_built_for_built_ins() && ast_walk_bang.as_built_for_built_ins() &&
           is_chain_link(next);
  };
  down_chain(o, step, continues, [](Value next) { return insert_box_bang(next); });
  return o;
}

}  // namespace

void define_boxing() {
  for (ClassVariable* node_class : {&BoxRead, &BoxWrite, &BoxCreation}) {
    define_class(*node_class, {ComputedProgram});
    define_prop(box_reference, box_reference_setter, *node_class, Any);
  }
  define_prop(box_form, box_form_setter, BoxWrite, Any);

  define_function(boxify_mutable_bindings, {{"form", Program}, {"bindings", Lst}}, boxify);

  define_method(insert_box_bang, {{"o", Program}}, [](Value o) {
    return is_chain_link(o) && ast_walk_bang.as_built_for_built_ins()
               ? box_down_chain(o)
               : rewrite_children(insert_box_bang, o);
  });

  define_method(insert_box_bang, {{"o", LocalReference}}, [](Value o) {
    return binding_mutable_p(reference_binding(o)) ? new_(BoxRead, box_reference, o) : o;
  });

  define_method(insert_box_bang, {{"o", RegularApplication}}, [](Value o) {
    rewrite_children(insert_box_bang, o);
    const Value callee = application_function(o);
    if (callee.is(LocalReference)) reference_called_function_p_setter(True, callee);
    return o;
  });

  define_method(insert_box_bang, {{"o", LocalAssignment}}, [](Value o) {
    return new_(BoxWrite, box_reference, assignment_reference(o), box_form,
                insert_box_bang(assignment_form(o)));
  });

  define_method(insert_box_bang, {{"o", AstEmbodiedFunction}}, [](Value o) {
    insert_box_bang(function_signature(o));
    function_body_setter(box_scope(function_body(o), function_bindings(o)), o);
    return o;
  });

  define_method(insert_box_bang, {{"o", FixLet}}, [](Value o) {
    if (is_chain_block(o)) return box_down_chain(o);
    insert_box_bang(fix_let_types(o));
    insert_box_bang(fix_let_arguments(o));
    fix_let_body_setter(box_scope(fix_let_body(o), fix_let_bindings(o)), o);
    return o;
  });

  define_method(insert_box_bang, {{"o", Locals}}, [](Value o) {
    const Value outermost = bind_assigned_names_outside(o);
    return outermost == o ? rewrite_children(insert_box_bang, o) : insert_box_bang(outermost);
  });
}

}  // namespace vob
