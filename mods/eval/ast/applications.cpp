// Converting bodies and calls. A literal function that is called at once becomes a block of local
// variables, which is what every `let` comes to.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// Each `def` becomes a `let` around the forms after it.
Value nest_definitions(Value forms) {
  Value result = Nil;
  for (Value x : list_items(reversed_items(forms))) {
    if (sexpr_def_p(x)) {
      const Value variable = sexpr_def_variable(x);
      result = form(cons("let"_sym, cons(form(form(variable, sexpr_def_value(x))), result)));
    } else {
      result = cons(x, result);
    }
  }
  return result;
}

Value convert_body(Value forms, Value r, Value in_tail) {
  ListBuilder nodes;
  for (Value rest = transform_defs(forms); !is_end(rest); rest = tail_of(rest))
    nodes.add(objectify(head_of(rest), r, is_end(tail_of(rest)) ? in_tail : False));
  return sequentialize(nodes.list());
}

Value sequence_of(Value nodes) {
  if (is_end(nodes)) return false_constant();
  if (is_end(tail_of(nodes))) return head_of(nodes);
  return typed_list(sequential, k_sequential_nul, nodes);
}

Value convert_operands(Value operands, Value r) {
  return convert2arguments(map_items(operands, [=](Value x) { return objectify_operand(x, r); }));
}

Value convert_call(Value op, Value operands, Value r, Value in_tail) {
  const Value args = convert_operands(operands, r);
  if (op.is(LocalReference)) reference_called_function_p_setter(True, op);
  return new_(RegularApplication, application_function, op, application_arguments, args,
              application_tail_p, in_tail);
}

Value convert_literal_call(Value function, Value operands, Value r, Value in_tail) {
  return process_closed_application(function, convert_operands(operands, r), r, in_tail);
}

Value convert_primitive_call(Value op, Value operands, Value r, Value in_tail) {
  const Value args = convert_operands(operands, r);
  const Value binding = reference_binding(op);
  note_primitive_application();
  if (const Value primitive = binding_prop(binding))
    return process_closed_application(independent_copy(primitive, r), args, r, in_tail);
  return new_(PredefinedApplication, application_binding, binding, application_arguments, args,
              application_tail_p, in_tail);
}

Value block_of(Value node_class, Value function, Value args) {
  return new_(node_class, fix_let_bindings, function_bindings(function), fix_let_types,
              function_specs(function), fix_let_arguments, args, fix_let_body,
              function_body(function));
}

Value bind_arguments(Value function, Value args, Value r, Value in_tail) {
  if (function_nary_p(function)) return process_nary_closed_application(function, args, r, in_tail);
  if (count_items(args) != count_items(function_bindings(function)))
    return ast_error("incorrect regular arity", function, args);
  return block_of(function.is(AstPrimitive) ? LowLet : FixLet, function, args);
}

// The last parameter becomes an ordinary one, which gets the remaining arguments as a tuple.
Value bind_packed_arguments(Value function, Value args, Value r, Value) {
  ListBuilder packed;
  Value bindings = function_bindings(function), specs = function_specs(function);
  for (; !is_end(tail_of(bindings)); bindings = tail_of(bindings), specs = tail_of(specs)) {
    if (is_end(args)) return ast_error("incorrect dotted arity", function, args);
    packed.add(head_of(args));
    args = tail_of(args);
  }

  const Value tuple_type = objectify_operand(own(Tup), r);
  binding_dotted_p_setter(False, head_of(bindings));
  binding_type_setter(tuple_type, head_of(bindings));
  head_setter(tuple_type, specs);
  packed.add(objectify_operand(form(own(tup), splice(args)), r));
  return block_of(FixLet, function, convert2arguments(packed.list()));
}

// A chain of blocks: a call of a literal function whose body ends in another, and so on. It is
// converted as the functions and calls would be one inside the other, in the same order, but in
// two loops: down the chain to its last body, and back up, making each block around the next.
struct Link {
  Value call, function, signature, body, r, dependent, in_tail;
  Value leading;  // lists of the nodes before the next link in the body, the innermost first
};

enum class Part { link, body, node };

bool chains_as_built() {
  return all_as_built(objectify, objectify_list, objectify_function, objectify_function_using,
                      objectify_signature, objectify_sequential, transform_defs);
}

