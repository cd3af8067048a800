// What the sources of eval/ast share.
#pragma once

#include "eval/ast.h"
#include "eval/dependency.h"
#include "eval/module.h"
#include "eval/module/references.h"
#include "eval/support/trees.h"
#include "eval/syntax.h"
#include "vob/support/macros.h"
#include "vob/vob.h"

namespace vob::ast {

// The module's definitions, a source each, in the order in which they are made.
void define_node_roots();
void define_typed_lists();
void define_nodes();
void define_function_readers();
void define_walkers();
void define_dependencies();
void define_form_conversion();
void define_name_resolution();
void define_application_conversion();
void define_definition_conversion();
void define_function_conversion();
void define_control_conversion();
void define_macro_bindings();
void define_pattern_expansion();
void define_inline_c_conversion();
void define_module_forms();
void define_special_forms();
void define_setup();

// Converts a form whose value is not the value of the form around it.
inline Value objectify_operand(Value x, Value r) { return objectify(x, r, False); }

// Converts a form that comes from a program or from a macro. Handlers and macros loop over lists,
// so an endless one anywhere in it is refused here, as the overflow that recursion would have met.
Value objectify_new_form(Value x, Value r, Value in_tail);

// The expansion of a call of the macro that `op` refers to, refused if it holds an endless list.
Value expand_macro_call(Value op, Value x, Value r, Value in_tail);

// Whether the macro handler is the one that the library's `cond` was given, and expansions are not
// being traced.
bool is_library_cond(Value handler);

// Whether `op` refers to the special form of this template, with the system's own handler.
bool is_special(Value op, Value special);

// Converts `x`, whose head is a form. When that is a literal function, the calls of literal
// functions that end its body, as every `let` and `def` comes to, are converted in a loop.
Value convert_call_of_form(Value x, Value r, Value in_tail);

// The binding of the name in `r`, or else the one that `make()` answers, stored in `globals`, and
// then `made` is set. Threads that ask for one name at once get one binding.
template <class Make>
Value find_or_add_binding(Value name, Value r, Value globals, Make make, bool& made) {
  return while_holding(references_lock, [&] {
    if (const Value present = find_binding(name, r)) return present;
    made = true;
    const Value binding = make();
    insert_global_bang(binding, globals);
    return binding;
  });
}

inline Value false_constant() { return new_(Constant, constant_value, False); }

// An assignment or a definition of a module binding.
inline Value assignment_node(Value node_class, Value binding, Value value) {
  return new_(node_class, assignment_binding, binding, assignment_form, value);
}

// The items of a list, in a new list of the family that has this constructor and end marker.
Value typed_list(Value constructor, Value marker, Value items);

// Calls `visit(child, prop)` for each prop of `node` that holds a child.
template <class Visit>
void for_each_child(Value node, Visit visit) {
  for (Value prop : list_items(props_of(node))) {
    const Value getter = prop_getter(prop);
    const bool points_back = getter == binding_value || getter == application_loop;
    if (points_back || !prop_bound_p(node, getter)) continue;
    if (const Value child = getter(node); child.is(Program)) visit(child, prop);
  }
}

// Puts `rewrite(child)` in the place of each child. Unlike `ast-walk!` this loops over a typed
// list, leaves quoted nodes alone and needs a setter only where something changes.
template <class Rewrite>
void replace_children(Value node, Rewrite rewrite) {
  check_stack();
  if (node.is(Programs)) {
    rewrite_elements(node, rewrite);
  } else if (!node.is(Constant)) {
    for_each_child(node, [&](Value child, Value prop) {
      if (const Value other = rewrite(child); other != child) prop_setter(prop)(other, node);
    });
  }
}

// Converts a form that is to run by itself, and settles whose next methods each use in it means.
Value objectify_whole(Value x, Value r, Value in_tail);

// Tells `objectify_whole` that the tree being made may ask for next methods.
void note_primitive_application();

// A copy of a primitive's tree that shares no node and no local binding with it; the module
// bindings that it uses are registered as referenced from `r`. #f if the primitive refers to local
// variables around its definition, which mean nothing elsewhere.
Value independent_copy(Value primitive, Value r);

}  // namespace vob::ast
