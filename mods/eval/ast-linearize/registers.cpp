// Each node whose value the C code must keep gets a register of the function f that computes it.
#include "eval/ast-linearize/internal.h"

namespace vob {
namespace {

void allocate_if_used(Value o, Value f, Value used) {
  if (!used || !f || program_register(o)) return;
  const Value registers = function_registers(f);
  program_register_setter(len(registers), o);
  add_bang(registers, o);
}

bool continues_chain(Value node) {
  return collect_registers_bang.as_built_for_built_ins() && ast_walk.as_built_for_built_ins() &&
         is_chain_link(node);
}

// The methods for the links of a chain, in a loop down the chain. A block's body comes before its
// values and types, which are therefore taken up on the way back, the innermost block first.
void collect_down_chain(Value o, Value f, Value used) {
  Value blocks = Nil;
  for (Value link = o;; safe_point()) {
    Value next;
    if (link.is(Alternative)) {
      allocate_register(link, f, used);
      collect_registers_bang(alternative_condition(link), f, True);
      collect_registers_bang(alternative_consequent(link), f, True);
      next = alternative_alternant(link);
      used = True;
    } else if (link.is(Sequential)) {
      Value rest = link;
      for (; !is_end(tail_of(rest)); rest = tail_of(rest))
        collect_registers_bang(head_of(rest), f, False);
      next = head_of(rest);
    } else {
      blocks = cons(link, blocks);
      next = fix_let_body(link);
      used = True;
    }
    if (!continues_chain(next)) {
      collect_registers_bang(next, f, used);
      break;
    }
    link = next;
  }
  for (Value block : list_items(blocks)) {
    collect_registers_bang(fix_let_arguments(block), f, True);
    collect_registers_bang(fix_let_types(block), f, True);
  }
}

void collect_in_node(Value o, Value f, Value used) {
  if (o.is_exactly(Alternative) && continues_chain(o)) return collect_down_chain(o, f, used);
  allocate_register(o, f, used);
  for (Value child : list_items(children_of(o))) collect_registers_bang(child, f, True);
}

bool reads_module_variable(Value node) {
  return node.is(ModuleBindingReference) && !node.is(StaticModuleBindingReference) &&
         binding_kind(reference_binding(node)) != "quotation"_sym;
}

// A reference is written where its value is used, which is after all the operands have been
// computed. A module variable could have changed by then, so it is copied when its turn comes.
void hold_variables_among(Value operands, Value f) {
  bool computation_follows = false;
  for (Value operand : list_items(reversed_items(operands))) {
    const Value value = value_node(operand);
    if (computation_follows && reads_module_variable(value)) allocate_register(value, f, True);
    computation_follows |= operand.is(ComputedProgram) || operand.is(Sequential);
  }
}

void collect_in_sequence(Value o, Value f, Value used) {
  if (continues_chain(o)) return collect_down_chain(o, f, used);
  for (Value rest = o; !is_end(rest); rest = tail_of(rest))
    collect_registers_bang(head_of(rest), f, used && is_end(tail_of(rest)));
}

void collect_in_top_level_form(Value o, Value f, Value used) {
  allocate_register(o, f, used);
  for (Value method : list_items(form_definitions(o))) collect_registers_bang(method, f, used);
  collect_registers_bang(form_program(o), f, used);
}

// A method is met twice: as a definition, for its code, and in the main function that builds it.
void collect_in_method(Value o, Value f, Value used) {
  allocate_register(o, f, used);
  if (f)
    collect_registers_bang(function_signature(o), f, True);
  else
    collect_registers_bang(function_body(o), o, True);
}

void define_collection_in(Value node_class, const Native& body, SourceLine where = {}) {
  define_method(collect_registers_bang, {{"o", node_class}, "f", "val?"}, body, where);
}

// For a node that uses the values of the nodes that `operands_of` lists, all at once.
template <class Operands>
void define_collection_with_operands(Value node_class, Operands operands_of,
                                     SourceLine where = {}) {
  const auto collect = [=](Value o, Value f, Value used) {
    collect_in_node(o, f, used);
    hold_variables_among(operands_of(o), f);
  };
  define_collection_in(node_class, collect, where);
}

// For a form whose value is its body's, and which so needs no register of its own.
template <class Parts>
void define_collection_through(Value node_class, Parts parts_of, SourceLine where = {}) {
  const auto collect = [=](Value o, Value f, Value) {
    for (Value part : list_items(parts_of(o))) collect_registers_bang(part, f, True);
  };
  define_collection_in(node_class, collect, where);
}

}  // namespace

void define_registers() {
  the_register_passive_p = False;
  define_function(allocate_register, {"o", "f", "val?"}, allocate_if_used);

  define_collection_in(ComputedProgram, collect_in_node);
  define_collection_in(PassiveProgram, [](Value o, Value f, Value used) {
    if (the_register_passive_p) collect_in_node(o, f, used);
  });
  define_collection_in(Sequential, collect_in_sequence);
  define_collection_in(TopLevelForm, collect_in_top_level_form);
  define_collection_in(AstMethod, collect_in_method);
  define_collection_in(AstPrimitive, [](Value o, Value, Value) {
    collect_registers_bang(function_body(o), o, True);
  });

  define_collection_through(Programs, [](Value o) { return o; });
  define_collection_through(Loop, [](Value o) { return form(loop_body(o)); });
  define_collection_through(Locals,
                            [](Value o) { return form(locals_body(o), locals_functions(o)); });
  define_collection_in(FixLet, [](Value o, Value f, Value used) {
    if (continues_chain(o)) return collect_down_chain(o, f, used);
    for (Value part : {fix_let_body(o), fix_let_arguments(o), fix_let_types(o)})
      collect_registers_bang(part, f, True);
  });

  define_collection_with_operands(Application, [](Value o) { return application_arguments(o); });
  define_collection_with_operands(RegularApplication, [](Value o) {
    return form(application_function(o), splice(application_arguments(o)));
  });
  define_collection_with_operands(Monitor, [](Value o) { return children_of(o); });
  define_collection_with_operands(
      AstSignature, [](Value o) { return form(splice(signature_specs(o)), signature_value(o)); });

  define_function(register_allocate_bang, {{"o", Program}, {"register-passive?", Log}},
                  [](Value o, Value passive_too) {
                    return dynamic_let(the_register_passive_p, passive_too, [&] {
                      for (Value definition : list_items(program_definitions(o)))
                        collect_registers_bang(definition, False, True);
                      return o;
                    });
                  });
}

}  // namespace vob
