// Rewrites `mif` into ordinary forms. In the code made here `rest` names the variable that holds
// what is left to match, and `fail` the function that leaves with the value of the else form.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

Value let_one(Value variable, Value value, Value body) {
  return form("let"_sym, form(form(variable, value)), body);
}

Value expand_mif(Value x) {
  const Value pattern = sexpr_syntax_if_pattern(x), value = sexpr_syntax_if_value(x);
  const Value then = sexpr_syntax_if_then(x), otherwise = sexpr_syntax_if_else(x);
  const Value rest = gensym(), fail = gensym();

  const Value match = expand_pattern(pattern, rest, fail);
  const Value variables = pattern.is(Lst) ? sexpr_bind_pattern_variables(pattern) : Nil;
  const Value unmatched = map_items(variables, [](Value name) { return form(name, False); });

  // The else form is in the scope of these parameters, so they have names that cannot be typed.
  const Value parameters = form(form("mif msg"_sym, own(Str)), form("mif args"_sym, "..."_sym));
  const Value failure = form(fail, parameters, form("return"_sym, otherwise));
  const Value attempt = let_one(rest, value, form("let"_sym, unmatched, match, then));
  return form("esc"_sym, "return"_sym, form("loc"_sym, form(failure), attempt));
}

Value match_whole(Value pattern, Value rest, Value fail) {
  return form("if"_sym, form(own(isa_p), rest, own(Lst)), expand_bind_list(pattern, rest, fail),
              form(fail, "Match Pattern Failure", rest));
}

Value match_list(Value pattern, Value rest, Value fail) {
  if (sexpr_unquote_p(pattern)) return syntax_error("Unquote Unexpected Here %=\n", pattern);
  if (sexpr_unquote_splicing_p(pattern))
    return syntax_error("Unquote Splicing Unexpected Here %=\n", pattern);
  return expand_bind_list_star(pattern, rest, fail);
}

Value match_elements(Value patterns, Value rest, Value fail) {
  if (is_end(patterns)) return form(own(match_nul_list), rest, fail);
  const Value after_first = expand_bind_element(head_of(patterns), rest, fail);
  return let_one(rest, after_first, expand_bind_list_star(tail_of(patterns), rest, fail));
}

// The code for an element answers what is left after it.
Value match_literal(Value pattern, Value rest, Value fail) {
  return form(own(match_atom), rest, quoted(pattern), fail);
}

Value match_variable_or_sublist(Value pattern, Value rest, Value fail) {
  if (sexpr_unquote_splicing_p(pattern))
    return form("seq"_sym, form("set"_sym, second(pattern), rest), quoted(Nil));
  const Value step = sexpr_unquote_p(pattern)
                         ? form("set"_sym, second(pattern), form(own(match_unquote), rest, fail))
                         : let_one(rest, form(own(match_sublist), rest, fail),
                                   expand_bind_list(pattern, rest, fail));
  return form("seq"_sym, step, form(own(tail), rest));
}

}  // namespace

void define_pattern_expansion() {
  const Parameters any_pattern = {"pattern", "var", "fail"};
  const Parameters list_pattern = {{"pattern", Lst}, "var", "fail"};

  define_method(expand_syntax_if, {"x"}, expand_mif);
  define_method(expand_pattern, any_pattern, match_whole);
  define_method(expand_bind_list, any_pattern, [](Value pattern, Value, Value) {
    return syntax_error("Expected Pattern List %=\n", pattern);
  });
  define_method(expand_bind_list, list_pattern, match_list);
  define_method(expand_bind_list_star, list_pattern, match_elements);
  define_method(expand_bind_element, any_pattern, match_literal);
  define_method(expand_bind_element, list_pattern, match_variable_or_sublist);
}

}  // namespace vob::ast
