// Lists whose pairs are program nodes. Each family has a class, a constructor and an end marker.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// The marker is an instance of the family made without head or tail, so a list of the family ends
// in an object of its own class and not in the common Nil. The method for `nul` keeps a copy of
// the marker value, since `marker` itself is only a reference parameter.
void define_family(ClassVariable& variable, FunctionVariable& constructor, Value& marker) {
  const Value family = define_class(variable, {Lst, Programs});
  marker = new_(family);
  define_function(constructor, {"h", "t"},
                  [=](Value h, Value t) { return new_(family, head, h, tail, t); });
  define_method(nul, {{"e", t_eq(family)}}, family, [end = marker](Value) { return end; });
}

}  // namespace

// Pairs are built from the back. For items a, b, c the loop meets c, b, a and makes (c), (b c), (a
// b c), so the order is kept. No items give the marker itself.
Value typed_list(Value constructor, Value marker, Value items) {
  Value result = marker;
  for (Value item : list_items(reversed_items(items))) result = constructor(item, result);
  return result;
}

void define_typed_lists() {
  // This class comes first because define_family names it as a parent.
  define_class(Programs, {PassiveProgram});

  define_method(as_lst, {{"programs", Programs}}, Lst,
                [](Value programs) { return form(splice(programs)); });

  define_macro("def-programs", [](Pattern operands) {
    const auto [name] = operands.take<1>();
    return form("def-list"_sym, name, form("<programs>"_sym));
  });

  define_family(FreeEnvironment, free_environment, k_free_environment_nul);
  define_family(Sequential, sequential, k_sequential_nul);
  define_family(FabList, fab_list, k_fab_list_nul);
  define_family(Arguments, arguments, k_arguments_nul);
  define_family(InlineRefs, inline_refs, k_inline_refs_nul);
  define_family(Functions, functions, k_functions_nul);
}

}  // namespace vob::ast
