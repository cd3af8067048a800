// Keeps the steps invisible: tells when a program has added a method to one of the interpreter's
// generics or assigned its variable.
#include "eval/ast-eval/internal.h"

namespace vob::interpreter {

unsigned epoch = 1;
bool helpers_as_built = true;

namespace {

// The functions that the methods of `ast-eval` call and the steps do not.
constexpr const FunctionVariable* bypassed[] = {
    &env_frame_bang,
    &env_local_value,
    &env_local_value_setter,
    &env_local_reference_value,
    &env_local_reference_value_setter,
    &env_binding_value,
    &env_binding_value_setter,
    &env_global_binding_value,
    &env_global_binding_value_setter,
    &env_runtime_value,
    &env_dynamic_value,
    &env_dynamic_value_setter,
    &export_vob_method,
    &arrange_arguments,
    &ast_eval_specs,
};

Value built_generic, built_methods;

// The methods that programs have given `ast-eval`.
Value added_methods = Nil;

bool are_helpers_unchanged() {
  for (const FunctionVariable* function : bypassed)
    if (!function->as_built()) return false;
  return ast_eval == built_generic;
}

bool is_added(Value method) { return !has_item(built_methods, method); }

bool is_newly_added(Value method) { return is_added(method) && !has_item(added_methods, method); }

}  // namespace

void remember_built_in_methods() {
  built_generic = ast_eval;
  built_methods = reversed_items(fun_mets(ast_eval));
}

void notice_changes() {
  notice_guard_changes();
  if (are_helpers_unchanged() != helpers_as_built) {
    helpers_as_built = !helpers_as_built;
    ++epoch;
  }
  if (!ast_eval.as_built() && any_item(fun_mets(built_generic), is_newly_added)) {
    publish(added_methods, pick_items(fun_mets(built_generic), is_added));
    ++epoch;
  }
}

bool has_added_method(Value node) {
  return any_item(added_methods,
                  [=](Value method) { return is_instance(node, head_of(fun_specs(method))); });
}

}  // namespace vob::interpreter
