// Loops, which become `rep` forms, and the assignment of places for the extent of a body.
#include "vob/cols/col.h"
#include "vob/macros/internal.h"

namespace vob {

namespace {

// The variable `(tup KEY ELEMENT)` gets the key as well.
Value element_binding(Value variable, Value enumerator) {
  // With `tup` and two names the value is a pair of the enumerator's key and element; a list of
  // another shape is bound to the element whole.
  const Value element = form(own(now), enumerator);
  if (!is_clause_of(3, variable) || head_of(variable) != "tup"_sym) return form(variable, element);
  const Value names = tail_of(variable);
  return form(form("tup"_sym, head_of(names), head_of(tail_of(names))),
              form(own(tup), form(own(now_key), enumerator), element));
}

// The clauses end up in reverse order.
Value expand_for(Pattern operands) {
  // The four lists are built by `cons` in one pass, so they share one order. `starts` and `steps`
  // must agree, since the loop call passes the next enumerators by position.
  Value starts = Nil, tests = Nil, bindings = Nil, steps = Nil;
  for (Value clause : list_items(operands.next_list())) {
    if (!is_clause_of(2, clause)) return False;
    const Value enumerator = gensym();
    starts = cons(form(enumerator, form(own(enum_), head_of(tail_of(clause)))), starts);
    tests = cons(form(own(fin_p), enumerator), tests);
    bindings = cons(element_binding(head_of(clause), enumerator), bindings);
    steps = cons(form(own(nxt), enumerator), steps);
  }
  const Value loop = gensym();
  // `(for ((x a) (y b)) BODY)` tests both enumerators before it binds `x` and `y`, so the loop
  // ends with the shorter collection.
  return form("rep"_sym, loop, starts,
              form("unless"_sym, cons("or"_sym, tests),
                   form("let"_sym, bindings, splice(operands.rest()), cons(loop, steps))));
}

Value expand_tested_loop(Pattern operands, Value conditional) {
  const auto [test, body] = operands.take_with_rest<1>();
  // Not a fresh symbol, unlike the one in `expand_for`: the body can name the loop, and a nested
  // loop of this kind hides the outer one.
  const Value loop = "_loop"_sym;
  return form("rep"_sym, loop, Nil, form(conditional, test, splice(body), form(loop)));
}

// Handles the first setting and leaves the others to a nested `dlet`, until none is left and the
// body stands in a `seq`. A later setting therefore sees the earlier ones in force, and the old
// values come back in reverse order.
Value expand_dlet(Pattern operands) {
  const auto [settings, body] = operands.take_with_rest<1>();
  if (settings.is(Lst) && is_end(settings)) return form("seq"_sym, splice(body));
  if (!settings.is(Lst) || !is_clause_of(2, head_of(settings)))
    return syntax_error("Bad dlet places %=", settings);

  const Value setting = head_of(settings);
  const auto [bindings, place] = lift_place(head_of(setting));
  const Value saved = gensym();
  const Value extent = form("seq"_sym, form("set"_sym, place, head_of(tail_of(setting))),
                            form("dlet"_sym, form(splice(tail_of(settings))), splice(body)));
  // The old value is read before `fin` starts, so the restoring `set` has it ready however far the
  // extent gets.
  return form("let"_sym, form(splice(bindings), form(saved, place)),
              form("fin"_sym, extent, form("set"_sym, place, saved)));
}

}  // namespace

void define_loop_macros() {
  define_macro("for", expand_for);
  define_macro("while", [](Pattern operands) { return expand_tested_loop(operands, "when"_sym); });
  define_macro("until",
               [](Pattern operands) { return expand_tested_loop(operands, "unless"_sym); });
  define_macro("dlet", expand_dlet);
  define_macro("without-prop-unbound-errors", [](Pattern operands) {
    return form("dlet"_sym, form(form("*report-prop-unbound-errors?*"_sym, False)),
                splice(operands.rest()));
  });
}

}  // namespace vob
