// Pattern tests, the expander functions of pattern macros, and unique names.
#include "eval/syntax/internal.h"
#include "vob/any.h"
#include "vob/cols/col.h"
#include "vob/cols/seq.h"
#include "vob/math.h"

namespace vob::syntax {
namespace {

// Supports pattern macros: it finds the variables of a pattern, builds the function that expands a
// macro call, and makes fresh names. The walk goes depth first through nested lists and stops at
// each unquoted element, so `(m ,x (,y ,@z))` yields `x`, `y` and `z`. An expander matches its
// argument against the macro's pattern with a `mif` form, whose accessors and constructor are
// installed here too.
void collect_variables(Value pattern, ListBuilder& names) {
  check_stack();
  if (!pattern.is(Lst)) return;
  for (Value element : list_items(pattern)) {
    if (sexpr_pattern_variable_p(element))
      names.add(sexpr_pattern_variable_name(element));
    else
      collect_variables(element, names);
  }
}

// `(fun (exp) (mif (pattern exp) body (macro-error 'name exp)))`
Value macro_function(Value name, Value macro) {
  const Value exp = "exp"_sym;
  // A `mac` form is laid out like a `fun` form, so the method accessors read its pattern and body.
  const Value pattern = sexpr_method_parameters(macro);
  const Value body = sexpr_sequence_to_begin(sexpr_method_body(macro));
  // The name is quoted because it is data for the message; `exp` is not, so the failing call
  // itself is passed.
  const Value failure = form(own(macro_error), quoted(name), exp);
  // Parameters and body are both lists, hence the extra `form` around the single `mif`.
  return sexpr_make_anonymous_method(form(exp),
                                     form(sexpr_make_syntax_if(pattern, exp, body, failure)));
}

void define_pattern_tests() {
  define_method(sexpr_syntax_if_pattern, {{"exp", Lst}},
                [](Value exp) { return elt(elt(exp, 1), 0); });
  define_method(sexpr_syntax_if_value, {{"exp", Lst}},
                [](Value exp) { return elt(elt(exp, 1), 1); });
  define_elements({{sexpr_syntax_if_then, 2}, {sexpr_pattern_variable_name, 1}});
  // A `mif` without an alternative answers False, like an `if`.
  define_method(sexpr_syntax_if_else, {{"exp", Lst}},
                [](Value exp) { return elt_or(exp, 3, False); });
  define_method(sexpr_make_syntax_if, {"pat", "exp", "then", "else"}, Lst,
                [](Value pattern, Value exp, Value then, Value otherwise) {
                  return form(k_sexpr_syntax_if_tag, form(pattern, exp), then, otherwise);
                });

  define_method(sexpr_pattern_variable_p, {"pat"}, Log, [](Value pattern) {
    return sexpr_unquote_p(pattern) || sexpr_unquote_splicing_p(pattern);
  });
  define_method(sexpr_bind_pattern_variables, {{"pat", Lst}}, Lst, [](Value pattern) {
    ListBuilder names;
    collect_variables(pattern, names);
    // A variable may occur more than once in a pattern: `(,x (,x ,y))` collects `x` twice but must
    // bind it once.
    return del_dups(names.list());
  });
  define_method(sexpr_make_macro_function, {"name", {"exp", Lst}}, macro_function);
}

void define_unique_names() {
  Name = Any;
  the_unique_name_counter = 0;
  // Answers the count after adding one, so the first number handed out is 1.
  define_method(sexpr_new_unique_name_counter_bang, {}, Int,
                [] { return the_unique_name_counter = as_int(the_unique_name_counter) + 1; });
  // All prefixes share one counter: asking for `t` and then `u` from a fresh start gives `t1` and
  // `u2`. A prefix of any type is accepted if it converts to a string.
  define_method(sexpr_unique_name, {{"prefix", Name}}, Sym, [](Value prefix) {
    const Value text = as(Str, prefix);
    return as(Sym,
              joined(as_text(text), as_text(num_to_str(sexpr_new_unique_name_counter_bang()))));
  });
}

}  // namespace

void define_patterns() {
  define_pattern_tests();
  define_unique_names();
}

}  // namespace vob::syntax
