// Calls and inline C.
#include "eval/v2c/internal.h"

namespace vob {
namespace {

const char* call_family(Value function) {
  if (!function) return "XX";
  if (function.is(AstPrimitive)) return "X";
  return makes_calls_apart(function) ? "L" : "";
}

// The call macros know the operators that they open in place by the callee's spelling (c/opvrt.h).
void write_callee(Value callee, Writer c) {
  const Value source = in_statement_mode() ? value_node(callee) : callee;
  if (source.is(ModuleBindingReference) && in_statement_mode() &&
      (program_register(source) || held_loop()) && is_system_binding(reference_binding(source)))
    c.text("HELD(", value_of(callee), ",", name_of(reference_binding(source)), ")");
  else if (source.is(RawConstant) ||
           !(in_statement_mode() || source.is(Reference) || source.is(RegularApplication)))
    c.text("COMPUTED(", value_of(callee), ")");
  else
    c.text(value_of(callee));
}

// Whether the callee is the variable of the system's function `name` in `module`.
bool calls_system_function(Value application, Value module, Value name) {
  const Value source = value_node(application_function(application));
  if (!source.is(ModuleBindingReference)) return false;
  const Value binding = reference_binding(source);
  return is_system_binding(binding) && binding_name(binding) == name &&
         binding_module_name(binding) == module;
}

// The map of `(fold combine init (map f list))`, which is written as one step in a method, or #f.
// Code that runs once keeps its calls out of line. The fold's callee and other operands must be in
// registers or constant, so that what the map runs cannot change them, as it cannot where the fold
// is called after the map.
Value folded_map(Value e, Writer c) {
  const Value operands = application_arguments(e);
  if (!c.function || c.function.is(AstPrimitive) || !in_statement_mode() ||
      count_items(operands) != 3 || !calls_system_function(e, "vob/cols/col"_sym, "fold"_sym) ||
      !program_register(value_node(application_function(e))))
    return False;
  const Value map_call = elt(operands, 2);
  if (!map_call.is(RegularApplication) || count_items(application_arguments(map_call)) != 2 ||
      !calls_system_function(map_call, "vob/macros"_sym, "map"_sym))
    return False;
  for (Value operand : {head_of(operands), elt(operands, 1)})
    if (!operand.is(Constant) && !program_register(operand)) return False;
  return map_call;
}

// Whether a call is made at a site that remembers the method of a generic: a checked call, with up
// to five arguments, of a variable, in a method whose calls are expanded in place.
bool calls_at_site(Value e, int count) {
  if (count < 1 || count > 5 || application_known_p(e)) return false;
  const Value callee = application_function(e);
  return (in_statement_mode() ? value_node(callee) : callee).is(ModuleBindingReference);
}

// After a comma, the code of a function that the file makes, or else a null one.
void write_function_code(Value operand, Writer c) {
  if (!operand.is(ClosureCreation)) return c.text(",0");
  const Value definition = elt(the_definitions.get(), closure_creation_index(operand));
  c.text(
      ",FUNCODEREF(", [&] { generate_function_binding(c.out, definition); }, ")");
}

void write_fold_of_map(Value e, Value map_call, Writer c) {
  const Value operands = application_arguments(e), mapped = application_arguments(map_call);
  c.compute(application_function(e));
  compute_operand_of_walk(head_of(operands), 2, c);
  c.compute(elt(operands, 1));
  c.compute(application_function(map_call));
  compute_operand_of_walk(head_of(mapped), 1, c);
  c.compute(elt(mapped, 1));
  const auto check = [](Value application) { return application_known_p(application) ? 0 : 1; };
  const auto opening = [&] {
    c.text("FOLDMAP(", check(e), ",");
    write_callee(application_function(e), c);
    c.text(",", value_of(head_of(operands)), ",", value_of(elt(operands, 1)), ",", check(map_call),
           ",");
    write_callee(application_function(map_call), c);
  };
  const auto codes = [&] {
    write_function_code(head_of(operands), c);
    write_function_code(head_of(mapped), c);
    c.text(",", (is_made_for_walk(head_of(operands), 2) ? 1 : 0) |
                    (is_made_for_walk(head_of(mapped), 1) ? 2 : 0));
  };
  c.expression(e, opening, further_values_of(mapped), codes, ")");
}

// Whether the application calls the function that the system built for `variable`, through the
// cell that holds it, which no program assigns.
bool calls_own(Value application, const FunctionVariable& variable) {
  const Value callee = application_function(application);
  if (!callee.is(ModuleBindingReference)) return false;
  const Value binding = reference_binding(callee);
  if (!has_kind(binding, "runtime"_sym)) return false;
  const Value locative = binding_locative(binding);
  return locative.is_loc() && variable_built_at(locative.address()) == &variable;
}

// The local that holds the next methods if `e` is the call that `sup` expands into: `napp` of the
// `head` and `tail` of that local, then up to two arguments and a last one that are locals or
// constants, so that leaving them to the end changes nothing. Else #f.
Value passed_next_methods(Value e, Writer c) {
  if (!c.function || c.function.is(AstPrimitive) || !in_statement_mode() ||
      *call_family(c.function) || !calls_own(e, napp))
    return False;
  const Value operands = application_arguments(e);
  const int count = count_items(operands);
  if (count < 3 || count > 5) return False;
  const Value first = head_of(operands), later = elt(operands, 1);
  if (!first.is(RegularApplication) || !later.is(RegularApplication) || !calls_own(first, head) ||
      !calls_own(later, tail))
    return False;
  const Value list = application_arguments(first), rest = application_arguments(later);
  if (count_items(list) != 1 || count_items(rest) != 1 || !head_of(list).is(LocalReference) ||
      !head_of(rest).is(LocalReference) ||
      reference_binding(head_of(list)) != reference_binding(head_of(rest)))
    return False;
  for (Value operand : list_items(tail_of(tail_of(operands))))
    if (!operand.is(LocalReference) && !operand.is(Constant)) return False;
  return head_of(list);
}

// The macro that writes a call of one of the system's walks as its method's loop, or null: a fold,
// a map, a pick, a `do`, an `any?`, an `all?` or a `find-or`, in a method whose calls are made in
// place.
const char* walk_macro(Value e, Writer c) {
  if (!c.function || c.function.is(AstPrimitive) || makes_calls_apart(c.function) ||
      !in_statement_mode())
    return nullptr;
  const int count = count_items(application_arguments(e));
  if (count == 3 && calls_system_function(e, "vob/cols/col"_sym, "fold"_sym)) return "FOLD";
  if (count == 2 && calls_system_function(e, "vob/macros"_sym, "map"_sym)) return "MAP";
  if (count == 2 && calls_system_function(e, "vob/cols/seq"_sym, "pick"_sym)) return "PICK";
  if (count == 2 && calls_system_function(e, "vob/macros"_sym, "do"_sym)) return "DO";
  if (count == 2 && calls_system_function(e, "vob/cols/col"_sym, "any?"_sym)) return "ANY";
  if (count == 2 && calls_system_function(e, "vob/cols/col"_sym, "all?"_sym)) return "ALL";
  if (count == 3 && calls_system_function(e, "vob/cols/col"_sym, "find-or"_sym)) return "FIND";
  return nullptr;
}

// The operands come first, the function, whose code is given where the file makes it, and the
// collection last.
void write_walk(Value e, const char* macro, Writer c) {
  const Value operands = application_arguments(e);
  const int count = std::string_view(macro) == "FOLD" ? 2 : 1;
  c.compute(application_function(e));
  compute_operand_of_walk(head_of(operands), count, c);
  c.compute_all(tail_of(operands));
  const auto opening = [&] {
    c.text(macro, "(", application_known_p(e) ? 0 : 1, ",");
    write_callee(application_function(e), c);
  };
  const auto code = [&] {
    write_function_code(head_of(operands), c);
    c.text(",", is_made_for_walk(head_of(operands), count) ? 1 : 0);
  };
  c.expression(e, opening, further_values_of(operands), code, ")");
}

// The `lst` of a list on the stack gives its count first; a read of one, the local that holds the
// list, which the read may bind to a copy.
void write_stacked_list_call(Value e, Writer c) {
  const Value operands = application_arguments(e);
  c.compute(application_function(e));
  c.compute_all(operands);
  const auto opening = [&](const char* macro, auto first) {
    c.text(macro, "(", first, ",", application_known_p(e) ? 0 : 1, ",");
    write_callee(application_function(e), c);
  };
  if (makes_stacked_list(e))
    return c.expression(
        e, [&] { opening("STACKLST", count_items(operands)); }, further_values_of(operands), ")");
  const Value name = binding_name(reference_binding(application_function(e)));
  const char* const macro = name == "len"_sym      ? "STACKLEN"
                            : name == "head"_sym   ? "STACKHEAD"
                            : name == "nul?"_sym   ? "STACKNUL"
                            : name == "=="_sym     ? "STACKSAME"
                            : name == "elt-or"_sym ? "STACKELTOR"
                                                   : "STACKELT";
  const auto list = name_of(reference_binding(head_of(operands)));
  c.expression(
      e, [&] { opening(macro, list); }, further_values_of(tail_of(operands)), ")");
}

// The shape in which write_call writes a call: one of its special steps, or the call macros.
struct CallShape {
  enum Kind {
    FoldOfMap,
    PassedNextMethods,
    Walk,
    StackedList,
    DirectExit,
    ExitCall,
    Direct,
    Macros
  } kind;
  Value found = False;          // the map call, the local of the next methods, or the definition
  const char* macro = nullptr;  // the walk's macro
};

CallShape shape_of_call(Value e, Writer c) {
  if (const Value map_call = folded_map(e, c)) return {CallShape::FoldOfMap, map_call};
  if (const Value methods = passed_next_methods(e, c))
    return {CallShape::PassedNextMethods, methods};
  if (const char* macro = walk_macro(e, c)) return {CallShape::Walk, False, macro};
  if (makes_stacked_list(e) || reads_stacked_list(e, c)) return {CallShape::StackedList};
  const Value callee = application_function(e);
  if (callee.is(LocalReference) && has_item(the_direct_exits.get(), reference_binding(callee)))
    return {CallShape::DirectExit};
  if (callee.is(FreeReference) && holds_exit_token(c.function, callee))
    return {CallShape::ExitCall};
  const bool in_method = c.function && !c.function.is(AstPrimitive);
  if (const Value definition = in_method ? direct_callee(e) : False)
    return {CallShape::Direct, definition};
  return {CallShape::Macros};
}

}  // namespace

bool is_made_by_call_macros(Value e, Writer c) {
  return shape_of_call(e, c).kind == CallShape::Macros;
}

namespace {

void write_call(Value e, Writer c) {
  const CallShape shape = shape_of_call(e, c);
  const Value callee = application_function(e), operands = application_arguments(e);
  switch (shape.kind) {
    case CallShape::FoldOfMap: return write_fold_of_map(e, shape.found, c);
    case CallShape::PassedNextMethods: {
      const Value rest = tail_of(tail_of(operands));
      c.compute(shape.found);
      c.compute_all(rest);
      return c.expression(e, "SUP", count_items(rest) - 1, "(", value_of(shape.found),
                          further_values_of(rest), ")");
    }
    case CallShape::Walk: return write_walk(e, shape.macro, c);
    case CallShape::StackedList: return write_stacked_list_call(e, c);
    case CallShape::DirectExit: {
      c.compute_all(operands);
      const auto name = name_of(reference_binding(callee));
      return c.expression(e, "({vob_unwind_to(", c.function ? "regs" : "tregs", ",&X", name, ",",
                          values_of(operands), "); goto L", name, "; PNUL;})");
    }
    default: break;
  }
  c.compute(callee);
  c.compute_all(operands);
  if (shape.kind == CallShape::ExitCall)
    return c.expression(e, "vob_call_exit(", c.function ? "regs" : "tregs", ",", value_of(callee),
                        further_values_of(operands), ")");
  const int count = count_items(operands);
  if (shape.kind == CallShape::Direct) {
    const auto opening = [&] {
      c.text(
          "DIRECT", count, "(", [&] { generate_function_binding(c.out, shape.found); }, ",");
      write_callee(callee, c);
    };
    return c.expression(e, opening, further_values_of(operands), ")");
  }
  const bool has_own_macro = count <= as_int(k_number_call_templates);
  const char* const family = call_family(c.function);
  const int place = held_loop() ? held_place_before(e, c) : -1;
  const auto opening = [&] {
    const char* const quick = held_call_family(place);
    c.text(*quick                                ? quick
           : !*family && calls_at_site(e, count) ? "G"
                                                 : family,
           "CALL", has_own_macro ? Value(count) : Value("N"), "(");
    if (*quick) c.text("HELD_", loop_continue(held_loop()), "_", place, ",");
    c.text(application_known_p(e) ? "0," : "1,");
    write_callee(callee, c);
    if (!has_own_macro) c.text(",", count);
  };
  c.expression(e, opening, further_values_of(operands), ")");
}

void write_method_call(Next next, Value e, Value f, int d, Value out) {
  const Writer c(out, f, d);
  const Value next_methods = application_next_methods(e);
  c.compute(next_methods);
  c.grouped([&] {
    c.step("YPnext_methods_reg_setter(", value_of(next_methods), ")");
    next(e, f, d, out);
  });
}

void write_primitive_call(Value e, Writer c) {
  const Value operands = application_arguments(e);
  c.compute_all(operands);
  c.expression(e, "(P)", name_of(application_binding(e)), "(", values_of(operands), ")");
}

void write_inline_text(Value e, Writer c) {
  dynamic_let(the_gen_statements_p, False, [&] {
    Value texts = c_inline_strs(e);
    for (Value reference : list_items(c_inline_refs(e))) {
      c.text(head_of(texts), value_of(reference));
      texts = tail_of(texts);
    }
    c.text(head_of(texts));
  });
}

void write_inline_c(Value e, Writer c) {
  const auto text = [&] { write_inline_text(e, c); };
  if (!c.function) return text();
  if (!in_statement_mode()) return c_inline_expr_p(e) ? c.text("(P)(", text, ")") : c.block(e);
  gen_depth(c.depth, c.out);
  gen_result(e, c.depth, c.out);
  if (c_inline_expr_p(e))
    c.text("(P)(", text, ");");
  else
    c.text(false_name(), ";\n{ ", text, "}\n");
}

}  // namespace

void define_call_emission() {
  k_number_call_templates = 5;
  define_to_c(RegularApplication, [](Value e, Writer c) {
    write_call(e, c);
    if (held_loop()) write_held_place_after(e, c);
  });
  define_method(v2c_to_c, {{"e", MethodApplication}, "f", "d", "out"}, write_method_call);
  define_to_c(PredefinedApplication, write_primitive_call);
  define_to_c(Arguments, [](Value e, Writer c) { c.text(values_of(e)); });
  define_to_c(CInline, write_inline_c);
}

}  // namespace vob
