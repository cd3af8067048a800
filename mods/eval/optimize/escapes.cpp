// Which local functions, rest arguments and closures may stay in the frame that makes them.
//
// A group of local functions does if it is made once for that frame, or once for each round of a
// loop, which then gives the stack back at each round; and if each of its names is used only for
// known calls, from the frame's own function or from the group. A call that is checked
// could fail, and leave the function in a condition. For the same reason a closure that is handed
// to a caller that only calls it may stay only if none of those calls checks anything.
//
// A short list that a `let` of the frame binds may stay if each use reads it in place, in the same
// frame and outside any loop: the read keeps nothing, and where it has to make the call after all,
// it first moves the list to the heap (c/opvrt.h).
#include "eval/optimize/internal.h"

namespace vob {
namespace {

struct Scope {
  Value function = False;  // the innermost one
  Value callable = Nil;    // the bindings that can be called from here without escaping
  Value lists = Nil;       // the bindings of short lists that can be read here in place
  bool in_loop = false;
};

void escapes(Value binding) { binding_dynamic_extent_p_setter(False, binding); }

void scan(Value node, Scope scope);

void scan_function(Value function, Scope outside, Value callable) {
  scan(function_signature(function), outside);
  scan(function_body(function), {.function = function, .callable = callable});
}

bool calls_system(Value application, Value module, Value name, int count) {
  if (!application.is(RegularApplication) ||
      count_items(application_arguments(application)) != count)
    return false;
  const Value callee = application_function(application);
  if (!callee.is(ModuleBindingReference)) return false;
  const Value binding = reference_binding(callee);
  return is_system_binding(binding) && binding_name(binding) == name &&
         binding_module_name(binding) == module;
}

// The bindings of a `let` that may hold their lists in the frame are marked so, and any use that
// is not a read in place in the scope of the body takes the mark away again. Any other binding that
// is given such a list is marked as escaping.
Value scan_let(Value node, Scope& scope) {
  scan(fix_let_types(node), scope);
  scan(fix_let_arguments(node), scope);
  const bool has_frame = !node.is(LowLet) && scope.function.is(AstMethod) && !scope.in_loop;
  for (Value bindings = fix_let_bindings(node), values = fix_let_arguments(node),
             types = fix_let_types(node);
       !is_end(bindings) && !is_end(values) && !is_end(types);
       bindings = tail_of(bindings), values = tail_of(values), types = tail_of(types)) {
    const Value binding = head_of(bindings);
    if (!makes_short_list(head_of(values))) continue;
    // A list whose type is checked could fail the check and so be held by a condition.
    const bool may_stay =
        has_frame && !binding_mutable_p(binding) && unconstrained_type_p(head_of(types));
    binding_dynamic_extent_p_setter(may_stay, binding);
    if (may_stay) scope.lists = cons(binding, scope.lists);
  }
  return fix_let_body(node);
}

void scan_locals(Value node, Scope scope) {
  const Value group = locals_bindings(node);
  for (Value function : list_items(locals_functions(node))) scan_function(function, scope, group);
  scope.callable = form(splice(group), splice(scope.callable));
  scan(locals_body(node), scope);

  if (!scope.function.is(AstMethod) ||
      !all_items(group, [](Value b) { return bool(binding_dynamic_extent_p(b)); }))
    for (Value binding : list_items(group)) escapes(binding);
}

bool is_contained_call(Value node, Scope scope) {
  if (!node.is(RegularApplication) || !application_known_p(node)) return false;
  const Value callee = application_function(node);
  return callee.is(LocalReference) && has_item(scope.callable, reference_binding(callee));
}

bool reveals_running_function(Value node) {
  return node.is(PredefinedApplication) &&
         binding_name(application_binding(node)) == "%fun-reg"_sym;
}

// The last child is taken in a loop, so that the length of a chain costs no stack.
void scan(Value node, Scope scope) {
  check_stack();
  for (;; safe_point()) {
    if (node.is(LocalReference)) return escapes(reference_binding(node));
    if (node.is(AstEmbodiedFunction)) return scan_function(node, scope, Nil);
    if (node.is(Locals)) return scan_locals(node, scope);
    if (node.is(FixLet)) {
      node = scan_let(node, scope);
      continue;
    }
    if (reads_list_in_place(node) &&
        has_item(scope.lists, reference_binding(head_of(application_arguments(node))))) {
      node = tail_of(application_arguments(node));
      continue;
    }
    if (is_contained_call(node, scope)) {
      node = application_arguments(node);
      continue;
    }
    if (reveals_running_function(node) && scope.function &&
        function_binding(scope.function).is(LocalBinding))
      escapes(function_binding(scope.function));
    if (node.is(Loop)) scope.in_loop = true, scope.lists = Nil;
    Value children = children_of(node);
    if (is_end(children)) return;
    for (; !is_end(tail_of(children)); children = tail_of(children)) scan(head_of(children), scope);
    node = head_of(children);
  }
}

}  // namespace

void find_escaping_bindings(Value form) { scan(form, {}); }

bool makes_short_list(Value node) {
  if (!node.is(RegularApplication)) return false;
  const int count = count_items(application_arguments(node));
  return count >= 1 && count <= 5 && calls_system(node, "vob/cols/lst"_sym, "lst"_sym, count);
}

bool reads_list_in_place(Value node) {
  if (!(calls_system(node, "vob/cols/col"_sym, "len"_sym, 1) ||
        calls_system(node, "vob/boot"_sym, "head"_sym, 1) ||
        calls_system(node, "vob/macros"_sym, "nul?"_sym, 1) ||
        calls_system(node, "vob/macros"_sym, "=="_sym, 2) ||
        calls_system(node, "vob/macros"_sym, "elt"_sym, 2) ||
        calls_system(node, "vob/cols/col"_sym, "elt-or"_sym, 3)))
    return false;
  return head_of(application_arguments(node)).is(LocalReference);
}

bool may_stay_with_caller(Value definition, int count) {
  return definition.is(AstMethod) && !function_nary_p(definition) &&
         as_int(function_arity(definition)) == count &&
         unconstrained_type_p(function_value(definition)) &&
         all_items(
             function_bindings(definition),
             [](Value binding) { return bool(unconstrained_type_p(binding_type(binding))); }) &&
         !any_node(function_body(definition), reveals_running_function);
}

}  // namespace vob
