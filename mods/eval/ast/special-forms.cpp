// The special forms. Each handler takes its form apart and hands the parts to a converter.
//
// C++ leaves the order of a call's arguments open, but these accessors only read: it can decide no
// more than which of two faults in a form is reported.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// Special forms are collected as bindings of kind `magic` in one list. The list is emptied here,
// so running this after a define_special would lose what was registered.
void define_registry() {
  the_magic_bindings = Nil;
  define_method(magic_bindings, {}, [] { return the_magic_bindings; });
  define_method(register_magic_binding, {"name", "value"}, [](Value, Value binding) {
    return the_magic_bindings = add(the_magic_bindings, binding);
  });

  // Lets a program define a special form in its own language. `(define-magic-binding foo (x r
  // tail?) body)` becomes a `seq` that defines `special-foo` as a new binding whose handler is
  // `(fun (x r tail?) body)`, then registers it under `foo`. The tag comes from the variable
  // `$sexpr-foo-tag`, which must have a value by then.
  define_macro("define-magic-binding", [](Pattern operands) {
    const auto [name, parameters, body] = operands.take_with_rest<2>();
    // The operand becomes the parameter list of a `fun` form, so one that is not a list is refused
    // here, where the macro can still report its own operands.
    if (!parameters.is(Lst)) operands.fail();
    const Value variable = cat_sym("special-", name);
    const Value binding =
        form("new"_sym, "<module-binding>"_sym, "binding-kind"_sym, quoted("magic"_sym),
             "binding-name"_sym, cat_sym("$sexpr-", name, "-tag"), "binding-module"_sym, False,
             "binding-handler"_sym, form("fun"_sym, parameters, splice(body)), "binding-free?"_sym,
             False);
    return form("seq"_sym, form("dv"_sym, variable, binding),
                form("register-magic-binding"_sym, quoted(name), variable));
  });
}

// Only some of the tags are set here. define_special takes a tag by value, so these assignments,
// and those of the tags set elsewhere, such as k_sexpr_if_tag, must come before the registrations.
void define_tags() {
  k_sexpr_sys_raw_tag = "%raw"_sym;
  k_sexpr_define_dynamic_tag = "ddv"_sym;
  k_sexpr_define_static_syntax_tag = "dss"_sym;
  k_sexpr_bound_p_tag = "bound?"_sym;
  k_sexpr_compile_time_tag = "ct"_sym;
  k_sexpr_compile_time_also_tag = "ct-also"_sym;
  k_sexpr_define_primitive_tag = "dl"_sym;
  k_sexpr_export_tag = "export"_sym;
  k_sexpr_use_module_tag = "use"_sym;
  k_sexpr_use_mangle_module_tag = "use/mangle"_sym;
  k_sexpr_use_include_tag = "use/include"_sym;
  k_sexpr_use_library_tag = "use/library"_sym;
  k_sexpr_use_slash_export_module_tag = "use/export"_sym;
  k_sexpr_c_ment_tag = "c-ment"_sym;
  k_sexpr_c_expr_tag = "c-expr"_sym;
}

// Wraps a C++ body as a function of the form, the environment and the tail flag, and puts it in a
// `magic` binding whose module is False. The binding goes both to the given variable and to the
// registry. The fields match those that the `define-magic-binding` macro writes out, so a change
// to one list of fields concerns the other too.
void define_special(Value& variable, Value tag, const Native& body, SourceLine where = {}) {
  const Value handler = make_function(False, {"x", "r", "tail?"}, Any, body, where);
  variable = new_(ModuleBinding, binding_kind, "magic"_sym, binding_name, tag, binding_module,
                  False, binding_handler, handler, binding_free_p, False);
  register_magic_binding(tag, variable);
}

// ---- Shapes of handler that several forms share; they call through the variables given ----

// The form stands for the one that `rewrite` makes of it.
auto rewritten_by(const FunctionVariable& rewrite) {
  // The capture refers to the global variable and not to its present value, so the function is
  // read when a form is converted and may be defined after the handler is registered. A temporary
  // passed here would be gone by then. The rewritten form goes back through objectify with the
  // same tail flag, so it may itself use other special forms.
  return [&rewrite](Value x, Value r, Value in_tail) { return objectify(rewrite(x), r, in_tail); };
}

// For `(use m)` the converter receives `m`, not the form around it.
auto with_operand(const FunctionVariable& convert) {
  return [&convert](Value x, Value r, Value in_tail) { return convert(second(x), r, in_tail); };
}

// For `(seq a b)` the converter receives the list `(a b)`, which is empty when the form has no
// operands.
auto with_all_operands(const FunctionVariable& convert) {
  return [&convert](Value x, Value r, Value in_tail) { return convert(tail(x), r, in_tail); };
}

auto with_two_operands(const FunctionVariable& convert) {
  return [&convert](Value x, Value r, Value in_tail) {
    return convert(second(x), third(x), r, in_tail);
  };
}

