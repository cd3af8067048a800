// Converting signatures and functions, and the definitions of functions, methods, generics and
// primitives.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// Types are converted in the scope around the function: they cannot see its parameters.
Value convert_signature(Value signature, Value r) {
  // These three lists stay parallel, one entry for each parameter in order; the Separator later
  // walks bindings and types in step.
  ListBuilder names, types, bindings;
  int count = 0;
  bool last_is_rest = false;
  for (Value parameter : list_items(sexpr_signature_parameters(signature))) {
    const Value name = sexpr_variable_name(parameter);
    // A parameter without a type takes the system's own, whatever a program binds to its name.
    Value type_form = sexpr_variable_type(parameter);
    // This holds only for a parameter written as a bare symbol. One that spells out its type has
    // that name looked up in r.
    if (parameter.is(Sym) && type_form == "<any>"_sym) type_form = own(Any);
    // Set anew for each parameter, so after the loop it speaks of the last one; with no parameters
    // it stays false.
    last_is_rest = type_form == k_sexpr_optionals_tag;
    const Value type = objectify_operand(last_is_rest ? k_sexpr_optionals_type_name : type_form, r);
    names.add(name);
    types.add(type);
    bindings.add(
        new_(LocalBinding, binding_name, name, binding_type, type, binding_dotted_p, last_is_rest));
    ++count;
  }
  const Value result_form = sexpr_signature_value(signature);
  const Value result_type = result_form ? objectify_operand(result_form, r) : default_type(r);

  const Value name_list =
      objectify_quotation(typed_list(fab_list, k_fab_list_nul, names.list()), r);
  const Value type_list = typed_list(fab_list, k_fab_list_nul, types.list());
  const Value nary = objectify_quotation(last_is_rest, r);
  // The arity counts required parameters only: for (a b ...) the count is 3 and the flag takes off
  // 1, giving arity 2 with nary true.
  const Value arity = objectify_quotation(count - last_is_rest, r);
  return new_(AstSignature, signature_bindings, bindings.list(), signature_names, name_list,
              signature_specs, type_list, signature_nary_p, nary, signature_arity, arity,
              signature_value, result_type);
}

// The signature has to be converted first, because the scope of the body is r extended with the
// signature's bindings. The body is converted as being in tail position.
void convert_signature_and_body(Value function, Value signature_form, Value body, Value r) {
  const Value signature = objectify_signature(signature_form, r);
  const Value scope = r_extend_star(r, signature_bindings(signature));
  function_signature_setter(signature, function);
  function_body_setter(objectify_sequential(body, scope, True), function);
}

// While the signature and body are converted the function is the current dependent, so macros
// expanded there are logged against it. A nested function takes over for its own span, after which
// the outer one is current again. The debug name is #f until name_function replaces it.
Value fill_function(Value function, Value signature, Value body, Value r, Value) {
  return dynamic_let(the_current_dependent, function, [&] {
    convert_signature_and_body(function, signature, body, r);
    function_debug_name_setter(objectify_quotation(False, r), function);
    function_source_setter(objectify_function_source(signature, body, r), function);
    return function;
  });
}

// Both print limits are lifted for the call, or a long or deeply nested source would be cut short.
Value printed_in_full(Value x) {
  return dynamic_let(the_max_print_depth, k_max_int, [&] {
    return dynamic_let(the_max_print_length, k_max_int, [&] { return msg_to_str("%s", x); });
  });
}

// The source is kept as the printed text of a fun form, and only while recording is on; otherwise
// the node holds #f.
Value convert_source(Value signature, Value body, Value r) {
  if (!the_record_source_p.get()) return objectify_quotation(False, r);
  return objectify_quotation(printed_in_full(form("fun"_sym, signature, splice(body))), r);
}

// Call this after the function is converted, since fill_function resets the debug name.
void name_function(Value function, Value binding, Value name, Value adjectives, Value r) {
  function_binding_setter(binding, function);
  function_adjectives_setter(adjectives, function);
  function_debug_name_setter(objectify_quotation(name, r), function);
}

