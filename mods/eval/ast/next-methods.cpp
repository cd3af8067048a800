// Gives `(%next-methods)` and `(%fun-reg)` a lexical meaning. Both read registers that the next
// call overwrites, and much of a method's text runs inside other functions; so the function that a
// use means, its owner, reads them once on entry into hidden local variables.
//
// The owner is the nearest method definition around the use. Outside one it is the nearest function
// that the program can get hold of, since any such function may be called with next methods.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// Only ever compared for change, so conversions in other threads cost at most a needless walk.
unsigned long primitive_applications = 0;

unsigned long primitive_application_count() {
  return __atomic_load_n(&primitive_applications, __ATOMIC_RELAXED);
}

struct HiddenLocal {
  Value application, binding;
};

struct Owner {
  Owner* outer;
  bool is_method_definition;
  int depth;  // of the frame of its parameters
  Buffer<HiddenLocal> hidden = {};
  // The references in its body that would have to step over a frame of hidden locals.
  ValueBuffer crossing = {};
};

// Where a node stands.
struct Place {
  Value globals;
  Owner* owner;
  int depth;  // the number of frames around it

  Place inside_frame() const { return {globals, owner, depth + 1}; }
};

Value settle(Value node, Place place, bool parent_hides_functions = false);

Value name_of_primitive(Value application) {
  return binding_name(application_binding(application));
}

bool reads_method_register(Value node) {
  if (!node.is(PredefinedApplication) || !is_end(application_arguments(node))) return false;
  const Value name = name_of_primitive(node);
  return name == "%next-methods"_sym || name == "%fun-reg"_sym;
}

Value refer_to_hidden_local(Value application, Place place) {
  Buffer<HiddenLocal>& hidden = place.owner->hidden;
  const Value primitive = name_of_primitive(application);
  int offset = 0;
  while (offset < hidden.size() && name_of_primitive(hidden[offset].application) != primitive)
    ++offset;
  if (offset == hidden.size()) {
    const Value name = primitive == "%fun-reg"_sym ? "this-method"_sym : "later-methods"_sym;
    application_tail_p_setter(False, application);
    hidden.add({application,
                new_(LocalBinding, binding_name, name, binding_type, default_type(place.globals))});
  }
  return new_(LocalReference, reference_binding, hidden[offset].binding, reference_frame_number,
              place.depth - place.owner->depth, reference_frame_offset, offset);
}

void note_crossings(Value reference, Place place) {
  const int target_depth = place.depth - as_int(reference_frame_number(reference));
  for (Owner* owner = place.owner; owner && owner->depth >= target_depth; owner = owner->outer)
    owner->crossing.add(reference);
}

Value bind_hidden_locals(const Owner& owner, Value body) {
  if (owner.hidden.empty()) return body;
  for (Value reference : owner.crossing)
    reference_frame_number_setter(as_int(reference_frame_number(reference)) + 1, reference);

  ListBuilder bindings, types, values;
  for (const auto [application, binding] : owner.hidden) {
    bindings.add(binding);
    types.add(binding_type(binding));
    values.add(application);
  }
  return new_(LowLet, fix_let_bindings, bindings.list(), fix_let_types,
              typed_list(fab_list, k_fab_list_nul, types.list()), fix_let_arguments,
              convert2arguments(values.list()), fix_let_body, body);
}

void settle_function(Value function, Place place, bool is_hidden) {
  settle(function_signature(function), place);

  const Value binding = function_binding(function);
  const bool is_method_definition = binding.is(Sym);
  const bool is_owner =
      !place.owner || is_method_definition || binding.is(ModuleBinding) ||
      (!place.owner->is_method_definition && !is_hidden && !binding.is(LocalBinding));

  Place inside = place.inside_frame();
  Owner owner{place.owner, is_method_definition, inside.depth};
  if (is_owner) inside.owner = &owner;
  const Value body = settle(function_body(function), inside);
  function_body_setter(bind_hidden_locals(owner, body), function);
}

// Answers the node that takes the place of `node`.
Value settle(Value node, Place place, bool parent_hides_functions) {
  check_stack();
  if (place.owner && reads_method_register(node)) return refer_to_hidden_local(node, place);

  if (node.is(LocalReference)) {
    note_crossings(node, place);
  } else if (node.is(AstMethod)) {
    settle_function(node, place, parent_hides_functions);
  } else if (node.is(FixLet)) {
    settle(fix_let_types(node), place);
    settle(fix_let_arguments(node), place);
    fix_let_body_setter(settle(fix_let_body(node), place.inside_frame()), node);
  } else if (!node.is(AstPrimitive)) {
    const Place inside = node.is(Locals) ? place.inside_frame() : place;
    const bool hides = node.is(BindExit) || node.is(UnwindProtect) || node.is(Monitor);
    replace_children(node, [=](Value child) { return settle(child, inside, hides); });
  }
  return node;
}

}  // namespace

void note_primitive_application() {
  __atomic_add_fetch(&primitive_applications, 1, __ATOMIC_RELAXED);
}

Value objectify_whole(Value x, Value r, Value in_tail) {
  const unsigned long before = primitive_application_count();
  const Value tree = objectify_new_form(x, r, in_tail);
  if (primitive_application_count() == before) return tree;
  return settle(tree, {find_static_global_environment(r), nullptr, 0});
}

}  // namespace vob::ast