auto defining_variable(const FunctionVariable& convert) {
  // The tail flag is left unnamed because the converters of definitions take none.
  return [&convert](Value x, Value r, Value) {
    return convert(sexpr_definition_variable(x), sexpr_definition_value(x), r);
  };
}

auto defining_function(const FunctionVariable& convert) {
  return [&convert](Value x, Value r, Value) {
    return convert(sexpr_function_definition_variable(x), sexpr_function_definition_adjectives(x),
                   sexpr_function_definition_value(x), r);
  };
}

// The flag is captured by copy, unlike the converters above: this parameter is gone once the
// function returns, long before the handler runs.
auto defining_syntax(bool at_run_time) {
  return [=](Value x, Value r, Value) {
    return objectify_syntax_definition(sexpr_syntax_definition_variable(x),
                                       sexpr_syntax_definition_value(x), r, at_run_time);
  };
}

auto defining_prop(bool writable) {
  return [=](Value x, Value r, Value in_tail) {
    return objectify_define_property(x, writable, r, in_tail);
  };
}

// The flag alone tells `ct` (false) from `ct-also` (true); the operand is converted by the same
// function in both cases.
auto running_now(bool at_run_time_too) {
  return [=](Value x, Value r, Value in_tail) {
    return objectify_compile_time(second(x), r, in_tail, at_run_time_too);
  };
}

// ---- Handlers of one form each ----

Value handle_if(Value x, Value r, Value in_tail) {
  return objectify_alternative(sexpr_if_test(x), sexpr_if_then(x), sexpr_if_else(x), r, in_tail);
}

Value handle_raw(Value x, Value r, Value) { return objectify_raw(second(x), r); }

Value handle_quote(Value x, Value r, Value) {
  return objectify_quotation(sexpr_text_of_quotation(x), r);
}

Value handle_set(Value x, Value r, Value in_tail) {
  return objectify_assignment(sexpr_assignment_variable(x), sexpr_assignment_value(x), r, in_tail);
}

Value handle_dg(Value x, Value r, Value) {
  return objectify_generic_definition(sexpr_function_definition_variable(x),
                                      sexpr_function_signature(x), r);
}

Value handle_fun(Value x, Value r, Value in_tail) {
  // The line is read from the whole form, because only its parts go on to the converter.
  return objectify_function(sexpr_method_signature(x), sexpr_method_body(x), line_of(x), r,
                            in_tail);
}

Value handle_loc(Value x, Value r, Value in_tail) {
  return objectify_locals(sexpr_loc_bound_names(x), sexpr_loc_bound_signatures(x),
                          sexpr_loc_bound_bodies(x), sexpr_loc_raw_body(x), r, in_tail);
}

Value handle_esc(Value x, Value r, Value in_tail) {
  return objectify_bind_exit(sexpr_block_name(x), sexpr_block_body(x), line_of(x), r, in_tail);
}

Value handle_fin(Value x, Value r, Value in_tail) {
  return objectify_unwind_protect(sexpr_unwind_protect_protected_form(x),
                                  sexpr_unwind_protect_cleanup_forms(x), line_of(x), r, in_tail);
}

Value handle_try(Value x, Value r, Value in_tail) {
  // The expansion must have at least five parts, in the order in which objectify_monitor takes
  // them.
  const Value parts = sexpr_monitor_expand(x);
  return objectify_monitor(elt(parts, 0), elt(parts, 1), elt(parts, 2), elt(parts, 3),
                           elt(parts, 4), r, in_tail);
}

// A class definition is handled as a global variable definition whose value is a call of
// fab_class. For a class `point` the arguments are `'point` and the pairized parents; the quote
// makes the name arrive as a symbol and not as the value of the variable that is being defined.
Value handle_dc(Value x, Value r, Value) {
  const Value name = sexpr_definition_variable(x);
  const Value value = form(own(fab_class), quoted(name), pairize(sexpr_define_class_parents(x)));
  return objectify_definition(VariableDefinition, "global"_sym, name, value, r);
}

Value handle_dl(Value x, Value r, Value in_tail) {
  const Value name = sexpr_function_definition_variable(x);
  // A forward declaration only makes the name known, as a binding of kind `predefined`, and does
  // not look at a signature or body. A handler still has to answer a converted program, so the
  // form itself becomes the constant False.
  if (sexpr_forward_primitive_p(x)) {
    ast_define_binding(r, name, False, "predefined"_sym);
    return objectify(False, r, in_tail);
  }
  return objectify_primitive_definition(name, sexpr_function_definition_adjectives(x),
                                        sexpr_function_signature(x), sexpr_function_body(x), r);
}

Value handle_macro_expand(Value x, Value r, Value in_tail) {
  // The expansion is quoted, so running the form yields the expanded code as data and does not
  // execute it.
  return objectify_quotation(ast_macro_expand(second(x), r, in_tail), r);
}

