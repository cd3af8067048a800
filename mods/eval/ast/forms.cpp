// The core of the converter: telling the kinds of form apart, constants and conditionals.
#include "eval/ast/internal.h"
#include "vob/support/raising.h"

namespace vob::ast {
namespace {

void define_errors() {
  define_class(AstError, {CompilerError});
  define_class(SimpleAstError, {AstError, SimpleError});

  define_method(ast_error, {{"msg", Str}, "args..."}, raising_with_message(SimpleAstError));
}

// Quoted data may be anything.
bool holds_endless_list(Value x) {
  if (!x.is(Lst) || x.is(Program) || is_end(x)) return false;
  check_stack();
  return is_endless(x) || (head_of(x) != k_sexpr_quote_tag && any_item(x, holds_endless_list));
}

Value convert_list(Value x, Value r, Value in_tail) {
  if (x.is(Program)) return x;
  if (is_end(x)) return objectify_quotation(x, r);
  if (is_endless(x)) return stack_overflow_error();
  return objectify_list(objectify_operand(head_of(x), r), x, r, in_tail);
}

Value convert_special_form(Value op, Value x, Value r, Value in_tail) {
  return binding_handler(reference_binding(op))(x, r, in_tail);
}

Value convert_macro_call(Value op, Value x, Value r, Value in_tail) {
  return objectify_new_form(macro_expander(reference_binding(op))(x, r, in_tail), r, in_tail);
}

void define_form_dispatch() {
  const auto on_form = [](Value type, const Native& body, SourceLine where = {}) {
    define_method(objectify, {{"e", type}, {"r", StaticEnvironment}, "tail?"}, body, where);
  };
  const auto unchanged = [](Value x, Value, Value) { return x; };

  on_form(Any, [](Value x, Value r, Value) { return objectify_quotation(x, r); });
  on_form(Sym, [](Value x, Value r, Value) { return objectify_symbol(x, r); });
  on_form(Lst, convert_list);
  on_form(ModuleBinding, unchanged);
  on_form(Program, unchanged);

  const auto on_operator = [](Value type, const Native& body, SourceLine where = {}) {
    define_method(objectify_list, {{"op", type}, {"e", Lst}, "r", "tail?"}, body, where);
  };

  on_operator(Program, [](Value op, Value x, Value r, Value in_tail) {
    return objectify_application(op, tail_of(x), r, in_tail);
  });
  on_operator(MagicReference, convert_special_form);
  on_operator(MacroReference, convert_macro_call);
}

void define_constant_maker(FunctionVariable& generic, Value value_type, Value node_class) {
  define_method(generic, {{"value", value_type}, "r"}, node_class,
                [=](Value value, Value) { return new_(node_class, constant_value, value); });
}

Value convert_bound_p(Value name, Value otherwise, Value r, Value) {
  const Value reference = objectify_symbol(name, r);
  return new_(BoundP, bound_p_reference, reference, bound_p_default,
              objectify_operand(otherwise, r));
}

Value convert_alternative(Value test, Value then, Value otherwise, Value r, Value in_tail) {
  const Value condition = objectify_operand(test, r);
  const Value consequent = objectify(then, r, in_tail);
  const Value alternant = objectify(otherwise, r, in_tail);
  return new_(Alternative, alternative_condition, condition, alternative_consequent, consequent,
              alternative_alternant, alternant);
}

}  // namespace

Value objectify_new_form(Value x, Value r, Value in_tail) {
  return holds_endless_list(x) ? stack_overflow_error() : objectify(x, r, in_tail);
}

void define_form_conversion() {
  define_errors();
  define_form_dispatch();

  define_constant_maker(objectify_quotation, Any, Constant);
  define_constant_maker(objectify_quotation, Int, ImmediateConstant);
  define_constant_maker(objectify_quotation, Chr, ImmediateConstant);
  define_constant_maker(objectify_raw, Any, RawConstant);

  define_method(objectify_bound_p, {"name", "default", "r", "tail?"}, BoundP, convert_bound_p);
  define_method(objectify_alternative, {"test", "then", "else", "r", "tail?"}, Alternative,
                convert_alternative);
}

}  // namespace vob::ast
