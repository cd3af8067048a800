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

  const Value tuple_type = objectify_operand("<tup>"_sym, r);
  binding_dotted_p_setter(False, head_of(bindings));
  binding_type_setter(tuple_type, head_of(bindings));
  head_setter(tuple_type, specs);
  packed.add(objectify_operand(form("tup"_sym, splice(args)), r));
  return block_of(FixLet, function, convert2arguments(packed.list()));
}

}  // namespace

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