Value handle_c_expr(Value x, Value r, Value in_tail) {
  return objectify_c_expr(tail(x), True, r, in_tail);
}

}  // namespace

// The first two calls prepare what define_special uses, so new registrations go below them. A new
// form needs a variable, a tag that already has its value, and a handler that takes the form, the
// environment and the tail flag.
void define_special_forms() {
  define_registry();
  define_tags();

  define_special(special_if, k_sexpr_if_tag, handle_if);
  define_special(special_begin, k_sexpr_begin_tag, with_all_operands(objectify_sequential));
  define_special(special_sys_raw, k_sexpr_sys_raw_tag, handle_raw);
  define_special(special_quote, k_sexpr_quote_tag, handle_quote);
  define_special(special_set, k_sexpr_set_tag, handle_set);
  define_special(special_define, k_sexpr_define_tag,
                 defining_variable(objectify_variable_definition));
  // A constant goes through the same converter as a variable. That converter is handed the name,
  // the value and the environment but not the form, so it cannot tell which of the two was
  // written.
  define_special(special_define_constant, k_sexpr_define_constant_tag,
                 defining_variable(objectify_variable_definition));
  define_special(special_define_dynamic, k_sexpr_define_dynamic_tag,
                 defining_variable(objectify_dynamic_definition));
  // The two kinds of syntax definition share one handler shape and differ in the at_run_time flag
  // alone.
  define_special(special_define_syntax, k_sexpr_define_syntax_tag, defining_syntax(true));
  define_special(special_define_static_syntax, k_sexpr_define_static_syntax_tag,
                 defining_syntax(false));
  define_special(special_define_method, k_sexpr_define_method_tag,
                 defining_function(objectify_method_definition));
  define_special(special_define_generic, k_sexpr_define_generic_tag, handle_dg);
  define_special(special_define_function, k_sexpr_define_function_tag,
                 defining_function(objectify_function_definition));
  define_special(special_method, k_sexpr_method_tag, handle_fun);
  define_special(special_bound_p, k_sexpr_bound_p_tag, with_two_operands(objectify_bound_p));
  define_special(special_let, k_sexpr_let_tag, rewritten_by(sexpr_let_to_combination));
  define_special(special_def, k_sexpr_def_tag, rewritten_by(sexpr_def_value));
  define_special(special_locals, k_sexpr_locals_tag, handle_loc);
  define_special(special_iterate, k_sexpr_iterate_tag, rewritten_by(sexpr_iterate_to_loc));
  define_special(special_bind_exit, k_sexpr_bind_exit_tag, handle_esc);
  define_special(special_unwind_protect, k_sexpr_unwind_protect_tag, handle_fin);
  define_special(special_monitor, k_sexpr_monitor_tag, handle_try);
  define_special(special_define_class, k_sexpr_define_class_tag, handle_dc);
  define_special(special_prop_bang, k_sexpr_prop_bang_tag, defining_prop(true));
  define_special(special_prop, k_sexpr_prop_tag, defining_prop(false));
  define_special(special_compile_time, k_sexpr_compile_time_tag, running_now(false));
  define_special(special_compile_time_also, k_sexpr_compile_time_also_tag, running_now(true));
  define_special(special_define_primitive, k_sexpr_define_primitive_tag, handle_dl);
  define_special(special_quasiquote, k_sexpr_quasiquote_tag, rewritten_by(sexpr_expand_backquote));
  define_special(special_macro_expand, k_sexpr_macro_expand_tag, handle_macro_expand);
  // expand_syntax_if answers an `esc` form around a `loc` form, and objectify converts that in
  // turn, so `mif` needs no converter of its own.
  define_special(special_syntax_if, k_sexpr_syntax_if_tag, rewritten_by(expand_syntax_if));
  define_special(special_export, k_sexpr_export_tag, with_all_operands(objectify_export));
  define_special(special_use_module, k_sexpr_use_module_tag, with_operand(objectify_use_module));
  define_special(special_use_mangle_module, k_sexpr_use_mangle_module_tag,
                 with_two_operands(objectify_use_mangle_module));
  define_special(special_use_include, k_sexpr_use_include_tag, with_operand(objectify_use_include));
  define_special(special_use_library, k_sexpr_use_library_tag, with_operand(objectify_use_library));
  define_special(special_use_slash_export_module, k_sexpr_use_slash_export_module_tag,
                 with_operand(objectify_use_slash_export_module));
  define_special(special_c_ment, k_sexpr_c_ment_tag, with_all_operands(objectify_c_inline));
  // This form has a handler of its own, unlike `c-ment`, because objectify_c_expr takes a flag
  // between the operands and the environment.
  define_special(special_c_expr, k_sexpr_c_expr_tag, handle_c_expr);
}

}  // namespace vob::ast
