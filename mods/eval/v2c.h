// The compiler's back end. It writes a flat program as one C file, then either builds and loads
// that file (a typed form or a loaded file) or leaves it in the build directory of an application.
//
// Every node class has a method of `to-c`. In statement mode a computed node becomes C statements
// that leave its value in a register, a C local named T0, T1 ...; in expression mode, which only
// inline C enters, it becomes one C expression.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/v2c", uses("vob", "vob/boot", "vob/system", "eval/ast", "eval/top",
                            "eval/optimize", "eval/ast-linearize"));

// The marks and tables of C names.
VOB_PRIVATE(Value, k_module_separator, "$module-separator");
VOB_PRIVATE(Value, k_module_marker, "$module-marker");
VOB_PRIVATE(Value, k_local_suffix, "$local-suffix");
VOB_PRIVATE(Value, k_local_marker, "$local-marker");
VOB_PRIVATE(Value, k_hygiene_marker, "$hygiene-marker");
VOB_PRIVATE(Value, k_hygiene_char, "$hygiene-char");
VOB_PRIVATE(Value, k_escape_separator, "$escape-separator");
VOB_PRIVATE(Value, k_escape_marker, "$escape-marker");
VOB_PRIVATE(Value, k_iep_suffix, "$iep-suffix");
VOB_PRIVATE(Value, k_iep_marker, "$iep-marker");
VOB_PRIVATE(Value, k_method_mangled_marker_string, "$method-mangled-marker-string");
VOB_PRIVATE(Value, k_method_mangled_marker, "$method-mangled-marker");
VOB_PRIVATE(Value, k_min_character_code, "$min-character-code");
VOB_PRIVATE(Value, k_max_character_code, "$max-character-code");
VOB_PRIVATE(Value, k_number_characters, "$number-characters");
VOB_PRIVATE(Value, k_mangles_data, "$mangles-data");
VOB_PRIVATE(Value, k_name_mangler_table, "$name-mangler-table");
VOB_PRIVATE(Value, k_c_escapes, "$c-escapes");
VOB_PRIVATE(Value, the_mangle_buffer, "*mangle-buffer*");

// C names and string literals.
VOB_PRIVATE(Function, mangler_reset, "mangler-reset");
VOB_PRIVATE(Function, buf_cat2_bang, "buf-cat2!");
VOB_PRIVATE(Function, mangle_name_into, "mangle-name-into");
VOB_PRIVATE(Function, char_buffer_as_string, "char-buffer-as-string");
VOB_PRIVATE(Function, mangle_integer, "mangle-integer");
VOB_PRIVATE(Function, mangle_raw_name, "mangle-raw-name");
VOB_PRIVATE(Function, mangle_local_name, "mangle-local-name");
VOB_PRIVATE(Function, mangle_local_marked_name, "mangle-local-marked-name");
VOB_PRIVATE(Function, mangle_quotation_name, "mangle-quotation-name");
VOB_PRIVATE(Function, mangle_module_into, "mangle-module-into");
VOB_PRIVATE(Function, mangle_global_name, "mangle-global-name");
VOB_PRIVATE(Function, mangle_boot_name, "mangle-boot-name");
VOB_PRIVATE(Function, mangle_binding, "mangle-binding");
VOB_PRIVATE(Function, binding_to_c, "binding->c");
VOB_PRIVATE(Function, mangle_string_literal, "mangle-string-literal");

// Quotations: the C that rebuilds a literal.
VOB_PRIVATE(Value, the_lits, "*lits*");
VOB_PRIVATE(Value, the_lits_at, "*lits-at*");
VOB_PRIVATE(Function, generate_quotation, "generate-quotation");
VOB_PRIVATE(Function, ref_lit, "ref-lit");
VOB_PRIVATE(Function, false_name, "false-name");
VOB_PRIVATE(Function, float_to_c_string, "float-to-c-string");
VOB_PRIVATE(Function, generate_quotation_forwards, "generate-quotation-forwards");
VOB_PRIVATE(Function, generate_quotations, "generate-quotations");
VOB_PRIVATE(Function, out_list_builder, "out-list-builder");

