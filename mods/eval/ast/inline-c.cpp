// Converting inline C, whose elements alternate between C text and forms, with text at both ends.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

Value split_texts_from_forms(Value parts) {
  ListBuilder texts, forms;
  texts.add(first(parts));
  for (Value rest = tail_of(parts); !is_end(rest); rest = tail_of(tail_of(rest))) {
    forms.add(first(rest));
    texts.add(second(rest));
  }
  return tuple_of(texts.list(), forms.list());
}

Value convert_embedded_forms(Value forms, Value r) {
  const Value nodes = map_items(forms, [=](Value x) { return objectify_operand(x, r); });
  return typed_list(inline_refs, k_inline_refs_nul, nodes);
}

Value convert_c_text(Value parts, Value is_expression, Value r, Value) {
  const Value texts_and_forms = split_c_inline_vals(parts);
  const Value nodes = objectify_refs(second(texts_and_forms), r);
  return new_(CInline, c_inline_refs, nodes, c_inline_strs, first(texts_and_forms), c_inline_expr_p,
              is_expression);
}

// A statement outside every local scope belongs to the module's C file, not to the program.
Value convert_c_statement(Value parts, Value r, Value in_tail) {
  const Value statement = objectify_c_expr(parts, False, r, in_tail);
  if (!environment_next(r).is(StaticNulEnvironment)) return statement;
  push_bang(module_c_forms(find_environment_module(r)), statement);
  return objectify_quotation(False, r);
}

}  // namespace

void define_inline_c_conversion() {
  define_method(split_c_inline_vals, {{"vals", Lst}}, split_texts_from_forms);
  define_method(objectify_refs, {{"e*", Lst}, "r"}, convert_embedded_forms);
  define_method(objectify_c_expr, {"x", "expr?", "r", "tail?"}, Program, convert_c_text);
  define_method(objectify_c_inline, {"x", "r", "tail?"}, Program, convert_c_statement);
}

}  // namespace vob::ast
