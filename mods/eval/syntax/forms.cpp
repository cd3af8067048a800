// The tags of the special forms, their predicates, and the parts of the simple ones.
#include "eval/syntax/internal.h"
#include "vob/cols/vec.h"

namespace vob::syntax {

// Sets up the vocabulary of the special forms: it interns their tags, makes a predicate for each,
// and installs accessors and constructors for the simple ones. The three table helpers turn a
// position, or a pair of functions, into an accessor, and the other sources of this directory use
// them too. Tags live in shared variables that predicates and constructors read when called. The
// module's main function therefore fills them first, then lets each source install its own part.
void define_elements(std::initializer_list<Part> parts, SourceLine where) {
  for (const Part& part : parts)
    define_method(
        part.accessor, {{"exp", part.form_type}}, part.result_type,
        [position = part.position](Value exp) { return elt(exp, position); }, where);
}

// Answers the rest of the form itself, not a copy. A form that is too short gives an empty list,
// so `(fun (x))` has an empty body.
void define_tails(std::initializer_list<Part> parts, SourceLine where) {
  // The position is copied into the function, because the table of parts is gone once this call
  // returns.
  for (const Part& part : parts)
    define_method(
        part.accessor, {{"exp", part.form_type}}, part.result_type,
        [position = part.position](Value exp) { return after(exp, position); }, where);
}

// Keeps references to `outer` and `inner` and calls them through their variables each time. Both
// variables must therefore live as long as the composed function, and a later change to either is
// seen by it.
void define_composition(FunctionVariable& function, Value form_type, Value result_type,
                        const FunctionVariable& outer, const FunctionVariable& inner,
                        SourceLine where) {
  define_method(
      function, {{"exp", form_type}}, result_type,
      [&outer, &inner](Value exp) { return outer(inner(exp)); }, where);
}

namespace {

void define_tags() {
  // The members are references, so filling a row fills the shared tag and predicate variables
  // themselves.
  const struct {
    const char* spelling;
    Value& tag;
    FunctionVariable& predicate;
  } special_forms[] = {
      {"quote", k_sexpr_quote_tag, sexpr_quoted_p},
      {"set", k_sexpr_set_tag, sexpr_assignment_p},
      {"d.", k_sexpr_define_constant_tag, sexpr_define_constant_p},
      {"dv", k_sexpr_define_tag, sexpr_definition_p},
      {"quasiquote", k_sexpr_quasiquote_tag, sexpr_backquote_p},
      {"ds", k_sexpr_define_syntax_tag, sexpr_syntax_definition_p},
      {"mac", k_sexpr_macro_tag, sexpr_macro_p},
      {"df", k_sexpr_define_function_tag, sexpr_function_definition_p},
      {"dm", k_sexpr_define_method_tag, sexpr_method_definition_p},
      {"dg", k_sexpr_define_generic_tag, sexpr_generic_definition_p},
      {"fun", k_sexpr_method_tag, sexpr_method_p},
      {"if", k_sexpr_if_tag, sexpr_if_p},
      {"esc", k_sexpr_bind_exit_tag, sexpr_block_p},
      {"fin", k_sexpr_unwind_protect_tag, sexpr_unwind_protect_p},
      {"try", k_sexpr_monitor_tag, sexpr_monitor_p},
      {"seq", k_sexpr_begin_tag, sexpr_begin_p},
      {"def", k_sexpr_def_tag, sexpr_def_p},
      {"let", k_sexpr_let_tag, sexpr_let_p},
      {"loc", k_sexpr_locals_tag, sexpr_loc_p},
      {"rep", k_sexpr_iterate_tag, sexpr_iterate_p},
      {"isa", k_sexpr_isa_tag, sexpr_isa_p},
      {"dc", k_sexpr_define_class_tag, sexpr_define_class_p},
      {"dp", k_sexpr_prop_tag, sexpr_prop_p},
      {"dp!", k_sexpr_prop_bang_tag, sexpr_prop_bang_p},
      {"macro-expand", k_sexpr_macro_expand_tag, sexpr_macro_expand_p},
      {"mif", k_sexpr_syntax_if_tag, sexpr_syntax_if_p},
  };

  // The list test must come first, since `head_of` is meant for lists. The head is compared by
  // identity, which works because tags are interned symbols.
  define_method(sexpr_tagged_list_p, {"exp", "tag"}, Log,
                [](Value exp, Value tag) { return exp.is(Lst) && eq_eq(head_of(exp), tag); });
  for (const auto& special : special_forms) {
    special.tag = intern(special.spelling);
    // `tag` is a reference member, so `&special.tag` is the address of the shared variable and not
    // of the row. The predicate can go on using it after this local table is gone.
    define_method(special.predicate, {"exp"}, Log,
                  [tag = &special.tag](Value exp) { return sexpr_tagged_list_p(exp, *tag); });
  }
  // The arrow stands inside a signature and not at the head of a form, so it gets a tag but no
  // predicate.
  k_sexpr_values_tag = "=>"_sym;

  define_method(sexpr_unquote_p, {"exp"}, Log,
                [](Value exp) { return sexpr_tagged_list_p(exp, "unquote"_sym); });
  define_method(sexpr_unquote_splicing_p, {"exp"}, Log,
                [](Value exp) { return sexpr_tagged_list_p(exp, "unquote-splicing"_sym); });
}

void define_classification() {
  // Constants that stand for themselves. Symbols and lists are left out: the former are variables,
  // the latter forms.
  define_method(sexpr_self_evaluating_p, {"exp"}, Log, [](Value exp) {
    return exp.is(Num) || exp.is(Chr) || exp == True || exp == False || exp.is(Str) ||
           exp.is(Vec) || exp.is(Tup);
  });
  define_method(sexpr_variable_p, {"exp"}, Log, [](Value exp) { return exp.is(Sym); });
  // Any non-empty list passes, so `(if a b c)` does as well. Test for the special forms before
  // this. The empty list is an atom and does not pass.
  define_method(sexpr_application_p, {"exp"}, Log, [](Value exp) { return !is_atom(exp); });
  define_method(sexpr_atom_p, {"x"}, Log, is_atom);
}

void define_simple_forms() {
  // Position 0 is the tag: in `(if a b c)` the test is 1 and the consequent 2. The alternative may
  // be absent, so it has its own method below.
  define_elements({
      {sexpr_text_of_quotation, 1, Any, Any},
      {sexpr_assignment_variable, 1},
      {sexpr_assignment_value, 2},
      {sexpr_if_test, 1},
      {sexpr_if_then, 2},
      {sexpr_block_name, 1},
      {sexpr_unwind_protect_protected_form, 1},
      {sexpr_def_variable, 1},
      {sexpr_def_value, 2},
      {sexpr_define_class_parents, 2, Lst},
      {sexpr_isa_parent, 1},
  });
  define_tails({
      {sexpr_block_body, 2, Lst},
      {sexpr_unwind_protect_cleanup_forms, 2, Lst},
      {sexpr_isa_prop_inits, 2, Lst},
  });

  // `(if a b c)` gives `c`. In `(if a b)` nothing is left after three elements, and the answer is
  // False, the same as for a written `False`.
  define_method(sexpr_if_else, {{"exp", Lst}}, [](Value exp) {
    const Value rest = after(exp, 3);
    return is_end(rest) ? False : head_of(rest);
  });
  // Takes the list of inits, not the whole `isa` form. Position 0 of an init is skipped: `((set px
  // 3) (set py 4))` gives props `(px py)` here and values `(3 4)` below, in matching order.
  define_method(sexpr_isa_init_props, {{"inits", Lst}}, Lst, [](Value inits) {
    return map_items(inits, [](Value init) { return elt(init, 1); });
  });
  define_method(sexpr_isa_init_values, {{"inits", Lst}}, Lst, [](Value inits) {
    return map_items(inits, [](Value init) { return elt(init, 2); });
  });

  define_method(sexpr_make_quote, {"exp"}, Lst,
                [](Value exp) { return form(k_sexpr_quote_tag, exp); });
  // The made form has all four elements, so pass False for a missing alternative.
  define_method(sexpr_make_if, {"test", "then", "else"}, Lst,
                [](Value test, Value then, Value otherwise) {
                  return form(k_sexpr_if_tag, test, then, otherwise);
                });
}

void define_sequences_and_applications() {
  define_tails({
      {sexpr_begin_actions, 1, Lst, Any},
      {sexpr_rest_exps, 1, Lst},
      {sexpr_operands, 1, Lst},
      {sexpr_rest_operands, 1, Lst},
  });
  // These three are the same operation under different names, as are the tails from position 1
  // above.
  for (FunctionVariable* accessor : {&sexpr_first_exp, &sexpr_operator, &sexpr_first_operand})
    define_method(*accessor, {{"exp", Lst}}, head_of);
  // Asks whether nothing follows the first form, so the list given must hold at least one.
  define_method(sexpr_last_exp_p, {{"seq", Lst}}, Log,
                [](Value forms) { return is_end(tail_of(forms)); });
  define_method(sexpr_no_operands_p, {{"operands", Lst}}, Log, is_end);

  // The given list becomes the tail of the new form and is shared with it.
  define_method(sexpr_make_begin, {{"seq", Lst}}, Lst,
                [](Value forms) { return cons(k_sexpr_begin_tag, forms); });
  define_method(sexpr_sequence_to_begin, {{"seq", Lst}}, [](Value forms) {
    // However its class ends, an empty body stands for the constant `()`.
    if (is_end(forms)) return Nil;
    // A single form is returned bare: `(a)` gives `a`, while `(a b)` gives `(seq a b)`.
    return sexpr_last_exp_p(forms) ? sexpr_first_exp(forms) : sexpr_make_begin(forms);
  });
  define_method(sexpr_make_application, {"operator", {"operands", Lst}}, Lst,
                [](Value function, Value operands) { return form(function, splice(operands)); });
}

}  // namespace
}  // namespace vob::syntax

namespace vob {

VOB_MAIN("eval/syntax") {
  // This must come first: a form built before its tag is interned would not be recognised by the
  // predicates afterwards.
  syntax::define_tags();
  syntax::define_classification();
  syntax::define_simple_forms();
  syntax::define_sequences_and_applications();
  syntax::define_definitions();
  syntax::define_binding_forms();
  syntax::define_try();
  syntax::define_backquote();
  syntax::define_patterns();
}

}  // namespace vob