// Writing nodes.
VOB_PRIVATE(Dynamic, the_gen_statements_p, "*gen-statements?*");
VOB_PRIVATE(Dynamic, the_loop_arg_counter, "*loop-arg-counter*");
VOB_PRIVATE(Dynamic, the_definitions, "*definitions*");
VOB_PRIVATE(Dynamic, the_direct_entries, "*direct-entries*");
// The bindings of the exits in place that the code being written takes without exit functions.
VOB_PRIVATE(Dynamic, the_direct_exits, "*direct-exits*");
// The bindings of the file's exits that only calls of them with one value see, in the function
// around them or in the closures that it makes: a table, in which each takes a token for its
// exit function.
VOB_PRIVATE(Dynamic, the_called_exits, "*called-exits*");
// The loop being written twice, to run apart from the guards of the bindings of
// `the_held_bindings` while they hold, or #f; the calls of its body that the first copy makes
// apart from those guards; whether the copy being written is the first; and the number of the
// next place in its body where the first copy may go on in the second.
VOB_PRIVATE(Dynamic, the_held_loop, "*held-loop*");
VOB_PRIVATE(Dynamic, the_held_bindings, "*held-bindings*");
VOB_PRIVATE(Dynamic, the_held_quick_calls, "*held-quick-calls*");
VOB_PRIVATE(Dynamic, the_fast_copy_p, "*fast-copy?*");
VOB_PRIVATE(Dynamic, the_held_places, "*held-places*");
// The loops being written that give the stack back at each round, since their bodies make local
// functions on it.
VOB_PRIVATE(Dynamic, the_stack_loops, "*stack-loops*");
// The closure being computed for a walk that makes it on the stack, or #f.
VOB_PRIVATE(Dynamic, the_closure_for_walk, "*closure-for-walk*");
// The application of `lst` being computed for a `let` that keeps its list on the stack, or #f.
VOB_PRIVATE(Dynamic, the_list_for_let, "*list-for-let*");
VOB_PRIVATE(Value, the_registers_per_line, "*registers-per-line*");
VOB_PRIVATE(Value, k_number_call_templates, "$number-call-templates");
VOB_PRIVATE(Function, v2c_to_c, "to-c");
VOB_PRIVATE(Function, to_pc, "to-pc");
VOB_PRIVATE(Function, gen_ref, "gen-ref");
VOB_PRIVATE(Function, gen_ref_star, "gen-ref*");
VOB_PRIVATE(Function, gen_result, "gen-result");
VOB_PRIVATE(Function, gen_depth, "gen-depth");
VOB_PRIVATE(Function, reference_to_c, "reference->c");
VOB_PRIVATE(Function, bb_p, "bb?");
VOB_PRIVATE(Function, funshell_to_c, "funshell-to-c");
VOB_PRIVATE(Function, funinit_to_c, "funinit-to-c");
VOB_PRIVATE(Function, gen_fab_list, "gen-fab-list");
VOB_PRIVATE(Function, generate_function_specs, "generate-function-specs");
VOB_PRIVATE_MACRO("maybe-between-parentheses", "between-parentheses",
                  "between-parentheses-comma-separated", "with-statement", "may-comma",
                  "with-statement-may-comma", "with-expression", "with-used-expression",
                  "for-commas");