// Expands the macros at the head of `x` and rewrites a `let`, until `x` is a call of a literal
// function (a link), a `seq` (a body), or neither, which is then converted into `node`.
Part next_part(Value& x, Value r, Value in_tail, Value& node) {
  for (;; safe_point()) {
    if (!x.is(Lst) || x.is(Program) || is_end(x) || is_endless(x)) {
      node = objectify(x, r, in_tail);
      return Part::node;
    }
    const Value head = head_of(x);
    if (is_pair(head) && !head.is(Program) && !is_endless(head)) {
      const Value inner = objectify_operand(head_of(head), r);
      if (is_special(inner, special_method)) return Part::link;
      node = objectify_list(objectify_list(inner, head, r, False), x, r, in_tail);
      return Part::node;
    }
    const Value op = objectify_operand(head, r);
    if (op.is_exactly(MacroReference)) {
      x = expand_macro_call(op, x, r, in_tail);
    } else if (is_special(op, special_let)) {
      x = sexpr_let_to_combination(x);
    } else if (is_special(op, special_begin)) {
      return Part::body;
    } else {
      node = objectify_list(op, x, r, in_tail);
      return Part::node;
    }
  }
}

Value around(Value leading, Value node) {
  for (Value nodes : list_items(leading)) {
    ListBuilder all;
    for (Value x : list_items(nodes)) all.add(x);
    all.add(node);
    node = sequentialize(all.list());
  }
  return node;
}

Value convert_chain(Value x, Value r, Value in_tail) {
  Buffer<Link> links;
  Value node = False, leading = Nil;
  for (Part part = next_part(x, r, in_tail, node); part != Part::node;
       part = next_part(x, r, in_tail, node)) {
    Value forms = tail_of(x);
    if (part == Part::link) {
      const Value head = head_of(x);
      const Value function = new_(AstMethod, program_line, line_of(head));
      links.add({x, function, sexpr_method_signature(head), sexpr_method_body(head), r,
                 the_current_dependent.get(), in_tail, leading});
      leading = Nil;
      the_current_dependent.set(function);
      const Value signature = objectify_signature(links.back().signature, r);
      function_signature_setter(signature, function);
      r = r_extend_star(r, signature_bindings(signature));
      in_tail = True;
      forms = links.back().body;
    }
    Value rest = transform_defs(forms);
    if (is_end(rest)) {
      node = sequentialize(Nil);
      break;
    }
    ListBuilder nodes;
    for (; !is_end(tail_of(rest)); rest = tail_of(rest))
      nodes.add(objectify(head_of(rest), r, False));
    leading = cons(nodes.list(), leading);
    x = head_of(rest);
  }

  node = around(leading, node);
  for (int i = links.size() - 1; i >= 0; --i) {
    const Link& link = links[i];
    function_body_setter(node, link.function);
    the_current_dependent.set(link.function);
    function_debug_name_setter(objectify_quotation(False, link.r), link.function);
    const Value source = objectify_function_source(link.signature, link.body, link.r);
    function_source_setter(source, link.function);
    the_current_dependent.set(link.dependent);
    node = around(link.leading, objectify_list(link.function, link.call, link.r, link.in_tail));
  }
  return node;
}

}  // namespace

Value convert_call_of_form(Value x, Value r, Value in_tail) {
  if (!chains_as_built()) return objectify_list(objectify_operand(head_of(x), r), x, r, in_tail);
  return dynamic_let(the_current_dependent, the_current_dependent.get(),
                     [&] { return convert_chain(x, r, in_tail); });
}

void define_application_conversion() {
  define_method(transform_defs, {{"e*", Lst}}, Lst, nest_definitions);
  define_method(objectify_sequential, {"e*", "r", "tail?"}, Program, convert_body);
  define_method(sequentialize, {{"e*", Lst}}, Program, sequence_of);

  define_method(convert2arguments, {{"e*", Lst}}, Arguments,
                [](Value nodes) { return typed_list(arguments, k_arguments_nul, nodes); });

  const auto on_operator = [](Value type, const Native& body, SourceLine where = {}) {
    define_method(objectify_application, {{"op", type}, "e*", "r", "tail?"}, Program, body, where);
  };
  on_operator(Any, convert_call);
  on_operator(AstMethod, convert_literal_call);
  on_operator(PredefinedReference, convert_primitive_call);

  const Parameters closed_call = {{"f", AstEmbodiedFunction}, {"e*", Arguments}, "r", "tail?"};
  define_method(process_closed_application, closed_call, FixLet, bind_arguments);
  define_method(process_nary_closed_application, closed_call, FixLet, bind_packed_arguments);
}

}  // namespace vob::ast
