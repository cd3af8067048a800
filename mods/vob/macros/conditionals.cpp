// Conditional evaluation and dispatch on a value. Most of these take one operand or clause off the
// form and leave the rest to another round of the same macro.
#include "vob/macros/internal.h"

namespace vob {

namespace {

Value sequence(Value body) { return form("seq"_sym, splice(body)); }

Value bad_case(Value clause) { return syntax_error("bad case %=", clause); }

// The value is bound so that it can be both tested and answered with one evaluation. The last
// operand is answered as it stands, without a test.
Value expand_or(Pattern operands) {
  if (operands.at_end()) return False;
  const auto [test, more] = operands.take_with_rest<1>();
  if (is_end(more)) return test;
  const Value value = "tmp"_sym;
  return form("let"_sym, form(form(value, test)),
              form("if"_sym, value, value, form("or"_sym, splice(more))));
}

// `(and a b)` becomes `(if a (and b) #f)`, and the inner round is just `b`, so the answer is the
// value of the last operand.
Value expand_and(Pattern operands) {
  if (operands.at_end()) return True;
  const auto [test, more] = operands.take_with_rest<1>();
  if (is_end(more)) return test;
  return form("if"_sym, test, form("and"_sym, splice(more)), False);
}

// When no clause holds, the rounds run out of operands and the answer is False.
Value expand_cond(Pattern operands) {
  if (operands.at_end()) return False;
  const auto [clause, more] = operands.take_with_rest<1>();
  if (!is_pair(clause)) return bad_case(clause);
  return form("if"_sym, head_of(clause), sequence(tail_of(clause)), cons("cond"_sym, more));
}

// The clauses are taken in a loop and the chain of `if`s is built from its end, so that the number
// of clauses costs no stack.
Value expand_case_clauses(Value value, Value test, Value clauses) {
  Value links = Nil;  // (tests . body) of each clause before the end, the last first
  Value result = False;
  for (; !is_end(clauses); clauses = tail_of(clauses)) {
    const Value clause = head_of(clauses);
    if (!is_pair(clause)) {
      result = bad_case(clause);
      break;
    }
    const Value keys = head_of(clause);
    const Value body = sequence(tail_of(clause));
    // A key of `#t` is the default clause. It becomes the innermost branch, and clauses after it
    // are never looked at.
    if (keys == True) {
      result = body;
      break;
    }
    if (!keys.is(Lst)) {
      result = bad_case(clause);
      break;
    }
    // The value is the first argument of the test and the key the second. Keys `(1 2)` give `(or
    // (test value 1) (test value 2))`; an empty list of keys never matches, as an empty `or` is
    // False.
    const Value tests = map_items(keys, [&](Value key) { return form(test, value, key); });
    links = cons(cons(cons("or"_sym, tests), body), links);
  }
  // For clauses A and B the links are B, A. B is wrapped around the default first and A around
  // that, so A is tested first at run time.
  for (Value link : list_items(links))
    result = form("if"_sym, head_of(link), tail_of(link), result);
  return result;
}

// The value and the test are bound to fresh names because their forms are repeated for each key,
// and would otherwise be evaluated each time.
Value expand_case_by(Pattern operands) {
  const auto [value, test, clauses] = operands.take_with_rest<2>();
  const Value value_variable = gensym();
  const Value test_variable = gensym();
  return form("let"_sym, form(form(value_variable, value), form(test_variable, test)),
              do_case_by(value_variable, test_variable, clauses));
}

Value expand_match(Pattern operands) {
  const Value value = operands.next();
  // Running out of clauses expands to a call that raises the error at run time, if that branch is
  // reached. A malformed clause, in contrast, is reported during expansion.
  if (operands.at_end()) return form(own(syntax_error), "failed to match.");
  const auto [clause, more] = operands.take_with_rest<1>();
  if (!is_pair(clause)) return syntax_error("invalid match syntax.");
  const Value pattern = head_of(clause);
  const Value body = sequence(tail_of(clause));
  if (pattern == True) return body;
  // The next round gets this variable in place of the value form, so trying several patterns
  // evaluates the form only once.
  const Value variable = gensym();
  return form(
      "let"_sym, form(form(variable, value)),
      form("mif"_sym, form(pattern, variable), body, form("match"_sym, variable, splice(more))));
}

}  // namespace

void define_conditional_macros() {
  define_function(do_case_by, {"val", "tst", "cases"}, expand_case_clauses);

  define_macro("unless", [](Pattern operands) {
    const auto [test, body] = operands.take_with_rest<1>();
    return form("if"_sym, form(own(not_), test), sequence(body));
  });
  define_macro("when", [](Pattern operands) {
    const auto [test, body] = operands.take_with_rest<1>();
    return form("if"_sym, test, sequence(body));
  });
  define_macro("or", expand_or);
  define_macro("and", expand_and);
  define_macro("cond", expand_cond);
  define_macro("case-by", expand_case_by);
  // The comparison is the system's own `==`, whatever a program binds to that name.
  define_macro("case", [](Pattern operands) {
    const auto [value, clauses] = operands.take_with_rest<1>();
    return form("case-by"_sym, value, own(eq_eq), splice(clauses));
  });
  define_macro("match", expand_match);
  // The message and its arguments sit inside the branch, so they are evaluated only when the test
  // fails.
  define_macro("assert", [](Pattern operands) {
    const auto [test, message, arguments] = operands.take_with_rest<2>();
    return form("if"_sym, form(own(not_), test),
                form(own(assert_error), message, splice(arguments)));
  });
}

}  // namespace vob
