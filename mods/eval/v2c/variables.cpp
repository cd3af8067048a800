// References, assignments and boxes in C. A module binding is written for the kind that it has now,
// which a later definition in the same file may have changed since the node was made.
#include "eval/v2c/internal.h"

namespace vob {
namespace {

const char* macro_family(Value binding) {
  if (has_kind(binding, "quotation"_sym)) return "LIT";
  if (has_kind(binding, "runtime"_sym)) return "RTV";
  return has_kind(binding, "dynamic"_sym) ? "DYN" : "VAR";
}

// The binding through which a native macro's expansion calls what the system built: it reads the
// cell of the built function beside the variable, and the operators open in place from there too.
// Or else the one through which it names a class that the system made.
bool reads_built_cell(Value binding, bool of_class) {
  if (!has_kind(binding, "runtime"_sym)) return false;
  const Value locative = binding_locative(binding);
  if (!locative.is_loc()) return false;
  return of_class ? is_own_class_cell(locative.address())
                  : variable_built_at(locative.address()) != nullptr;
}

// A variable of the system is read without a test where it has a value, which it keeps.
bool holds_value(Value binding) {
  if (!has_kind(binding, "runtime"_sym)) return false;
  const Value locative = binding_locative(binding);
  return locative.is_loc() && *locative.address<P>() != PNUL;
}

void write_module_reference(Value binding, Value out) {
  const Writer c(out);
  if (reads_built_cell(binding, false)) return c.text("RTVOWN(", name_of(binding), ")");
  if (reads_built_cell(binding, true)) return c.text("RTVOWNCLASS(", name_of(binding), ")");
  if (is_variable(binding) && holds_value(binding)) return c.text("RTVVAL(", name_of(binding), ")");
  if (is_variable(binding) || has_kind(binding, "quotation"_sym))
    return c.text(macro_family(binding), "REF(", name_of(binding), ")");
  if (has_kind(binding, "predefined"_sym))
    ast_error("Cannot use the primitive %s as a value.", binding_name(binding));
  c.text(false_name());
}

void write_assignment(Value e, Writer c) {
  const Value binding = assignment_binding(e), value = assignment_form(e);
  c.compute(value);
  if (!is_variable(binding)) {
    ast_error("Cannot assign to the %s binding %s.", binding_kind(binding), binding_name(binding));
    return c.expression(e, value_of(value));
  }
  const bool makes_index = e.is(Definition) && has_kind(binding, "dynamic"_sym);
  c.expression(e, macro_family(binding), makes_index ? "DEFSET(" : "SET(", name_of(binding), ",",
               value_of(value), ")");
}

void write_bound_test(Value e, Writer c) {
  const Value reference = bound_p_reference(e), otherwise = bound_p_default(e);
  if (!reference.is(ModuleBindingReference) || !is_variable(reference_binding(reference))) {
    c.compute(reference);
    return c.used_expression(e, value_of(reference));
  }
  const Value binding = reference_binding(reference);
  c.compute(otherwise);
  c.used_expression(e, has_kind(binding, "global"_sym) ? "" : macro_family(binding), "VARREF_OR(",
                    name_of(binding), ",", value_of(otherwise), ")");
}

bool is_boxed(Value reference) { return bool(binding_closed_over_p(reference_binding(reference))); }

void write_box_read(Value e, Writer c) {
  const Value variable = box_reference(e);
  if (is_boxed(variable))
    c.used_expression(e, "BOXGET(", value_of(variable), ")");
  else
    c.used_expression(e, value_of(variable));
}

void write_box_write(Value e, Writer c) {
  const Value variable = box_reference(e), value = box_form(e);
  c.compute(value);
  if (is_boxed(variable))
    c.expression(e, "BOXPUT(", value_of(value), ",", value_of(variable), ")");
  else
    c.grouped([&] { c.expression(e, value_of(variable), " = ", value_of(value)); });
}

void write_box_creation(Value e, Writer c) {
  const Value variable = box_reference(box_reference(e));
  const auto name = name_of(reference_binding(variable));
  if (is_boxed(variable))
    c.expression(e, name, " = BOXFAB(", name, ")");
  else if (!in_statement_mode())
    c.text(false_name());
}

// Methods whose calls are made out of line keep their lists in the heap too.
bool keeps_lists_in_frame(Writer c) {
  return c.function && c.function.is(AstMethod) && !makes_calls_apart(c.function);
}

bool refers_to(Value node, Value binding) {
  return node.is(LocalReference) && reference_binding(node) == binding;
}

// Whether each reference to the binding in the body is the list of a read in place, and none lies
// in a function or a loop: the tree may have changed since the analysis.
bool is_only_read_in_place(Value body, Value binding) {
  const auto refers = [&](Value node) { return refers_to(node, binding); };
  int references = 0, reads = 0;
  bool apart = false;
  for_each_node(body, [&](Value node) {
    if (refers(node))
      ++references;
    else if (reads_list_in_place(node) && refers(head_of(application_arguments(node))))
      ++reads;
    else if ((node.is(AstEmbodiedFunction) || node.is(Loop)) && any_node(node, refers))
      apart = true;
  });
  return !apart && references == reads;
}

}  // namespace

void compute_bound_value(Value let, Value binding, Value value, Writer c) {
  if (!binding_dynamic_extent_p(binding) || binding_closed_over_p(binding) ||
      !makes_short_list(value) || !keeps_lists_in_frame(c) || !in_statement_mode() || held_loop() ||
      !is_only_read_in_place(fix_let_body(let), binding))
    return c.compute(value);
  dynamic_let(the_list_for_let, value, [&] { c.compute(value); });
}

bool makes_stacked_list(Value application) { return application == the_list_for_let.get(); }

bool reads_stacked_list(Value application, Writer c) {
  if (!reads_list_in_place(application) || !keeps_lists_in_frame(c)) return false;
  const Value binding = reference_binding(head_of(application_arguments(application)));
  return bool(binding_dynamic_extent_p(binding)) && !binding_closed_over_p(binding);
}

void define_variable_emission() {
  define_dynamic(the_list_for_let, False);
  define_method(reference_to_c, {{"v", Binding}, "out"},
                [](Value binding, Value out) { return binding_to_c(binding, out); });
  define_method(reference_to_c, {{"v", ModuleBinding}, "out"}, write_module_reference);

  define_to_c(GlobalAssignment, write_assignment);
  define_to_c(BoundP, write_bound_test);
  define_to_c(BoxRead, write_box_read);
  define_to_c(BoxWrite, write_box_write);
  define_to_c(BoxCreation, write_box_creation);
}

}  // namespace vob
