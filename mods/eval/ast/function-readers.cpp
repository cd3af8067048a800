// What the passes ask about a function node.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// The signature holds its nary flag and arity as constant nodes. These two readers unwrap them to
// plain values, while the others hand out what the signature holds.
void define_signature_readers() {
  const Parameters function = {{"f", AstFunction}};

  define_function(function_bindings, function,
                  [](Value f) { return signature_bindings(function_signature(f)); });
  define_function(function_names, function,
                  [](Value f) { return signature_names(function_signature(f)); });
  define_function(function_specs, function,
                  [](Value f) { return signature_specs(function_signature(f)); });
  define_function(function_nary_p, function,
                  [](Value f) { return constant_value(signature_nary_p(function_signature(f))); });
  define_function(function_arity, function,
                  [](Value f) { return constant_value(signature_arity(function_signature(f))); });
  define_function(function_value, function,
                  [](Value f) { return signature_value(function_signature(f)); });

  // Leaves out the spec of the rest parameter: with three specs and the nary flag set, the first 3
  // - 1 = 2 remain.
  define_method(req_sig_specs, {{"sig", AstSignature}}, [](Value signature) {
    const Value specs = signature_specs(signature);
    const Value flag = signature_nary_p(signature);
    // The flag may be a constant node, as convert_signature makes it, or a bare value. The node
    // has to be unwrapped, since a node holding #f is not itself false.
    const bool nary = bool(flag.is(Constant) ? constant_value(flag) : flag);
    return nary ? sub(specs, 0, count_items(specs) - 1) : specs;
  });
}

// The kind is captured by value and given for each instance of the class; the node itself is not
// looked at.
void define_kind(Value node_class, Value kind) {
  define_method(function_kind, {{"f", node_class}}, Str, [=](Value) { return kind; });
}

}  // namespace

void define_function_readers() {
  define_signature_readers();

  define_kind(AstFunction, "FUN");
  define_kind(AstMethod, "MET");
  define_kind(AstPrimitive, "PRM");
  define_kind(AstGeneric, "GEN");

  // A defined method has its bare name as binding and shows just that; a function bound in a
  // module shows as module:name. Everything else is anonymous, including a local function, whose
  // binding is a local one.
  define_function(function_display_name, {{"f", AstFunction}}, [](Value f) -> Value {
    const Value binding = function_binding(f);
    if (binding.is(Sym)) return as(Str, binding);
    if (!binding.is(ModuleBinding)) return "anonymous function";
    return msg_to_str("%s:%s", binding_module_name(binding), binding_name(binding));
  });

  // Either adjective will do here, whereas convert_primitive_definition stores a copy for inlining
  // only under "inline".
  define_method(function_inlineable_p, {{"f", AstEmbodiedFunction}}, Log, [](Value f) {
    const Value adjectives = function_adjectives(f);
    return has_item(adjectives, "inline"_sym) || has_item(adjectives, "inline-c"_sym);
  });

  // Only methods are counted. The default lets callers pass any value without testing its class
  // first.
  define_method(incf_ref_count, {"x"}, [](Value x) { return x; });
  define_method(incf_ref_count, {{"x", AstMethod}}, [](Value f) {
    return function_ref_count_setter(as_int(function_ref_count(f)) + 1, f);
  });
}

}  // namespace vob::ast
