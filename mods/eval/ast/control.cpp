// Converting local functions, exits, cleanups and handlers. The bodies of the last three become
// ordinary functions, which the run-time calls.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

Value convert_locals(Value names, Value signatures, Value bodies, Value body, Value r, Value) {
  const Value bindings = map_items(names, [=](Value name) {
    return new_(LocalBinding, binding_name, name, binding_type, ftype(r));
  });
  const Value scope = r_extend_star(r, bindings);

  // Every binding holds its node before any is filled, so that forward references are counted too.
  const Value nodes = map_items(
      bindings, [](Value binding) { return binding_value_setter(new_(AstMethod), binding); });
  for (Value binding : list_items(bindings)) {
    const Value function = binding_value(binding);
    const Value signature = head_of(signatures), function_forms = head_of(bodies);
    const Value line = line_of(signature);
    program_line_setter(line ? line : line_of(function_forms), function);
    objectify_function_using(function, signature, function_forms, scope, False);
    function_binding_setter(binding, function);
    function_debug_name_setter(objectify_quotation(binding_name(binding), r), function);
    signatures = tail_of(signatures);
    bodies = tail_of(bodies);
  }

  const Value function_list = typed_list(functions, k_functions_nul, nodes);
  return new_(Locals, locals_bindings, bindings, locals_functions, function_list, locals_body,
              objectify_sequential(body, scope, True));
}

Value hidden_function(Value parameters, Value body, Value r) {
  return objectify_operand(sexpr_make_anonymous_method(parameters, body), r);
}

Value convert_exit(Value name, Value body, Value line, Value r, Value) {
  return new_(BindExit, bind_exit_main_fun, hidden_function(line_list(line, name), body, r));
}

Value convert_cleanup(Value protected_form, Value cleanup_forms, Value line, Value r, Value) {
  const Value protected_thunk = hidden_function(Nil, line_list(line, protected_form), r);
  const Value cleanup_thunk = hidden_function(Nil, cleanup_forms, r);
  return new_(UnwindProtect, unwind_protect_protected_thunk, protected_thunk,
              unwind_protect_cleanup_thunk, cleanup_thunk);
}

Value convert_monitor(Value type, Value info, Value test, Value handler, Value body, Value r,
                      Value) {
  for (Value* part : {&type, &info, &test, &handler, &body}) *part = objectify_operand(*part, r);
  return new_(Monitor, monitor_type, type, monitor_info, info, monitor_test, test, monitor_handler,
              handler, monitor_main_thunk, body);
}

}  // namespace

void define_control_conversion() {
  define_method(objectify_locals, {"names", "sigs", "bodies", "body", "r", "tail?"}, Locals,
                convert_locals);
  define_method(objectify_bind_exit, {"name", "body", "line", "r", "tail?"}, BindExit,
                convert_exit);
  define_method(objectify_unwind_protect, {"protected-form", "cleanup-forms", "line", "r", "tail?"},
                UnwindProtect, convert_cleanup);
  define_method(objectify_monitor, {"type", "info", "test", "handler", "body", "r", "tail?"},
                Monitor, convert_monitor);
}

}  // namespace vob::ast
