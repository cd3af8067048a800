// The interpreter. `ast-eval` gives every program node its value in a chain of frames; it is an
// ordinary generic, which programs call and extend. So that a call of an interpreted function does
// not pay for a dispatch and several prop reads per node, trees are first translated into compact
// native steps, which defer to the generic wherever a program has had its say (ast-eval/step.h).
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/ast-eval",
           uses("vob", "vob/boot", "vob/fun", "vob/conditions", "eval/syntax", "eval/ast"));

// Frames of local variables.
VOB_PRIVATE(Class, LocEnv, "<loc-env>");
VOB_PRIVATE(Accessor, env_parent, "env-parent");
VOB_PRIVATE(Accessor, env_function, "env-function");
VOB_PRIVATE(Accessor, env_names, "env-names");
VOB_PRIVATE(Accessor, env_values, "env-values");
VOB_PRIVATE(Value, k_nul_loc_env, "$nul-loc-env");
VOB_PRIVATE(Function, env_frame_bang, "env-frame!");
VOB_PRIVATE(Function, env_local_value, "env-local-value");
VOB_PRIVATE(Function, env_local_value_setter, "env-local-value-setter");
VOB_PRIVATE(Function, env_local_reference_value, "env-local-reference-value");
VOB_PRIVATE(Function, env_local_reference_value_setter, "env-local-reference-value-setter");
VOB_PRIVATE(Function, env_binding_value, "env-binding-value");
VOB_PRIVATE(Function, env_binding_value_setter, "env-binding-value-setter");

// The values of module bindings.
VOB_PRIVATE(Function, env_global_binding_value, "env-global-binding-value");
VOB_PRIVATE(Function, env_global_binding_value_setter, "env-global-binding-value-setter");
VOB_PRIVATE(Function, env_global_binding_bound_p, "env-global-binding-bound?");
VOB_PRIVATE(Function, env_global_binding_value_or, "env-global-binding-value-or");
VOB_PRIVATE(Function, env_runtime_value, "env-runtime-value");
VOB_PRIVATE(Function, env_runtime_value_setter, "env-runtime-value-setter");
VOB_PRIVATE(Function, env_dynamic_value, "env-dynamic-value");
VOB_PRIVATE(Function, env_dynamic_value_setter, "env-dynamic-value-setter");
VOB_PRIVATE(Function, env_define_binding_bang, "env-define-binding!");
VOB_EXPORT(Function, binding_value_or, "binding-value-or");

// How code that is compiled and loaded on the fly reaches those values.
VOB_EXPORT_PRIMITIVE("%binding-value", "%binding-value-setter", "%binding-value-or",
                     "%binding-value-of", "%binding-value-of-setter", "%binding-value-or-of");
VOB_PRIVATE_PRIMITIVE("%dlvar", "%dlvar-nam", "%dlvar-mod", "%dlvar-binding", "%dlvar-setter",
                      "%lookup-binding", "%define-binding", "%ensure-binding");

// Evaluation.
VOB_REEXPORT("ast-evaluate", "init-environment-for-eval");
VOB_PRIVATE(Function, ast_eval, "ast-eval");
VOB_PRIVATE(Function, ast_eval_bound_p, "ast-eval-bound?");

// Interpreted functions.
VOB_PRIVATE(Function, export_vob_method, "export-vob-method");
VOB_PRIVATE(Function, arrange_arguments, "arrange-arguments");
VOB_PRIVATE(Function, ast_eval_specs, "ast-eval-specs");
VOB_PRIVATE(Function, as_fun_name, "as-fun-name");
VOB_PRIVATE_MACRO("ifun");

// What `ast-evaluate` answers, without a frame of its own while it is as built.
Value evaluate_tree(Value tree);

namespace interpreter {
// Looks whether a program has changed the interpreter's generics. Call it after assigning a
// variable of the system.
void notice_changes();
}  // namespace interpreter

}  // namespace vob
