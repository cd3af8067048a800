// Closures, signatures, generics and macros in C.
#include "eval/v2c/internal.h"

namespace vob {
namespace {

// Computes the signature, if the closure has one of its own, and answers the piece of text for the
// function that the closure is a copy of.
auto prepare_model(Value e, Writer c) {
  const Value definition = elt(the_definitions.get(), closure_creation_index(e));
  const Value signature = closure_creation_signature(e);
  if (signature) c.compute(signature);
  // The text is written later than this step, so the lambda copies the definition, the signature
  // and the writer, whose locals are gone by then. The signature is computed above because the
  // text only names its value.
  return [=] {
    const auto name = [&] { generate_function_binding(c.out, definition); };
    signature ? c.text("FUNSIG(", name, ",", value_of(signature), ")") : name();
  };
}

// With nothing captured, the model's text alone stands for the closure. Otherwise the count goes
// before the values, so a closure over a and b gives FUNFAB(model,2,a,b).
void write_closure(Value e, Writer c) {
  const auto model = prepare_model(e, c);
  const Value captured = closure_creation_free(e);
  if (is_end(captured)) return c.used_expression(e, model);
  c.compute_all(captured);
  // The test is for the very node that compute_operand_of_walk has bound, so another closure
  // written meanwhile still gets FUNFAB.
  c.expression(e, e == the_closure_for_walk.get() ? "FUNSTACK(" : "FUNFAB(", model, ",",
               count_items(captured), further_values_of(captured), ")");
}

// Only the count of captured values is written here, not the values: they may name functions of
// the same group whose shells are not bound yet. write_filling gives them afterwards.
void write_shell(Value binding, Value e, Value f, int d, Value out) {
  const Writer c(out, f, d);
  const auto model = prepare_model(e, c);
  const int count = count_items(closure_creation_free(e));
  if (count == 0) return c.expression(e, model);
  c.expression(e, "FUNSHELL(", binding_dynamic_extent_p(binding) ? 1 : 0, ",", model, ",", count,
               ")");
}

void write_filling(Value binding, Value e, Value f, int d, Value out) {
  const Writer c(out, f, d);
  const Value captured = closure_creation_free(e);
  // A closure that captures nothing got no shell from write_shell, so there is nothing to fill.
  if (is_end(captured)) return;
  c.compute_all(captured);
  c.statement("FUNINIT(", name_of(binding), ", ", count_items(captured),
              further_values_of(captured), ")");
}

void write_signature(Value e, Writer c) {
  c.compute_all(signature_specs(e));
  c.compute(signature_value(e));
  const Value others = form(signature_nary_p(e), signature_arity(e), signature_value(e));
  c.expression(
      e, "YPfab_sig(", [&] { generate_function_specs(c.out, e); }, further_values_of(others),
      ",Ynil)");
}

void write_generic(Value e, Writer c) {
  c.compute(function_signature(e));
  const Value parts = form(function_signature(e), function_debug_name(e), function_names(e));
  c.expression(e, "YPfab_gen(", values_of(parts), ",YPfalse)");
}

void write_macro_definition(Value e, Writer c) {
  const Value binding = assignment_binding(e), expander = assignment_form(e);
  c.compute(expander);
  const auto names = [&] {
    generate_quotation(c.out, binding_module_name(binding));
    c.text(",");
    generate_quotation(c.out, binding_name(binding));
  };
  c.expression(e, "YPmacro(", names, ",", value_of(expander), ")");
}

}  // namespace

// The walk writers pass this answer on as a flag, so it must agree with the form that
// write_closure chose for the same operand. A closure that captures nothing is refused, since
// write_closure never writes FUNSTACK for one. In a fold of a map the two answers are bits: both
// true give 3.
bool is_made_for_walk(Value operand, int count) {
  return operand.is(ClosureCreation) && !is_end(closure_creation_free(operand)) &&
         !closure_creation_signature(operand) &&
         may_stay_with_caller(elt(the_definitions.get(), closure_creation_index(operand)), count);
}

void compute_operand_of_walk(Value operand, int count, Writer c) {
  if (!is_made_for_walk(operand, count)) return c.compute(operand);
  dynamic_let(the_closure_for_walk, operand, [&] { c.compute(operand); });
}

void define_closure_emission() {
  // False matches no closure node, so outside a walk's operand closures are written with FUNFAB.
  define_dynamic(the_closure_for_walk, False);
  define_function(funshell_to_c, {"b", {"e", ClosureCreation}, "f", "d", "out"}, write_shell);
  define_function(funinit_to_c, {"b", {"e", ClosureCreation}, "f", "d", "out"}, write_filling);

  define_function(gen_fab_list, {"out", "refs"}, [](Value out, Value nodes) {
    // Each element is written with no function and at depth 0, whatever the place of the list.
    const auto write_element = [=](Value node) { return gen_ref(node, False, 0, out); };
    return out_list_builder(closure({"ref"}, write_element), out, nodes);
  });
  define_function(generate_function_specs, {"out", "sig"}, [](Value out, Value signature) {
    return gen_fab_list(out, req_sig_specs(signature));
  });

  define_to_c(ClosureCreation, write_closure);
  define_to_c(AstSignature, [](Value e, Writer c) {
    // The types are written outside any function's context, which only registers can do without.
    in_statement_mode() || !c.function ? write_signature(e, c) : c.block(e);
  });
  define_to_c(AstGeneric, write_generic);
  define_to_c(AstMacroDefinition, write_macro_definition);
}

}  // namespace vob
