// Constants and functions leave the tree. Each is built once, when the top-level form that first
// has it starts to run.
#include <cmath>

#include "eval/ast-linearize/internal.h"

namespace vob {
namespace {

// Nested sequences open up in order, so ((a b) (c (d))) gives a b c d, and an empty one adds
// nothing. The recursion goes as deep as the nesting, hence the stack check.
void add_flattened(ListBuilder& forms, Value node) {
  check_stack();
  if (!node.is(Sequential)) return forms.add(node);
  for (Value element : list_items(node)) add_flattened(forms, element);
}

// Looks the value up in the program's table: the first use makes a binding, and later uses share
// it, each through a reference node of its own. The simple values tested first keep their node and
// get no binding.
Value extract_constant(Value o, Value form, Value result) {
  const Value value = constant_value(o);
  if (value == False || value == True || value == Nil || value.is_fixnum() || value.is_chr())
    return o;
  const Value quotations = program_quotations(result);
  // Negative zero is `==` to zero, and would be taken for it if it were a key: it is filed under
  // its own binding, which is no constant.
  const bool shares =
      !(value.is_flo() && value.flo_value() == 0 && std::signbit(value.flo_value()));
  Value binding = shares ? elt_or(quotations, value, False) : False;
  if (!binding) {
    // The name is the size of the table before the entry goes in: 0 for the first constant, 1 for
    // the next.
    binding = new_(ModuleBinding, binding_kind, "quotation"_sym, binding_name, len(quotations),
                   binding_info, value);
    // Negative zero goes in under its binding, so two uses of it make two entries; the size still
    // grows, which keeps the next name distinct.
    elt_setter(binding, quotations, shares ? value : binding);
    form_quotations_setter(cons(binding, form_quotations(form)), form);
  }
  return new_(GlobalReference, reference_binding, binding);
}

// ---- Signatures that cannot be computed before their form runs ----

bool names_system_class(Value type) {
  // Goes by the binding and its name, not by what the variable holds: a computed type or a class
  // of a user's module fails the test.
  if (!type.is(ModuleBindingReference)) return false;
  const Value binding = reference_binding(type);
  return is_system_binding(binding) && as_text(to_str(binding_name(binding))).starts_with('<');
}

bool has_only_system_types(Value signature) {
  return all_items(signature_specs(signature), names_system_class) &&
         names_system_class(signature_value(signature));
}

// The function that a top-level form makes before it does anything else, if it has one.
Value leading_function(Value program) {
  if (!program.is(Definition)) return program;
  const Value value = assignment_form(program);
  // When the value of a method definition is a call, the method is the last argument of that call:
  // for f(g, m) the answer is m.
  const bool adds_method = program.is(AstMethodDefinition) && value.is(RegularApplication);
  return adds_method ? last(application_arguments(value)) : value;
}

// Either all the types are system classes, or the form runs nothing before it makes this method
// and the signature holds no block, local functions or function of its own.
bool can_compute_early(Value method, Value form) {
  const Value signature = function_signature(method);
  if (has_only_system_types(signature)) return true;
  return method == leading_function(form_program(form)) && !any_node(signature, [](Value node) {
           return node.is(FixLet) || node.is(Locals) || node.is(AstFunction);
         });
}

// Serves for the method's model, which is never called.
Value without_types(Value signature) {
  // The setters below change the copy; `extract_method` still hands the original, with its types,
  // to the closure creation.
  const Value blank = clone(signature);
  Value specs = k_fab_list_nul;
  // The list keeps its length: three specs become three False constants.
  for (int i = count_items(signature_specs(signature)); i > 0; --i)
    specs = fab_list(constant_node(False), specs);
  signature_specs_setter(specs, blank);
  if (!names_system_class(signature_value(signature)))
    signature_value_setter(constant_node(False), blank);
  return blank;
}

// ---- Functions ----

Value extract_method(Value o, Value form, Value result) {
  // Asked before anything is extracted: once a method inside the signature has become a closure
  // creation, the search for `AstFunction` nodes would miss it.
  const bool early = can_compute_early(o, form);
  function_debug_name_setter(extract_bang(function_debug_name(o), form, result), o);
  const Value signature = extract_bang(function_signature(o), form, result);
  if (!early) function_signature_setter(without_types(signature), o);
  function_body_setter(extract_bang(function_body(o), form, result), o);

  // Kept aside because the method is about to hold the bare bindings, while the closure creation
  // needs the reference nodes.
  const Value captured = function_free(o);
  // Follows the extraction of the body, so inner methods come first: with one inner method in an
  // empty program, that one gets index 0 and this one 1.
  const Value index = adjoin_definition_bang(form, result, o);
  function_free_setter(map(reference_binding, captured), o);
  return new_(ClosureCreation, closure_creation_index, index, closure_creation_free, captured,
              closure_creation_signature, early ? False : signature);
}

// The primitive moves to the program's definitions and a False constant takes the place of its
// definition. It gets no index and is not listed with the form, but it counts in the indices of
// later methods.
Value extract_primitive(Value o, Value form, Value result) {
  const Value primitive = assignment_form(o);
  function_body_setter(extract_bang(function_body(primitive), form, result), primitive);
  program_definitions_setter(cons(primitive, program_definitions(result)), result);
  return constant_node(False);
}

// The length of the list, newest first, without walking past the newest method.
int count_definitions(Value definitions) {
  // A method's index is the number of definitions older than it. If two primitives stand before a
  // method with index 4, the length is 4 + 1 + 2 = 7.
  int primitives = 0;
  for (Value definition : list_items(definitions)) {
    if (definition.is(AstMethod)) return as_int(function_index(definition)) + 1 + primitives;
    ++primitives;
  }
  return primitives;
}

Value adjoin_definition(Value form, Value result, Value method) {
  // Counted before the method is put in front, or the index would be one too high.
  const int index = count_definitions(program_definitions(result));
  function_index_setter(index, method);
  program_definitions_setter(pair(method, program_definitions(result)), result);
  form_definitions_setter(pair(method, form_definitions(form)), form);
  return index;
}

// Each form is passed as the node to rewrite and again as the place where its constants and
// methods are recorded, while `result` gathers those of the whole program.
Value extract_things(Value o) {
  const Value result = new_(FlattenedProgram);
  const Value forms = map_items(as_top_level_forms(flatten_seqs(o)),
                                [&](Value form) { return extract_bang(form, form, result); });
  program_form_setter(sequentialize(forms), result);
  return result;
}

void define_flat_nodes() {
  const auto new_table = [](Value) { return fab(Tab, 40); };
  define_class(FlattenedProgram, {ComputedProgram});
  define_prop(program_form, program_form_setter, FlattenedProgram, t_p(Program));
  define_prop(program_quotations, program_quotations_setter, FlattenedProgram, Any, new_table);
  define_prop(program_bindings, program_bindings_setter, FlattenedProgram, Any, new_table);
  define_prop(program_definitions, program_definitions_setter, FlattenedProgram, Any, Nil);

  define_class(TopLevelForm, {ComputedProgram});
  define_prop(form_program, form_program_setter, TopLevelForm, Program);
  define_prop(form_quotations, form_quotations_setter, TopLevelForm, Any, Nil);
  define_prop(form_definitions, form_definitions_setter, TopLevelForm, Any, Nil);

  define_class(ClosureCreation, {ComputedProgram});
  define_prop(closure_creation_index, closure_creation_index_setter, ClosureCreation, Any);
  define_prop(closure_creation_free, closure_creation_free_setter, ClosureCreation, Any);
  define_prop(closure_creation_signature, closure_creation_signature_setter, ClosureCreation, Any,
              False);
}

void define_extraction_of(Value node_class, const Native& body, SourceLine where = {}) {
  define_method(extract_bang,
                {{"o", node_class}, {"form", TopLevelForm}, {"result", FlattenedProgram}}, body,
                where);
}

}  // namespace

void define_extraction() {
  // Comes first, since the methods below name `TopLevelForm` and `FlattenedProgram` in their
  // signatures.
  define_flat_nodes();

  define_function(flatten_seqs, {{"o", Program}}, [](Value o) {
    ListBuilder forms;
    add_flattened(forms, o);
    return forms.list();
  });
  define_function(as_top_level_forms, {{"programs", Lst}}, [](Value programs) {
    return map_items(programs, [](Value x) { return new_(TopLevelForm, form_program, x); });
  });
  define_function(adjoin_definition_bang, {"form", "result", "x"}, adjoin_definition);

  // Every link of a chain has this method.
  define_extraction_of(Program, [](Value o, Value form, Value result) {
    return rewrite_down_chain(extract_bang, o, is_chain_link, form, result);
  });
  // A raw constant stays in the tree and gets no binding.
  define_extraction_of(RawConstant, [](Value o, Value, Value) { return o; });
  define_extraction_of(Constant, extract_constant);
  define_extraction_of(AstMethod, extract_method);
  define_extraction_of(AstPrimitiveDefinition, extract_primitive);

  define_function(extract_things_bang, {{"o", Program}}, extract_things);
}

}  // namespace vob
