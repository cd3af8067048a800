// Copies of inline primitives. The passes change nodes and local bindings in place, and `ast-copy`
// shares the bindings, so each copy is given its own.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// Walks a fresh copy of a tree and changes it in place. Each binding the tree introduces is cloned
// and noted, references to it are redirected to the clone, and module bindings in use are
// registered for r. One object serves one copy, since replacements and the flag pile up.
class Separator {
 public:
  explicit Separator(Value r) : r_(r) {}

  bool met_outer_local() const { return met_outer_local_; }

  // New bindings are made before the children are visited, so that references below find their
  // replacements. For the same reason a function's signature has to be reached before its body.
  Value visit(Value node) {
    if (node.is(AstSignature)) {
      signature_bindings_setter(renew(signature_bindings(node), signature_specs(node)), node);
    } else if (node.is(FixLet)) {
      fix_let_bindings_setter(renew(fix_let_bindings(node), fix_let_types(node)), node);
    } else if (node.is(Locals)) {
      renew_local_functions(node);
    } else if (node.is(LocalReference)) {
      reference_binding_setter(replacement_of(reference_binding(node)), node);
    } else if (node.is(RealReference)) {
      register_referenced_binding(r_, reference_binding(node));
    } else if (node.is(GlobalAssignment)) {
      register_referenced_binding(r_, assignment_binding(node));
    } else if (node.is(PredefinedApplication)) {
      register_referenced_binding(r_, application_binding(node));
    }
    replace_children(node, [this](Value child) { return visit(child); });
    return node;
  }

 private:
  struct Replacement {
    Value original, copy;
  };

  // New bindings, whose types are the copied type nodes.
  Value renew(Value bindings, Value types) {
    // Types are consumed in step with the bindings, so there must be one for each. Visiting
    // returns the same node, so a binding and its signature go on sharing the type node.
    return map_items(bindings, [&](Value original) {
      const Value copy = clone(original);
      binding_type_setter(head_of(types), copy);
      types = tail_of(types);
      replacements_.add({original, copy});
      return copy;
    });
  }

  // Here the types hang on the old bindings, so they are copied and visited first. Each new
  // binding is then linked with its function in both directions, before visit goes down into the
  // functions.
  void renew_local_functions(Value locals) {
    const Value types = map_items(locals_bindings(locals), [this](Value binding) {
      return visit(ast_copy(binding_type(binding)));
    });
    const Value bindings = locals_bindings_setter(renew(locals_bindings(locals), types), locals);
    Value rest = locals_functions(locals);
    for (Value binding : list_items(bindings)) {
      binding_value_setter(head_of(rest), binding);
      function_binding_setter(binding, head_of(rest));
      rest = tail_of(rest);
    }
  }

  Value replacement_of(Value binding) {
    // A binding not found here was introduced outside the copied tree. It is left as it is, and
    // the flag makes the whole copy unusable.
    for (const auto [original, copy] : replacements_)
      if (original == binding) return copy;
    met_outer_local_ = true;
    return binding;
  }

  Value r_;
  Buffer<Replacement> replacements_;
  bool met_outer_local_ = false;
};

}  // namespace

// Answers #f when the primitive uses a local variable from around its definition, for example the
// x of an enclosing let, which would mean nothing where the copy is inlined.
Value independent_copy(Value primitive, Value r) {
  Separator separator(r);
  const Value copy = separator.visit(ast_copy(primitive));
  return separator.met_outer_local() ? False : copy;
}

}  // namespace vob::ast
