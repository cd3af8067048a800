// The core of the converter: telling the kinds of form apart, constants and conditionals.
#include "eval/ast/internal.h"
#include "vob/support/raising.h"

namespace vob::ast {
namespace {

// How many tails of a macro's form its expansion is looked for.
constexpr int kept_tails = 4;

void define_errors() {
  define_class(AstError, {CompilerError});
  define_class(SimpleAstError, {AstError, SimpleError});

  define_method(ast_error, {{"msg", Str}, "args..."}, raising_with_message(SimpleAstError));
}

// Quoted data may be anything. The parts of a macro's form that its expansion keeps were looked at
// before the macro ran, so the tails of `checked` that the expansion holds are not walked again: a
// macro that takes one clause off a long form and leaves the rest to itself costs no more than its
// clause.
bool holds_endless_list(Value x, Value checked = Nil) {
  if (!x.is(Lst) || x.is(Program) || is_end(x)) return false;
  check_stack();
  if (is_endless(x)) return true;
  if (head_of(x) == k_sexpr_quote_tag) return false;
  Value kept[kept_tails];
  int kept_count = 0;
  for (; kept_count < kept_tails && is_pair(checked); ++kept_count)
    kept[kept_count] = checked = tail_of(checked);
  for (Value rest = x; is_pair(rest); rest = tail_of(rest)) {
    for (int i = 0; i < kept_count; ++i)
      if (rest == kept[i]) return false;
    if (holds_endless_list(head_of(rest))) return true;
  }
  return false;
}

// The expansion of the macro form `x`, refused if it holds an endless list.
Value checked_expansion(Value expansion, Value x) {
  return holds_endless_list(expansion, x) ? stack_overflow_error() : expansion;
}

Value convert_list(Value x, Value r, Value in_tail) {
  if (x.is(Program)) return x;
  if (is_end(x)) return objectify_quotation(x, r);
  if (is_endless(x)) return stack_overflow_error();
  if (is_pair(head_of(x)) && !head_of(x).is(Program)) return convert_call_of_form(x, r, in_tail);
  return objectify_list(objectify_operand(head_of(x), r), x, r, in_tail);
}

Value convert_special_form(Value op, Value x, Value r, Value in_tail) {
  return binding_handler(reference_binding(op))(x, r, in_tail);
}

Value convert_macro_call(Value op, Value x, Value r, Value in_tail) {
  return objectify(expand_macro_call(op, x, r, in_tail), r, in_tail);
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

// The next expansion of the library's `cond`, for a form `(cond CLAUSE MORE...)` that an earlier
// expansion of it made and that nothing else holds: `(if TEST (seq BODY...) (cond MORE...))`, as
// the macro and the copy with source lines would make it, but in time for one clause. The pairs of
// that form have their lines already, which another copy would keep, and its tail was checked
// for an endless list with the expansion that made it, so the test, the body's forms and the
// tail are shared and not copied again. #f where the clause is not one that the macro expands.
Value next_cond_expansion(Value x) {
  if (!all_as_built(line_list_of, line_of, line_pair)) return False;
  const Value clauses = tail_of(x);
  if (!is_pair(clauses) || !is_pair(head_of(clauses))) return False;
  const Value clause = head_of(clauses), line = line_of(x);
  const auto pair = [line](Value first, Value rest) { return line_pair(first, rest, line); };
  ListBuilder body_forms;
  for (Value form : list_items(tail_of(clause))) body_forms.add(form);
  Value body = Nil;
  for (Value form : list_items(reversed_items(body_forms.list()))) body = pair(form, body);
  const Value then = pair("seq"_sym, body);
  const Value otherwise = pair("cond"_sym, tail_of(clauses));
  return pair("if"_sym, pair(head_of(clause), pair(then, pair(otherwise, Nil))));
}

// Converts `x`, unless it is, once the macros at its head are expanded, an `if` of the system's own
// conversion; then `x` is that `if` and the answer is #f. `made` is the else-form of the last
// expansion of the library's `cond` on the way, or #f; on the way in, whether `x` is one.
Value convert_unless_alternative(Value& x, Value& made, Value r, Value in_tail) {
  if (!all_as_built(objectify, objectify_list, objectify_alternative)) {
    made = False;
    return objectify(x, r, in_tail);
  }
  for (;; safe_point()) {
    const bool is_made = made && x == made;
    if (!x.is(Lst) || x.is(Program) || is_end(x) || (!is_made && is_endless(x))) {
      made = False;
      return objectify(x, r, in_tail);
    }
    const Value op = objectify_operand(head_of(x), r);
    if (op.is_exactly(MacroReference)) {
      const Value handler = macro_expander(reference_binding(op));
      const bool is_cond = is_library_cond(handler);
      const Value next = is_cond && is_made ? next_cond_expansion(x) : False;
      x = next ? next : checked_expansion(handler(x, r, in_tail), x);
      made = is_cond && x.is(Lst) && count_items(x) == 4 ? sexpr_if_else(x) : False;
    } else if (is_special(op, special_if)) {
      return False;
    } else {
      made = False;
      return objectify_list(op, x, r, in_tail);
    }
  }
}

// An `if` whose else-form is again an `if`, as in a `cond` or a `case`, is converted in a loop down
// the chain, so that its length costs no stack.
Value convert_alternative(Value test, Value then, Value otherwise, Value r, Value in_tail) {
  Value first = False, last = False, made = False;
  for (;; safe_point()) {
    const Value condition = objectify_operand(test, r);
    const Value node = new_(Alternative, alternative_condition, condition, alternative_consequent,
                            objectify(then, r, in_tail));
    if (last)
      alternative_alternant_setter(node, last);
    else
      first = node;
    last = node;
    if (const Value alternant = convert_unless_alternative(otherwise, made, r, in_tail)) {
      alternative_alternant_setter(alternant, last);
      return first;
    }
    test = sexpr_if_test(otherwise);
    then = sexpr_if_then(otherwise);
    otherwise = sexpr_if_else(otherwise);
  }
}

}  // namespace

Value expand_macro_call(Value op, Value x, Value r, Value in_tail) {
  return checked_expansion(macro_expander(reference_binding(op))(x, r, in_tail), x);
}

bool is_special(Value op, Value special) {
  return op.is_exactly(MagicReference) &&
         binding_handler(reference_binding(op)) == binding_handler(special);
}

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
