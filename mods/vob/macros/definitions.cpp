// The macros that define bindings and export them.
#include "vob/macros/internal.h"

namespace vob {

namespace {

Value exporting(Value name) { return form("export"_sym, name); }

Value expand_def_fun_var(Pattern operands) {
  const auto [variable, value] = operands.take<2>();
  const Value name = var_name(variable);
  // Without a type, the variable takes the system's own, whatever a program binds to its name.
  const Value type = variable.is(Sym) ? own(Any) : var_type(variable);
  const Value store = cat_sym("*", name, "*");
  const Value setter = fab_setter_name(name);
  return form("seq"_sym, form("dv"_sym, store, value),
              form("dm"_sym, name, form("=>"_sym, type), store),
              form("dm"_sym, setter, form(form("z"_sym, type)), form("set"_sym, store, "z"_sym)));
}

Value expand_need_implementation(Pattern operands) {
  if (operands.at_end()) return False;
  const auto [name, more] = operands.take_with_rest<1>();
  return form("seq"_sym, form("and"_sym, False, name), exporting(name),
              form("need-implementation"_sym, splice(more)));
}

// `definition` is the operands of `pub`; the answer is the list of forms that it stands for.
Value public_forms(Value definition) {
  if (!is_end(definition) && !is_end(tail_of(definition))) {
    const Value kind = head_of(definition);
    const Value name = head_of(tail_of(definition));
    if (kind == "dp!"_sym)
      return form(definition, exporting(name), exporting(fab_setter_name(name)));
    for (Value known : {"dp"_sym, "df"_sym, "dv"_sym, "d."_sym, "dg"_sym, "dc"_sym})
      if (kind == known) return form(definition, exporting(name));
  }
  if (!is_clause_of(1, definition)) return syntax_error("failed to match.");
  const Value name = head_of(definition);
  return name.is(Sym) ? form(name, exporting(name)) : Nil;
}

Value expand_exported(Pattern operands) {
  return cons("seq"_sym, map_items(operands.rest(), [](Value item) {
                return item.is(Lst) ? form("pub"_sym, splice(item)) : form("pub"_sym, item);
              }));
}

}  // namespace

void define_definition_macros() {
  define_macro("def-fun-var", expand_def_fun_var);
  define_macro("need-implementation", expand_need_implementation);
  define_macro("pub", [](Pattern operands) {
    return form("seq"_sym, splice(public_forms(operands.rest())));
  });
  define_macro("exported", expand_exported);
}

}  // namespace vob
