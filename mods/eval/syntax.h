// The evaluator's vocabulary for the shapes of forms: for each special form a tag, a predicate,
// accessors that share the form's pairs and makers that build new ones. It also rewrites `let`,
// `rep`, `try`, backquote and pattern macros into simpler forms.
#pragma once

#include "define/module.h"

namespace vob {

// For backquote and the binding forms, `define_backquote` and `define_binding_forms` attach the
// methods and fill the token values, so they must run before such a form is rewritten.
VOB_MODULE("eval/syntax", uses("vob", "vob/boot", "vob/cols/lst"));

// Filled by the top level; backquote expansion evaluates with it.
VOB_EXPORT(Function, eval, "eval");

// The symbols that head the special forms.
VOB_EXPORT(Value, k_sexpr_quote_tag, "$sexpr-quote-tag");
VOB_EXPORT(Value, k_sexpr_set_tag, "$sexpr-set-tag");
VOB_EXPORT(Value, k_sexpr_define_constant_tag, "$sexpr-define-constant-tag");
VOB_EXPORT(Value, k_sexpr_define_tag, "$sexpr-define-tag");
VOB_EXPORT(Value, k_sexpr_quasiquote_tag, "$sexpr-quasiquote-tag");
VOB_EXPORT(Value, k_sexpr_define_syntax_tag, "$sexpr-define-syntax-tag");
VOB_PRIVATE(Value, k_sexpr_macro_tag, "$sexpr-macro-tag");
VOB_EXPORT(Value, k_sexpr_define_function_tag, "$sexpr-define-function-tag");
VOB_EXPORT(Value, k_sexpr_define_method_tag, "$sexpr-define-method-tag");
VOB_EXPORT(Value, k_sexpr_define_generic_tag, "$sexpr-define-generic-tag");
// Heads the one-parameter function that each binding of a `let` turns into, as in `((tag (x) body)
// value)`.
VOB_EXPORT(Value, k_sexpr_method_tag, "$sexpr-method-tag");
VOB_EXPORT(Value, k_sexpr_if_tag, "$sexpr-if-tag");
VOB_EXPORT(Value, k_sexpr_bind_exit_tag, "$sexpr-bind-exit-tag");
VOB_EXPORT(Value, k_sexpr_unwind_protect_tag, "$sexpr-unwind-protect-tag");
VOB_EXPORT(Value, k_sexpr_monitor_tag, "$sexpr-monitor-tag");
VOB_EXPORT(Value, k_sexpr_begin_tag, "$sexpr-begin-tag");
VOB_EXPORT(Value, k_sexpr_def_tag, "$sexpr-def-tag");
VOB_EXPORT(Value, k_sexpr_let_tag, "$sexpr-let-tag");
// Heads what a `rep` becomes: `(tag ((name signature form ...)) (name init ...))`.
VOB_EXPORT(Value, k_sexpr_locals_tag, "$sexpr-locals-tag");
VOB_EXPORT(Value, k_sexpr_iterate_tag, "$sexpr-iterate-tag");
// Stands between the parameters and the result type in the signature built for a `rep`, as in `(i
// n tag type)`. It is put in whether or not the loop writes a type.
VOB_PRIVATE(Value, k_sexpr_values_tag, "$sexpr-values-tag");
VOB_EXPORT(Value, k_sexpr_isa_tag, "$sexpr-isa-tag");
VOB_EXPORT(Value, k_sexpr_define_class_tag, "$sexpr-define-class-tag");
VOB_EXPORT(Value, k_sexpr_prop_tag, "$sexpr-prop-tag");
VOB_EXPORT(Value, k_sexpr_prop_bang_tag, "$sexpr-prop!-tag");
VOB_EXPORT(Value, k_sexpr_macro_expand_tag, "$sexpr-macro-expand-tag");
VOB_EXPORT(Value, k_sexpr_syntax_if_tag, "$sexpr-syntax-if-tag");

// Recognising forms.
VOB_PRIVATE(Function, sexpr_tagged_list_p, "sexpr-tagged-list?");
VOB_PRIVATE(Function, sexpr_quoted_p, "sexpr-quoted?");
VOB_PRIVATE(Function, sexpr_assignment_p, "sexpr-assignment?");
VOB_PRIVATE(Function, sexpr_define_constant_p, "sexpr-define-constant?");
VOB_PRIVATE(Function, sexpr_definition_p, "sexpr-definition?");
// `bq_process` asks this before it looks for commas. A nested template is thus turned into plain
// list code first, and the commas still left in that code belong to the outer level.
VOB_PRIVATE(Function, sexpr_backquote_p, "sexpr-backquote?");
VOB_PRIVATE(Function, sexpr_syntax_definition_p, "sexpr-syntax-definition?");
VOB_PRIVATE(Function, sexpr_macro_p, "sexpr-macro?");
VOB_PRIVATE(Function, sexpr_function_definition_p, "sexpr-function-definition?");
VOB_PRIVATE(Function, sexpr_method_definition_p, "sexpr-method-definition?");
VOB_PRIVATE(Function, sexpr_generic_definition_p, "sexpr-generic-definition?");
VOB_PRIVATE(Function, sexpr_method_p, "sexpr-method?");
VOB_PRIVATE(Function, sexpr_if_p, "sexpr-if?");
VOB_PRIVATE(Function, sexpr_block_p, "sexpr-block?");
VOB_PRIVATE(Function, sexpr_unwind_protect_p, "sexpr-unwind-protect?");
VOB_PRIVATE(Function, sexpr_monitor_p, "sexpr-monitor?");
VOB_PRIVATE(Function, sexpr_begin_p, "sexpr-begin?");
VOB_EXPORT(Function, sexpr_def_p, "sexpr-def?");
VOB_PRIVATE(Function, sexpr_let_p, "sexpr-let?");
VOB_PRIVATE(Function, sexpr_loc_p, "sexpr-loc?");
VOB_PRIVATE(Function, sexpr_iterate_p, "sexpr-iterate?");
VOB_PRIVATE(Function, sexpr_isa_p, "sexpr-isa?");
VOB_EXPORT(Function, sexpr_define_class_p, "sexpr-define-class?");
VOB_PRIVATE(Function, sexpr_prop_p, "sexpr-prop?");
VOB_PRIVATE(Function, sexpr_prop_bang_p, "sexpr-prop!?");
VOB_PRIVATE(Function, sexpr_macro_expand_p, "sexpr-macro-expand?");
VOB_PRIVATE(Function, sexpr_syntax_if_p, "sexpr-syntax-if?");
// The place of the comma decides the code. A template that is itself `,y` gives `y`, while an
// element `,y` gives a list of one item, to be joined with its neighbours. A comma in dotted
// position is found by the head of the remaining list instead.
VOB_EXPORT(Function, sexpr_unquote_p, "sexpr-unquote?");
// Only an element of a list can splice. As a whole template, or in dotted position, `,@y` is a
// syntax error.
VOB_EXPORT(Function, sexpr_unquote_splicing_p, "sexpr-unquote-splicing?");
VOB_PRIVATE(Function, sexpr_self_evaluating_p, "sexpr-self-evaluating?");
VOB_EXPORT(Function, sexpr_variable_p, "sexpr-variable?");
VOB_PRIVATE(Function, sexpr_application_p, "sexpr-application?");
VOB_PRIVATE(Function, sexpr_atom_p, "sexpr-atom?");

// The simple special forms.
VOB_EXPORT(Function, sexpr_text_of_quotation, "sexpr-text-of-quotation");
VOB_PRIVATE(Function, sexpr_make_quote, "sexpr-make-quote");
VOB_EXPORT(Function, sexpr_assignment_variable, "sexpr-assignment-variable");
VOB_EXPORT(Function, sexpr_assignment_value, "sexpr-assignment-value");
VOB_EXPORT(Function, sexpr_if_test, "sexpr-if-test");
VOB_EXPORT(Function, sexpr_if_then, "sexpr-if-then");
VOB_EXPORT(Function, sexpr_if_else, "sexpr-if-else");
VOB_PRIVATE(Function, sexpr_make_if, "sexpr-make-if");
VOB_EXPORT(Function, sexpr_block_name, "sexpr-block-name");
VOB_EXPORT(Function, sexpr_block_body, "sexpr-block-body");
VOB_EXPORT(Function, sexpr_unwind_protect_protected_form, "sexpr-unwind-protect-protected-form");
VOB_EXPORT(Function, sexpr_unwind_protect_cleanup_forms, "sexpr-unwind-protect-cleanup-forms");
VOB_EXPORT(Function, sexpr_def_variable, "sexpr-def-variable");
VOB_EXPORT(Function, sexpr_def_value, "sexpr-def-value");
VOB_EXPORT(Function, sexpr_define_class_parents, "sexpr-define-class-parents");
VOB_EXPORT(Function, sexpr_isa_parent, "sexpr-isa-parent");
VOB_EXPORT(Function, sexpr_isa_prop_inits, "sexpr-isa-prop-inits");
VOB_EXPORT(Function, sexpr_isa_init_props, "sexpr-isa-init-props");
VOB_EXPORT(Function, sexpr_isa_init_values, "sexpr-isa-init-values");

// Sequences and applications.
VOB_PRIVATE(Function, sexpr_begin_actions, "sexpr-begin-actions");
VOB_PRIVATE(Function, sexpr_last_exp_p, "sexpr-last-exp?");
VOB_PRIVATE(Function, sexpr_first_exp, "sexpr-first-exp");
VOB_PRIVATE(Function, sexpr_rest_exps, "sexpr-rest-exps");
VOB_EXPORT(Function, sexpr_make_begin, "sexpr-make-begin");
// Takes a list of forms, not a single form. The bodies of `let` and `loc` are cut off as list
// tails and pass through here to become one form.
VOB_EXPORT(Function, sexpr_sequence_to_begin, "sexpr-sequence->begin");
VOB_EXPORT(Function, sexpr_operator, "sexpr-operator");
VOB_EXPORT(Function, sexpr_operands, "sexpr-operands");
VOB_PRIVATE(Function, sexpr_no_operands_p, "sexpr-no-operands?");
VOB_PRIVATE(Function, sexpr_first_operand, "sexpr-first-operand");
VOB_PRIVATE(Function, sexpr_rest_operands, "sexpr-rest-operands");
VOB_EXPORT(Function, sexpr_make_application, "sexpr-make-application");

// Signatures and typed variables.
VOB_PRIVATE(Function, as_signature, "as-signature");
VOB_EXPORT(Function, sexpr_signature_parameters, "sexpr-signature-parameters");
// A `rep` asks this of its binding list and puts the answer last in the signature of the loop's
// function.
VOB_EXPORT(Function, sexpr_signature_value, "sexpr-signature-value");
VOB_PRIVATE(Function, sexpr_value_type, "sexpr-value-type");
VOB_EXPORT(Function, sexpr_variable_name, "sexpr-variable-name");
VOB_EXPORT(Function, sexpr_variable_type, "sexpr-variable-type");

// Definitions and functions.
VOB_EXPORT(Function, sexpr_definition_variable, "sexpr-definition-variable");
VOB_EXPORT(Function, sexpr_definition_value, "sexpr-definition-value");
VOB_EXPORT(Function, sexpr_syntax_definition_variable, "sexpr-syntax-definition-variable");
VOB_EXPORT(Function, sexpr_syntax_definition_value, "sexpr-syntax-definition-value");
VOB_EXPORT(Function, sexpr_function_definition_variable, "sexpr-function-definition-variable");
VOB_EXPORT(Function, sexpr_function_definition_adjectives, "sexpr-function-definition-adjectives");
VOB_EXPORT(Function, sexpr_function_definition_value, "sexpr-function-definition-value");
VOB_EXPORT(Function, sexpr_forward_primitive_p, "sexpr-forward-primitive?");
VOB_EXPORT(Function, sexpr_function_signature, "sexpr-function-signature");
VOB_PRIVATE(Function, sexpr_function_parameters, "sexpr-function-parameters");
VOB_PRIVATE(Function, sexpr_function_value, "sexpr-function-value");
VOB_EXPORT(Function, sexpr_function_body, "sexpr-function-body");
VOB_EXPORT(Function, sexpr_method_signature, "sexpr-method-signature");
VOB_PRIVATE(Function, sexpr_method_parameters, "sexpr-method-parameters");
VOB_PRIVATE(Function, sexpr_method_value, "sexpr-method-value");
VOB_EXPORT(Function, sexpr_method_body, "sexpr-method-body");
VOB_EXPORT(Function, sexpr_make_anonymous_method, "sexpr-make-anonymous-method");
VOB_EXPORT(Function, sexpr_make_method, "sexpr-make-method");

// Prop definitions.
VOB_EXPORT(Function, sexpr_prop_name, "sexpr-prop-name");
VOB_EXPORT(Function, sexpr_prop_owner, "sexpr-prop-owner");
VOB_EXPORT(Function, sexpr_prop_init_var, "sexpr-prop-init-var");
VOB_EXPORT(Function, sexpr_prop_type, "sexpr-prop-type");
VOB_EXPORT(Function, sexpr_prop_init_p, "sexpr-prop-init?");
VOB_EXPORT(Function, sexpr_prop_init, "sexpr-prop-init");
VOB_EXPORT(Function, sexpr_fab_setter_name, "sexpr-fab-setter-name");
VOB_EXPORT(Function, sexpr_fab_getter, "sexpr-fab-getter");
VOB_EXPORT(Function, sexpr_fab_setter, "sexpr-fab-setter");

// `let`, `loc` and `rep`.
VOB_PRIVATE(Function, sexpr_let_bound_variables, "sexpr-let-bound-variables");
// Matches the bound variables by position, since both lists are read from the same bindings in the
// same order.
VOB_PRIVATE(Function, sexpr_let_values, "sexpr-let-values");
VOB_PRIVATE(Function, sexpr_let_body, "sexpr-let-body");
// Answers a tuple of two lists of equal length. A `tup` pattern lengthens both alike: one with
// three elements takes four places, the first for the whole value.
VOB_PRIVATE(Function, sexpr_let_names_plus_values, "sexpr-let-names+values");
// The first binding ends up outermost, so a later value can use an earlier name: `(let ((a 1) (b
// a)) b)` becomes `((tag (a) ((tag (b) b) a)) 1)`.
VOB_EXPORT(Function, sexpr_let_to_combination, "sexpr-let->combination");
// Names, signatures and bodies are three lists in the order of the locals, so the same position in
// each belongs to the same function.
VOB_EXPORT(Function, sexpr_loc_bound_names, "sexpr-loc-bound-names");
VOB_EXPORT(Function, sexpr_loc_bound_signatures, "sexpr-loc-bound-signatures");
// Each item is itself a list of forms, not yet joined into one.
VOB_EXPORT(Function, sexpr_loc_bound_bodies, "sexpr-loc-bound-bodies");
VOB_EXPORT(Function, sexpr_loc_raw_body, "sexpr-loc-raw-body");
// The raw body joined into one form by `sexpr_sequence_to_begin`; use the raw one where the
// separate forms matter.
VOB_PRIVATE(Function, sexpr_loc_body, "sexpr-loc-body");
// The loop has the shape `(rep name (binding ...) form ...)`, and its name has to be a symbol.
VOB_PRIVATE(Function, sexpr_iterate_name, "sexpr-iterate-name");
// Builds a new signature rather than reading one: the variable of each binding, the values tag,
// then the result type.
VOB_PRIVATE(Function, sexpr_iterate_signature, "sexpr-iterate-signature");
// The arguments of the first call, in the order of the signature's parameters.
VOB_PRIVATE(Function, sexpr_iterate_inits, "sexpr-iterate-inits");
VOB_PRIVATE(Function, sexpr_iterate_body, "sexpr-iterate-body");
// Going round the loop becomes a call of a local function: `(rep next ((i 0) (n 9)) (next n i))`
// defines `next` with parameters `i` and `n` and the body `(next n i)`, and starts it with `(next
// 0 9)`.
VOB_EXPORT(Function, sexpr_iterate_to_loc, "sexpr-iterate->loc");

// `try`.
VOB_EXPORT(Function, sexpr_monitor_expand, "sexpr-monitor-expand");
VOB_PRIVATE(Function, sexpr_monitor_type, "sexpr-monitor-type");
VOB_PRIVATE(Function, sexpr_monitor_info, "sexpr-monitor-info");
VOB_PRIVATE(Function, sexpr_monitor_test, "sexpr-monitor-test");
VOB_PRIVATE(Function, sexpr_monitor_body, "sexpr-monitor-body");
VOB_PRIVATE(Function, find_option, "find-option");

// Backquote. The tokens stand for the list operators until the expansion is complete.
VOB_PRIVATE(Value, the_bq_list, "*bq-list*");
// Heads the code for a list template, with one list for each element and one for the end: `(a ,b)`
// gives `(bq-append (bq-list (bq-quote a)) (bq-list b) (bq-quote ()))`.
VOB_PRIVATE(Value, the_bq_append, "*bq-append*");
VOB_PRIVATE(Value, the_bq_nconc, "*bq-nconc*");
// Has two translations. A form of exactly three items, the token included, becomes a call of
// `pair` on the other two; otherwise the token turns into the symbol `list*`.
VOB_PRIVATE(Value, the_bq_list_star, "*bq-list**");
// Wraps each atom of a template, numbers included, as well as the end of a list that has no dotted
// comma.
VOB_PRIVATE(Value, the_bq_quote, "*bq-quote*");
// Marks the value of `,@y`. This token is dropped rather than translated: `(bq-clobberable y)`
// becomes `y`, which then stands directly among the arguments of `cat`.
VOB_PRIVATE(Value, the_bq_clobberable, "*bq-clobberable*");
// Needs `eval` to be filled. The value it answers is code, and the template's own commas have not
// run yet: for `(a ,b)` it is a call of `cat` in which `b` is still an expression.
VOB_EXPORT(Function, sexpr_expand_backquote, "sexpr-expand-backquote");
// `bq_process` writes token code and `bq_remove_tokens` then translates it. A nested backquote
// comes through here as well, so its tokens are gone before the outer level reads the result as a
// template.
VOB_PRIVATE(Function, sexpr_build_backquote_expander, "sexpr-build-backquote-expander");
// Answers code whose value is what the template stands for, whereas `bracket` answers code for a
// list to be joined with others.
VOB_PRIVATE(Function, bq_process, "bq-process");
// Wraps an element so that it can be an argument of the concatenation: `a` gives `(bq-list
// (bq-quote a))` and `,@y` gives `(bq-clobberable y)`.
VOB_PRIVATE(Function, bracket, "bracket");
// Maps one level only; depth comes from a function that calls this again. If only `a` changes in
// `(a b c)`, one new pair is made and `(b c)` is shared with the input.
VOB_PRIVATE(Function, map_tree, "map-tree");
// Reaches nested lists by passing itself to `map_tree`. The forms with a special translation must
// be tested before that general step, which would keep their shape.
VOB_PRIVATE(Function, bq_remove_tokens, "bq-remove-tokens");
VOB_PRIVATE(Function, nreconc, "nreconc");

// Pattern tests and pattern macros.
VOB_EXPORT(Function, sexpr_syntax_if_value, "sexpr-syntax-if-value");
VOB_EXPORT(Function, sexpr_syntax_if_pattern, "sexpr-syntax-if-pattern");
VOB_EXPORT(Function, sexpr_syntax_if_then, "sexpr-syntax-if-then");
VOB_EXPORT(Function, sexpr_syntax_if_else, "sexpr-syntax-if-else");
VOB_PRIVATE(Function, sexpr_make_syntax_if, "sexpr-make-syntax-if");
VOB_PRIVATE(Function, sexpr_pattern_variable_p, "sexpr-pattern-variable?");
VOB_PRIVATE(Function, sexpr_pattern_variable_name, "sexpr-pattern-variable-name");
VOB_EXPORT(Function, sexpr_bind_pattern_variables, "sexpr-bind-pattern-variables");
VOB_EXPORT(Function, sexpr_make_macro_function, "sexpr-make-macro-function");

// Unique names.
VOB_PRIVATE(Value, Name, "<name>");
VOB_PRIVATE(Value, the_unique_name_counter, "*unique-name-counter*");
VOB_PRIVATE(Function, sexpr_new_unique_name_counter_bang, "sexpr-new-unique-name-counter!");
// Each `tup` pattern in a `let` asks for its own temporary here, so two patterns in one `let` do
// not hide each other's values.
VOB_PRIVATE(Function, sexpr_unique_name, "sexpr-unique-name");

}  // namespace vob
