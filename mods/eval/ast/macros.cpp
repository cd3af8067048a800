// Macro bindings, and the forms that the interpreter runs while they are being converted.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

void trace(const char* label, Value x) {
  if (!the_macro_tracing_p) return;
  msg(out, label);
  write(out, x);
  newline(out);
}

// The handler that the library's `cond` got when the system started. Another definition of the
// macro gives the binding another handler, which this one then differs from.
constinit Value library_cond_handler;

Value install_expander(Value binding, Value expander) {
  const auto expand = [expander](Value x, Value, Value) {
    trace("MACRO ", x);
    const Value expansion = line_list_of(x, expander(x));
    trace("  => ", expansion);
    return expansion;
  };
  const Value handler = closure({"x", "r", "tail?"}, expand);
  if (library_cond_handler.is_null() && binding_name(binding) == "cond"_sym &&
      binding_module_name(binding) == "vob/macros"_sym)
    publish(library_cond_handler, handler);
  binding_handler_setter(handler, binding);
  return binding;
}

Value define_macro_binding(Value module, Value name, Value expander, Value r) {
  if (!r) {
    r = unchecked_runtime_environment(module);
    // Compiled code repeats the definition that its conversion made. That is no redefinition, and
    // must not put the functions converted in between out of date.
    const Value binding = find_binding(name, r);
    if (binding && binding_kind(binding) == "macro"_sym)
      return sys_sys_sys_macro(binding, expander);
  }
  return sys_sys_sys_macro(ast_define_binding(r, name, False, "macro"_sym), expander);
}

Value expand_once(Value x, Value r, Value in_tail) {
  const Value op = objectify(head(x), r, in_tail);
  return op.is(MacroReference) ? binding_handler(reference_binding(op))(x, r, in_tail) : False;
}

Value convert_syntax_definition(Value name, Value syntax, Value r, Value at_run_time) {
  const Value expander_form = sexpr_make_macro_function(name, syntax);
  const Value syntax_scope = find_syntax_environment(r);
  const Value expander = ast_evaluate(objectify_whole(expander_form, syntax_scope, False));

  const Value globals = find_static_global_environment(r);
  const Value binding =
      sys_sys_macro(module_name(environment_module(globals)), name, expander, globals);
  if (syntax_scope != globals) insert_global_bang(binding, syntax_scope);

  if (!at_run_time) return objectify_quotation(False, r);
  return assignment_node(AstMacroDefinition, binding, objectify_operand(expander_form, r));
}

Value convert_compile_time(Value x, Value r, Value in_tail, Value at_run_time_too) {
  const Value module = find_environment_module(r);
  const Value syntax_scope = module_syntax_environment(module);
  ast_evaluate(objectify_whole(x, syntax_scope, in_tail));
  // Where the two environments are one, the form has had its effect already.
  if (!at_run_time_too || syntax_scope == module_target_environment(module))
    return false_constant();
  return objectify(x, r, in_tail);
}

}  // namespace

bool is_library_cond(Value handler) {
  return !library_cond_handler.is_null() && handler == library_cond_handler && !the_macro_tracing_p;
}

void define_macro_bindings() {
  the_macro_tracing_p = False;

  define_function(sys_sys_sys_macro, {{"binding", ModuleBinding}, "expander"}, install_expander);
  define_function(sys_sys_macro, {"modname", "name", "expander", "env"}, define_macro_binding);
  define_method(ast_macro_expand, {"x", "r", "tail?"}, expand_once);

  define_method(objectify_syntax_definition, {"name", "syntax", "r", "run-time?"}, Program,
                convert_syntax_definition);
  define_method(objectify_compile_time, {"e", "r", "tail?", "run-time-also?"}, Program,
                convert_compile_time);
}

}  // namespace vob::ast
