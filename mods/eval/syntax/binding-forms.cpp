// `let` becomes nested applications of one-parameter functions, and `rep` becomes `loc`.
#include "eval/syntax/internal.h"
#include "vob/cols/col.h"
#include "vob/cols/lst.h"
#include "vob/cols/seq.h"

namespace vob::syntax {
namespace {

// The element at `position` of each binding.
Value column(Value bindings, int position) {
  // Names and values both go through `as_signature` first, so positions 0 and 1 refer to the same
  // shape of binding.
  return map_items(bindings, [=](Value binding) { return elt(as_signature(binding), position); });
}

// Matches an element such as `(more ...)`. The list test comes first because a plain name has no
// tail to look at.
bool is_rest_element(Value element) {
  return element.is(Lst) && is_headed_by(tail_of(element), "..."_sym);
}

// A name `(tup element ...)` gives way to a temporary and a name for each element.
Value expand_patterns(Value names, Value values) {
  ListBuilder new_names, new_values;
  // Adds to both lists at once, which keeps them parallel for the caller that walks them together.
  const auto bind = [&](Value name, Value value) {
    new_names.add(name);
    new_values.add(value);
  };

  for (Value name : list_items(names)) {
    // The names drive the loop and the values advance in step, so there must be a value for each
    // written name.
    const Value value = head_of(values);
    values = tail_of(values);
    if (!is_headed_by(name, "tup"_sym)) {
      bind(name, value);
      continue;
    }
    // The temporary is bound before the elements, so the value's form is evaluated once and the
    // forms below can refer to it.
    const Value whole = sexpr_unique_name("tup");
    bind(whole, value);
    // With temporary `t`, `(tup a (r ...))` bound to `v` gives the names `t`, `a` and `(r Lst)`,
    // and the values `v`, `(elt t 0)` and `(sub t 1 (len t))`.
    int index = 0;
    for (Value element : list_items(tail_of(name))) {
      if (is_rest_element(element))
        bind(form(head_of(element), own(Lst)), form(own(sub), whole, index, form(own(len), whole)));
      else
        bind(element, form(own(elt), whole, index));
      ++index;
    }
  }
  return tuple_of(new_names.list(), new_values.list());
}

// Works from the inside out: the body is wrapped in the function of the last binding, and that
// application becomes the body for the binding before it. Without bindings the body is answered as
// it is.
Value let_as_combination(Value exp) {
  const Value written_names = sexpr_let_bound_variables(exp);
  const Value written_values = sexpr_let_values(exp);
  Value result = sexpr_let_body(exp);
  const Value expanded = sexpr_let_names_plus_values(written_names, written_values);

  // Reversed like the names below, so that each value still meets its own name.
  Value values = reversed_items(elt(expanded, 1));
  for (Value name : list_items(reversed_items(elt(expanded, 0)))) {
    result = form(form(k_sexpr_method_tag, form(name), result), head_of(values));
    values = tail_of(values);
  }
  return result;
}

void define_let() {
  define_method(sexpr_let_bound_variables, {{"exp", Lst}}, Lst,
                [](Value exp) { return column(elt(exp, 1), 0); });
  define_method(sexpr_let_values, {{"exp", Lst}}, Lst,
                [](Value exp) { return column(elt(exp, 1), 1); });
  define_method(sexpr_let_body, {{"exp", Lst}},
                [](Value exp) { return sexpr_sequence_to_begin(after(exp, 2)); });
  define_method(sexpr_let_names_plus_values, {{"names", Lst}, {"vals", Lst}}, t_star(Lst, Lst),
                expand_patterns);
  define_method(sexpr_let_to_combination, {{"exp", Lst}}, let_as_combination);
}

void define_loc() {
  define_method(sexpr_loc_bound_names, {{"exp", Lst}}, Lst, [](Value exp) {
    return map_items(elt(exp, 1), [](Value local) { return elt(local, 0); });
  });
  define_method(sexpr_loc_bound_signatures, {{"exp", Lst}}, Lst, [](Value exp) {
    return map_items(elt(exp, 1), [](Value local) { return as_signature(elt(local, 1)); });
  });
  // In a local `(name signature form ...)`, everything from index 2 on is the body.
  define_method(sexpr_loc_bound_bodies, {{"exp", Lst}}, Lst, [](Value exp) {
    return map_items(elt(exp, 1), [](Value local) { return after(local, 2); });
  });
  define_tails({{sexpr_loc_raw_body, 2, Lst}});
  define_composition(sexpr_loc_body, Lst, Any, sexpr_sequence_to_begin, sexpr_loc_raw_body);
}

// Like a signature, a loop's bindings may be followed by `=>` and a result type.
Value loop_bindings(Value exp) { return sexpr_signature_parameters(elt(exp, 2)); }

// Calls in the loop's body reach the function by the loop's name, so the same name must head both
// the local definition and the first call.
Value rep_as_loc(Value exp) {
  const Value name = sexpr_iterate_name(exp);
  const Value signature = sexpr_iterate_signature(exp);
  const Value function = form(name, signature, splice(sexpr_iterate_body(exp)));
  const Value first_call = form(name, splice(sexpr_iterate_inits(exp)));
  return line_list_of(exp, form(k_sexpr_locals_tag, form(function), first_call));
}

void define_rep() {
  define_elements({{sexpr_iterate_name, 1, Sym}});
  define_tails({{sexpr_iterate_body, 3, Lst}});
  // Only the variables are kept here. The initial values of the same bindings go to the first
  // call, so both must be read in the same order.
  define_method(sexpr_iterate_signature, {{"exp", Lst}}, Lst, [](Value exp) {
    const Value variables = column(loop_bindings(exp), 0);
    return form(splice(variables), k_sexpr_values_tag, sexpr_signature_value(elt(exp, 2)));
  });
  define_method(sexpr_iterate_inits, {{"exp", Lst}}, Lst,
                [](Value exp) { return column(loop_bindings(exp), 1); });
  define_method(sexpr_iterate_to_loc, {{"exp", Lst}}, Lst, rep_as_loc);
}

}  // namespace

void define_binding_forms() {
  define_let();
  define_loc();
  define_rep();
}

}  // namespace vob::syntax