// Writing functions.
VOB_PRIVATE(Function, generate_function_forwards, "generate-function-forwards");
VOB_PRIVATE(Function, generate_function_forward, "generate-function-forward");
VOB_PRIVATE(Function, generate_function_binding, "generate-function-binding");
VOB_PRIVATE(Function, generate_function_body_reference, "generate-function-body-reference");
VOB_PRIVATE(Function, generate_function_bodies, "generate-function-bodies");
VOB_PRIVATE(Function, generate_function_code, "generate-function-code");
VOB_PRIVATE(Function, generate_return, "generate-return");
VOB_PRIVATE(Function, generate_local_temporaries, "generate-local-temporaries");
VOB_PRIVATE(Function, generate_registers, "generate-registers");
VOB_PRIVATE(Function, dispatcher_p, "dispatcher?");
VOB_PRIVATE(Function, generate_functions, "generate-functions");
VOB_PRIVATE(Function, generate_closure_structure, "generate-closure-structure");

// The sections of a file.
VOB_PRIVATE(Function, generate_c_module, "generate-c-module");
VOB_PRIVATE(Function, generate_header, "generate-header");
VOB_PRIVATE(Function, generate_trailer, "generate-trailer");
VOB_PRIVATE(Function, generate_global_environment, "generate-global-environment");
VOB_PRIVATE(Function, generate_global_binding, "generate-global-binding");
VOB_PRIVATE(Function, generate_c_forms, "generate-c-forms");
VOB_PRIVATE(Function, include_filename, "include-filename");
VOB_PRIVATE(Function, pp, "pp");

// Module records and entries.
VOB_PRIVATE(Function, generate_module_info, "generate-module-info");
VOB_PRIVATE(Function, declare_imported_module_infos, "declare-imported-module-infos");
VOB_PRIVATE(Function, generate_module_init, "generate-module-init");
VOB_PRIVATE(Function, generate_main, "generate-main");
VOB_PRIVATE(Function, module_info_name, "module-info-name");
VOB_PRIVATE(Function, module_init_name, "module-init-name");
VOB_PRIVATE(Function, module_init_decl, "module-init-decl");

// Compiling and loading a form.
VOB_PRIVATE(Dynamic, the_tmp_file_counter, "*tmp-file-counter*");
VOB_EXPORT(Function, v2c_exp, "v2c-exp");
VOB_EXPORT(Function, v2c_ast, "v2c-ast");
VOB_EXPORT(Function, compile_load, "compile-load");
VOB_EXPORT(Function, compute_ast, "compute-ast");
VOB_EXPORT(Function, compute_program, "compute-program");

// Application builds.
VOB_EXPORT(Class, V2cModuleLoader, "<v2c-module-loader>");
VOB_EXPORT(Accessor, module_loader_appname, "module-loader-appname");
VOB_EXPORT(Accessor, module_loader_app_modname, "module-loader-app-modname");
VOB_EXPORT(Class, V2cModule, "<v2c-module>");
VOB_EXPORT(Accessor, module_src_file, "module-src-file");
VOB_EXPORT(Function, module_src_file_setter, "module-src-file-setter");
VOB_EXPORT(Accessor, module_mtime, "module-mtime");
VOB_EXPORT(Function, module_mtime_setter, "module-mtime-setter");
// The exact time of the source, as a text.
VOB_PRIVATE(Accessor, module_src_stamp, "module-src-stamp");
VOB_PRIVATE(Function, module_src_stamp_setter, "module-src-stamp-setter");
VOB_EXPORT(Value, the_v2c_app, "*v2c-app*");
VOB_EXPORT(Function, v2c_def_app, "v2c-def-app");
VOB_EXPORT(Function, v2c_build_app, "v2c-build-app");
VOB_EXPORT(Function, v2c_top, "v2c-top");
VOB_EXPORT(Function, v2c_vob, "v2c-vob");
VOB_EXPORT(Function, v2c_clean, "v2c-clean");
VOB_EXPORT(Function, v2c_test, "v2c-test");
VOB_PRIVATE(Function, module_up_to_date_p, "module-up-to-date?");
VOB_PRIVATE(Function, purge_outdated_modules, "purge-outdated-modules");
VOB_PRIVATE(Function, generate_c_application, "generate-c-application");
VOB_PRIVATE(Function, generate_makefile, "generate-makefile");
VOB_PRIVATE_MACRO("for-mods");

}  // namespace vob