// The binding is made before the function is converted, so that a recursive body finds its own
// name.
Value convert_function_definition(Value name, Value adjectives, Value function_form, Value r) {
  const Value binding = ast_define_binding(r, name, False, "global"_sym);
  const Value function = objectify_operand(function_form, r);
  name_function(function, binding, name, adjectives, r);
  return assignment_node(AstFunctionDefinition, binding, function);
}

// True marks a method definition, which spares an imported generic the clobber warning.
Value convert_method_definition(Value name, Value adjectives, Value function_form, Value r) {
  const Value binding = ast_define_binding(r, name, True, "global"_sym);
  const Value method = objectify_operand(function_form, r);
  // The form hands define-method the present value of the name, or #f where it is unbound, so the
  // first method for a name works as well. The method is already a node, and conversion passes
  // nodes through unchanged.
  const Value addition =
      objectify_operand(form(own(sys_define_method), form("bound?"_sym, name, False), method), r);
  // The name itself stands in for the binding here, as the binding belongs to the generic;
  // function_display_name then shows the bare name.
  name_function(method, name, name, adjectives, r);
  return assignment_node(AstMethodDefinition, binding, addition);
}

// A generic has a signature but no body, adjectives or source to convert.
Value convert_generic_definition(Value name, Value signature_form, Value r) {
  const Value binding = ast_define_binding(r, name, False, "global"_sym);
  const Value signature = objectify_signature(signature_form, r);
  const Value generic = new_(AstGeneric, function_binding, binding, function_debug_name,
                             objectify_quotation(name, r), function_signature, signature);
  return assignment_node(AstGenericDefinition, binding, generic);
}

Value convert_primitive_definition(Value name, Value adjectives, Value signature, Value body,
                                   Value r) {
  const Value binding = ast_define_binding(r, name, False, "predefined"_sym);
  binding_prop_setter(False, binding);  // an earlier definition is no longer to be inlined
  const Value primitive = new_(AstPrimitive);
  // Fills the node directly and not through fill_function, so no source is recorded and the
  // current dependent stays as it was.
  convert_signature_and_body(primitive, signature, body, r);
  name_function(primitive, binding, name, adjectives, r);
  // The copy is taken after naming, so that it carries the name and binding too. independent_copy
  // may answer #f, and then the prop stays #f as set above and the primitive is not inlined.
  if (has_item(adjectives, "inline"_sym))
    binding_prop_setter(independent_copy(primitive, r), binding);
  return assignment_node(AstPrimitiveDefinition, binding, primitive);
}

}  // namespace

void define_function_conversion() {
  define_dynamic(the_record_source_p, False);
  // convert_signature compares type forms with this tag, so both names have to be set before the
  // first signature is converted.
  k_sexpr_optionals_tag = "..."_sym;
  k_sexpr_optionals_type_name = "<opts>"_sym;

  // The type is the system's own object and not a name, so a program that rebinds the name does
  // not change the default.
  define_method(default_type, {"r"}, [](Value r) { return objectify_operand(own(Any), r); });
  define_method(ftype, {"r"}, [](Value r) { return objectify_operand(own(Fun), r); });

  define_method(objectify_signature, {"sig", "r"}, AstSignature, convert_signature);
  define_method(objectify_function_source, {"sig", "body", "r"}, Constant, convert_source);
  define_method(objectify_function_using, {"f", "sig", "body", "r", "tail?"}, fill_function);
  // The line is set when the node is made; the rest is filled in through the generic
  // objectify_function_using.
  define_method(objectify_function, {"sig", "body", "line", "r", "tail?"}, AstMethod,
                [](Value signature, Value body, Value line, Value r, Value in_tail) {
                  const Value function = new_(AstMethod, program_line, line);
                  return objectify_function_using(function, signature, body, r, in_tail);
                });

  define_method(objectify_function_definition, {"name", "adjectives", "e", "r"},
                AstFunctionDefinition, convert_function_definition);
  define_method(objectify_method_definition, {"name", "adjectives", "e", "r"}, AstMethodDefinition,
                convert_method_definition);
  define_method(objectify_generic_definition, {"name", "sig", "r"}, AstGenericDefinition,
                convert_generic_definition);
  define_method(objectify_primitive_definition, {"name", "adjectives", "sig", "body", "r"},
                AstPrimitiveDefinition, convert_primitive_definition);
}

}  // namespace vob::ast
