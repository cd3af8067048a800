// The macros that read a place, compute a new value and assign it. The compound subforms of the
// place are bound to fresh variables first, so that they run once.
#include "vob/cols/seqx.h"
#include "vob/macros/internal.h"
#include "vob/math.h"

namespace vob {

namespace {

// The fresh symbols are drawn from the last subform to the first.
Value lift_subforms(Value place) {
  if (place.is(Sym)) return tuple_of(Nil, place);
  const Value getter = head(place);
  Value bindings = Nil, subforms = Nil;
  // Walking backwards lets `cons` put the subforms back in source order: `(elt (f) i)` becomes the
  // binding `(G (f))`, with `G` fresh, and the place `(elt G i)`. Subforms that are not lists,
  // such as `i`, stay as they are.
  for (Value subform : list_items(reversed_items(tail(place)))) {
    const bool compound = subform.is(Lst);
    const Value stand_in = compound ? gensym() : subform;
    if (compound) bindings = cons(form(stand_in, subform), bindings);
    subforms = cons(stand_in, subforms);
  }
  return tuple_of(bindings, cons(getter, subforms));
}

Value assignment(Value place, Value value) { return form("set"_sym, place, value); }

// `(let (BINDINGS...) (set PLACE (OPERATION PLACE OPERAND)))`
Value update(Value target, Value operation, Value operand) {
  const auto [bindings, place] = lift_place(target);
  return form("let"_sym, bindings, assignment(place, form(operation, place, operand)));
}

Value expand_step(Pattern operands, Value operation) {
  const auto [target, rest] = operands.take_with_rest<1>();
  // `(incf x)` steps by 1 and `(incf x 5)` by 5.
  return update(target, operation, is_clause_of(1, rest) ? head_of(rest) : Value(1));
}

Value expand_swapf(Pattern operands) {
  const auto [left_target, right_target] = operands.take<2>();
  const LiftedPlace left = lift_place(left_target);
  const LiftedPlace right = lift_place(right_target);
  const Value saved = gensym();
  // The subforms of both places come first, left before right, since `saved` reads a place made of
  // them; this needs a `let` that binds in sequence. Saving the left value alone is enough,
  // because the right place is read before it is overwritten.
  return form("let"_sym,
              form(splice(left.bindings), splice(right.bindings), form(saved, left.place)),
              assignment(left.place, right.place), assignment(right.place, saved));
}

Value expand_rotf(Pattern operands) {
  const Value targets = operands.rest();
  // The result is dropped: the call is there to demand at least two places.
  operands.take_with_rest<2>();

  ValueBuffer saved;
  // The symbols are drawn ahead, because the assignment to one place names the saved value of the
  // next.
  for (int n = count_items(targets); n > 0; --n) saved.add(gensym());

  ListBuilder bindings, savings, assignments;
  Value rest = targets;
  for (int i = 0; i < saved.size(); ++i, rest = tail_of(rest)) {
    const LiftedPlace lifted = lift_place(head_of(rest));
    for (Value binding : list_items(lifted.bindings)) bindings.add(binding);
    savings.add(form(saved[i], lifted.place));
    // Each place takes the old value of the one after it, and the last takes the first's: `(rotf a
    // b c)` puts b in a, c in b and a in c.
    assignments.add(assignment(lifted.place, saved[(i + 1) % saved.size()]));
  }
  // The savings follow all the bindings, so every old value is read before the first assignment.
  return form("let"_sym, bindings.list(savings.list()), splice(assignments.list()));
}

Value expand_popf(Pattern operands) {
  const auto [bindings, place] = lift_place(operands.take<1>()[0]);
  const Value remainder = gensym();
  const Value element = gensym();
  // The call answers the remainder and the element together; the remainder is assigned, and the
  // element is the value of the whole form.
  const Value popping = form(form("tup"_sym, remainder, element), form(own(pop_bang), place));
  return form("let"_sym, form(splice(bindings), popping), assignment(place, remainder), element);
}

// Evaluates `body` with `_` bound to the value of the place.
Value with_old_value(LiftedPlace lifted, Value body) {
  return form("let"_sym, form(splice(lifted.bindings), form("_"_sym, lifted.place)), body);
}

}  // namespace

LiftedPlace lift_place(Value place) {
  // Goes through the function that `define_place_macros` fills, so that has to run before a macro
  // here is expanded.
  const Value lifted = lift_place_subforms(place);
  return {elt(lifted, 0), elt(lifted, 1)};
}

void define_place_macros() {
  define_function(lift_place_subforms, {"place"}, t_star(Lst, Any), lift_subforms);

  define_macro("incf", [](Pattern operands) { return expand_step(operands, own(plus)); });
  define_macro("decf", [](Pattern operands) { return expand_step(operands, own(minus)); });
  define_macro("pushf", [](Pattern operands) {
    const auto [target, element] = operands.take<2>();
    return update(target, own(push_bang), element);
  });
  define_macro("swapf", expand_swapf);
  define_macro("rotf", expand_rotf);
  define_macro("popf", expand_popf);
  define_macro("opf", [](Pattern operands) {
    const auto [target, value] = operands.take<2>();
    const LiftedPlace lifted = lift_place(target);
    return with_old_value(lifted, assignment(lifted.place, value));
  });
  define_macro("or/set", [](Pattern operands) {
    const auto [target, value] = operands.take<2>();
    const LiftedPlace lifted = lift_place(target);
    // The new value is computed only when the place holds false; otherwise the form answers what
    // the place holds.
    return with_old_value(lifted, form("or"_sym, lifted.place, assignment(lifted.place, value)));
  });
}

}  // namespace vob
