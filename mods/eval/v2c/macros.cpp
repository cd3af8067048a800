// The macros with which a method of `to-c` is written in the language. Native methods have the same
// in `Writer`.
#include "eval/v2c/internal.h"

namespace vob {
namespace {

// Builds the forms that these macros expand into, which write C text to a port when the expanded
// code runs. Most of them test `*gen-statements?*` at that time, so one expansion serves both C
// statements and C expressions. The larger macros expand into the smaller ones by name, and nearly
// all bind their port through `once`.
Value statement_mode() { return "*gen-statements?*"_sym; }

Value writes(Value port, const char* text) { return form("puts"_sym, port, text); }

// Evaluates `expression` once, for the list of forms that `forms_of` makes around its variable.
template <class Forms>
Value once(Value expression, Forms forms_of) {
  // A fresh symbol, so that the body's own variables can't clash with it.
  const Value variable = gensym();
  return form("let"_sym, form(form(variable, expression)), splice(forms_of(variable)));
}

Value expand_between_parentheses(Pattern operands) {
  const auto [out, body] = operands.take_with_rest<1>();
  return once(out,
              [&](Value port) { return form(writes(port, "("), splice(body), writes(port, ")")); });
}

// The mode is read once, before the body, so that both parentheses are written or neither is, even
// if the body changes the mode.
Value expand_maybe_between_parentheses(Pattern operands) {
  const auto [out, body] = operands.take_with_rest<1>();
  return once(out, [&](Value port) {
    return form(once(statement_mode(), [&](Value mode) {
      return form(form("unless"_sym, mode, writes(port, "(")), splice(body),
                  form("unless"_sym, mode, writes(port, ")")));
    }));
  });
}

Value expand_comma_separated(Pattern operands) {
  const auto [out, body] = operands.take_with_rest<1>();
  return once(out, [&](Value port) {
    ListBuilder separated;
    for (Value rest = body; !is_end(rest); rest = tail_of(rest)) {
      // Compares places in the list, not forms, so a repeated form still gets its comma. Three
      // forms a, b, c give (a,b,c), and an empty body gives ().
      if (rest != body) separated.add(writes(port, ","));
      separated.add(head_of(rest));
    }
    return form(form("between-parentheses"_sym, port, splice(separated.list())));
  });
}

Value expand_with_statement(Pattern operands) {
  const auto [depth, out, body] = operands.take_with_rest<2>();
  return once(out, [&](Value port) {
    // Outside statement mode only the body is left, with neither indentation nor semicolon.
    return form(form("when"_sym, statement_mode(), form("gen-depth"_sym, depth, port)),
                splice(body), form("when"_sym, statement_mode(), writes(port, ";\n")));
  });
}

Value expand_may_comma(Pattern operands) {
  const auto [out, body] = operands.take_with_rest<1>();
  return once(out, [&](Value port) {
    return form(splice(body), form("unless"_sym, statement_mode(), writes(port, ", ")));
  });
}

Value expand_with_statement_may_comma(Pattern operands) {
  const auto [depth, out, body] = operands.take_with_rest<2>();
  return once(out, [&](Value port) {
    // The two modes exclude each other: a statement ends with a semicolon and newline, an
    // expression with a comma and space.
    return form(form("may-comma"_sym, port, form("with-statement"_sym, depth, port, splice(body))));
  });
}

Value expand_with_expression(Pattern operands) {
  const auto [node, depth, out, body] = operands.take_with_rest<3>();
  return once(out, [&](Value port) {
    // Comes after the indentation and before the body. `depth` stands in the expansion twice, so
    // unlike the port it may be evaluated twice.
    const Value result = form("gen-result"_sym, node, depth, port);
    return form(form("with-statement"_sym, depth, port, form("when"_sym, statement_mode(), result),
                     splice(body)));
  });
}

Value expand_with_used_expression(Pattern operands) {
  const auto [node, depth, out, body] = operands.take_with_rest<3>();
  // When the node has no register the body is not run at all, so its side effects are lost along
  // with its text.
  return form("when"_sym, form("program-register"_sym, node),
              form("with-expression"_sym, node, depth, out, splice(body)));
}

Value expand_for_commas(Pattern operands) {
  const auto [out, clauses, body] = operands.take_with_rest<2>();
  const Value firsts =
      form("first-then"_sym, form("fun"_sym, Nil, True), form("fun"_sym, Nil, False));
  // `first?` is a plain symbol and not a fresh one, so the body can see it, and a nested
  // `for-commas` hides the outer one.
  const Value all_clauses =
      form(splice(operands.inside(clauses).rest()), form("first?"_sym, firsts));
  return once(out, [&](Value port) {
    const Value comma = form("unless"_sym, "first?"_sym, form("put"_sym, port, ','));
    return form(form("for"_sym, all_clauses, comma, splice(body)));
  });
}

}  // namespace

void define_output_macros() {
  // Expansions refer to some of these names, such as `with-statement` and `may-comma`, so a name
  // must change in both places.
  const struct {
    const char* name;
    Value (*expand)(Pattern);
  } macros[] = {
      {"maybe-between-parentheses", expand_maybe_between_parentheses},
      {"between-parentheses", expand_between_parentheses},
      {"between-parentheses-comma-separated", expand_comma_separated},
      {"with-statement", expand_with_statement},
      {"may-comma", expand_may_comma},
      {"with-statement-may-comma", expand_with_statement_may_comma},
      {"with-expression", expand_with_expression},
      {"with-used-expression", expand_with_used_expression},
      {"for-commas", expand_for_commas},
  };
  for (const auto& macro : macros) define_macro(macro.name, macro.expand);
}

}  // namespace vob
