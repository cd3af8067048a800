// A backquoted template becomes code that builds it from `cat`, `lst` and `quote`.
//
// The code is first written with tokens for those operators. A nested backquote is expanded in
// full, and that expansion is then a template of the outer one.
#include "eval/syntax/internal.h"
#include "vob/cols/lst.h"
#include "vob/cols/seqx.h"
#include "vob/log.h"

namespace vob::syntax {
namespace {

// Token code for a list: the concatenation of a list for each element, and of its end.
Value process_list(Value list) {
  ListBuilder code;
  code.add(the_bq_append);
  for (; !is_atom(list); list = tail_of(list)) {
    // A comma in dotted position: `(a . ,y)` is the list `(a unquote y)`.
    if (is_headed_by(list, "unquote"_sym)) {
      if (!is_end(after(list, 2))) syntax_error("Malformed ,%=", list);
      return code.list(form(elt(list, 1)));
    }
    if (is_headed_by(list, "unquote-splicing"_sym)) syntax_error("Dotted ,@%=", list);
    code.add(bracket(head_of(list)));
  }
  return code.list(form(form(the_bq_quote, list)));
}

Value process(Value x) {
  if (is_atom(x)) return form(the_bq_quote, x);
  if (sexpr_backquote_p(x)) return bq_process(sexpr_build_backquote_expander(elt(x, 1)));
  if (sexpr_unquote_p(x)) return elt(x, 1);
  if (sexpr_unquote_splicing_p(x)) return syntax_error("UNQUOTE-SPLICING %= AFTER BQ", elt(x, 1));
  return process_list(x);
}

// Token code for the list of the elements that `x` contributes.
Value bracket_element(Value x) {
  if (!is_atom(x)) {
    if (sexpr_unquote_p(x)) return form(the_bq_list, elt(x, 1));
    if (sexpr_unquote_splicing_p(x)) return form(the_bq_clobberable, elt(x, 1));
  }
  return form(the_bq_list, bq_process(x));
}

// Maps the elements and the end of a list, and shares the longest tail that stays equal.
Value map_sharing(Value function, Value list) {
  if (is_atom(list)) return function(list);
  struct Mapped {
    Value pair, element;
  };
  Buffer<Mapped> mapped;
  for (; !is_atom(list); list = tail_of(list)) mapped.add({list, function(head_of(list))});

  const auto is_unchanged = [](Value now, Value before) {
    return now == before || eq(now, before);
  };
  Value result = function(list);
  bool sharing = is_unchanged(result, list);
  while (!mapped.empty()) {
    const Mapped last = mapped.pop();
    sharing = sharing && is_unchanged(last.element, head_of(last.pair));
    result = sharing ? last.pair : pair(last.element, result);
  }
  return result;
}

Value remove_tokens(Value x) {
  if (x == the_bq_list) return own(lst);
  if (x == the_bq_append) return own(cat);
  if (x == the_bq_nconc) return own(cat_bang);
  if (x == the_bq_list_star) return "list*"_sym;
  if (x == the_bq_quote) return "quote"_sym;
  if (is_atom(x)) return x;
  if (head_of(x) == the_bq_clobberable) return bq_remove_tokens(elt(x, 1));
  if (head_of(x) == the_bq_list_star && count_items(x) == 3)
    return pair(own(pair), map_tree(bq_remove_tokens, tail_of(x)));
  return map_tree(bq_remove_tokens, x);
}

}  // namespace

void define_backquote() {
  the_bq_list = "bq-list"_sym;
  the_bq_append = "bq-append"_sym;
  the_bq_nconc = "bq-nconc"_sym;
  the_bq_list_star = "bq-list*"_sym;
  the_bq_quote = "bq-quote"_sym;
  the_bq_clobberable = "bq-clobberable"_sym;

  define_method(bq_process, {"x"}, process);
  define_method(bracket, {"x"}, bracket_element);
  define_method(map_tree, {{"fn", Fun}, "x"}, map_sharing);
  define_method(bq_remove_tokens, {"x"}, remove_tokens);
  define_method(nreconc, {{"x", Lst}, {"y", Lst}}, Lst,
                [](Value x, Value y) { return cat_bang(rev_bang(x), y); });

  define_method(sexpr_build_backquote_expander, {{"x", Lst}}, Lst,
                [](Value x) { return bq_remove_tokens(bq_process(x)); });
  // The whole form counts as a nested backquote, so its expander is code that builds the expansion.
  define_function(sexpr_expand_backquote, {{"x", Lst}}, Lst,
                  [](Value x) { return eval(sexpr_build_backquote_expander(x), "vob"_sym); });
}

}  // namespace vob::syntax
