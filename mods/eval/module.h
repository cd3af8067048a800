// How the evaluator and the compiler know every name of a program. A binding records a name and
// the holder of its value; a static environment maps names to bindings; a module owns a global
// environment and a table of exports; a loader finds modules and keeps them by name; a transaction
// remembers what a form or a file defined, so that a failure can undo it.
#pragma once

#include "define/module.h"

namespace vob {

// Many accessors are exported while their setters are private. Modules that use this one can then
// read such a property, but change it through exported functions such as set_module_environments.
VOB_MODULE("eval/module", uses("vob", "vob/boot", "vob/system", "eval/dependency"));

// Bindings.
VOB_EXPORT(Value, BindingName, "<binding-name>");
VOB_EXPORT(Class, Binding, "<binding>");
VOB_EXPORT(Accessor, binding_name, "binding-name");
// Setters take the new value first and the object second, as in `binding_handler_setter(handler,
// binding)`. Both have the C++ type Value at such calls, so the C++ compiler does not notice when
// they are swapped.
VOB_PRIVATE(Function, binding_name_setter, "binding-name-setter");
VOB_EXPORT(Accessor, binding_mangled_name, "binding-mangled-name");
VOB_EXPORT(Function, binding_mangled_name_setter, "binding-mangled-name-setter");
VOB_EXPORT(Accessor, binding_type, "binding-type");
VOB_EXPORT(Function, binding_type_setter, "binding-type-setter");
VOB_EXPORT(Accessor, binding_inferred_type, "binding-inferred-type");
VOB_EXPORT(Function, binding_inferred_type_setter, "binding-inferred-type-setter");
VOB_EXPORT(Class, GlobalBox, "<global-box>");
VOB_EXPORT(Accessor, global_box_value, "global-box-value");
VOB_EXPORT(Function, global_box_value_setter, "global-box-value-setter");
// The special forms make theirs directly with `new_`, giving the kind, name, module, handler and
// free flag, so a change to these properties also concerns define_special and the
// `define-magic-binding` macro.
VOB_EXPORT(Class, ModuleBinding, "<module-binding>");
// Kinds are symbols, such as `magic` for a special form and `predefined` for a primitive that has
// only been declared forward. The kind decides which of the second names of binding-info may be
// used, so look at it before reading one of them.
VOB_EXPORT(Accessor, binding_kind, "binding-kind");
VOB_EXPORT(Function, binding_kind_setter, "binding-kind-setter");
// This is False in the bindings that define_special makes, so code that goes from a binding to its
// module has to allow for there being none.
VOB_EXPORT(Accessor, binding_module, "binding-module");
VOB_PRIVATE(Function, binding_module_setter, "binding-module-setter");
VOB_EXPORT(Accessor, binding_free_p, "binding-free?");
VOB_EXPORT(Function, binding_free_p_setter, "binding-free?-setter");
// One property serves several purposes. Storing a handler replaces whatever was here as a box or a
// locative, and a reader that uses the wrong second name gets a value of another sort.
VOB_EXPORT(Accessor, binding_info, "binding-info");
VOB_EXPORT(Function, binding_info_setter, "binding-info-setter");
VOB_EXPORT(Accessor, binding_prop, "binding-prop");
VOB_EXPORT(Function, binding_prop_setter, "binding-prop-setter");
// The name is compared, not just looked up: make_module_to_compile gives the special forms to the
// module that bears it, and other modules take their first bindings from that module.
VOB_EXPORT(Value, k_vob_boot_module_name, "$vob-boot-module-name");
VOB_EXPORT(Function, binding_module_name, "binding-module-name");
VOB_EXPORT(Function, binding_native_to_p, "binding-native-to?");

// Second names of binding-info, each for the kinds of binding that it fits.
VOB_EXPORT(Accessor, binding_global_box, "binding-global-box");
VOB_EXPORT(Function, binding_global_box_setter, "binding-global-box-setter");
VOB_EXPORT(Accessor, binding_locative, "binding-locative");
VOB_EXPORT(Function, binding_locative_setter, "binding-locative-setter");
// For a special form this is a function of the form, the static environment and a flag for tail
// position, and it answers the converted program. install_magic_bindings copies it from the
// registered model into the binding that it defines.
VOB_EXPORT(Accessor, binding_handler, "binding-handler");
VOB_EXPORT(Function, binding_handler_setter, "binding-handler-setter");

// Static environments. A chain is some local ones, a global one and the nul environment.
VOB_EXPORT(Class, StaticEnvironment, "<static-environment>");
VOB_EXPORT(Accessor, environment_next, "environment-next");
VOB_PRIVATE(Function, environment_next_setter, "environment-next-setter");
VOB_EXPORT(Accessor, environment_bindings, "environment-bindings");
VOB_PRIVATE(Function, environment_bindings_setter, "environment-bindings-setter");
// The functions that fill a new module's environment ask for this class and not for
// StaticEnvironment, since they put names at the level of the module and not in a local scope.
VOB_EXPORT(Class, StaticGlobalEnvironment, "<static-global-environment>");
// Leads from an environment back to its module. objectify_with_subtransaction uses it to find the
// module in which the subtransaction is opened, so its callers hand over an environment and no
// module.
VOB_EXPORT(Accessor, environment_module, "environment-module");
VOB_PRIVATE(Function, environment_module_setter, "environment-module-setter");
VOB_EXPORT(Accessor, environment_module_loader, "environment-module-loader");
VOB_PRIVATE(Function, environment_module_loader_setter, "environment-module-loader-setter");
VOB_EXPORT(Accessor, environment_uses_modules, "environment-uses-modules");
VOB_PRIVATE(Function, environment_uses_modules_setter, "environment-uses-modules-setter");
VOB_EXPORT(Accessor, environment_allows_foreign_names_p, "environment-allows-foreign-names?");
VOB_PRIVATE(Function, environment_allows_foreign_names_p_setter,
            "environment-allows-foreign-names?-setter");
VOB_EXPORT(Class, StaticLocalEnvironment, "<static-local-environment>");
VOB_EXPORT(Class, StaticNulEnvironment, "<static-nul-environment>");
// The end of a chain is an environment too and not False, so code that follows environment-next
// can end by meeting this object.
VOB_PRIVATE(Value, k_nul_static_environment, "$nul-static-environment");
VOB_EXPORT(Function, fab_static_global_environment, "fab-static-global-environment");
// Takes the name first and the environment second, as in `find_binding(name, boot)`.
VOB_EXPORT(Function, find_binding, "find-binding");
VOB_EXPORT(Function, frame_bindings, "frame-bindings");
VOB_EXPORT(Function, find_static_global_environment, "find-static-global-environment");
VOB_EXPORT(Function, find_environment_module, "find-environment-module");
VOB_EXPORT(Function, find_syntax_environment, "find-syntax-environment");
// Takes a binding that already exists, then the environment. A new module gets `seq` and `use`
// this way, from what find_binding answers for the boot environment, so both names have to be
// defined there.
VOB_EXPORT(Function, insert_global_bang, "insert-global!");
// The same for a list of bindings. The boot module that is being compiled gets the whole registry
// of special forms through one call.
VOB_EXPORT(Function, insert_globals_bang, "insert-globals!");
VOB_PRIVATE(Function, insert_and_mangle_global_bang, "insert-and-mangle-global!");
VOB_EXPORT(Function, import_global_bang, "import-global!");
VOB_EXPORT(Function, import_and_mangle_global_bang, "import-and-mangle-global!");
VOB_EXPORT(Function, do_static_global_bindings, "do-static-global-bindings");
VOB_EXPORT(Function, do_named_static_global_bindings, "do-named-static-global-bindings");

// Transactions.
VOB_PRIVATE(Class, Transaction, "<transaction>");
VOB_PRIVATE(Accessor, transaction_implemented_bindings, "transaction-implemented-bindings");
VOB_PRIVATE(Accessor, transaction_dependents, "transaction-dependents");
// Being a dynamic variable, it can be reached from code that is handed no transaction:
// objectify_whole, for one, gets only the form, the environment and the tail flag.
VOB_EXPORT(Dynamic, the_current_subtransaction, "*current-subtransaction*");
VOB_EXPORT(Function, transaction_register_implemented_binding,
           "transaction-register-implemented-binding");
VOB_EXPORT(Function, transaction_register_dependent, "transaction-register-dependent");
VOB_PRIVATE(Function, transaction_nul_p, "transaction-nul?");
VOB_PRIVATE(Function, merge_transactions_bang, "merge-transactions!");
VOB_EXPORT(Function, roll_back_transaction, "roll-back-transaction");
// Takes the module and a function without arguments that does the work. What is computed before
// the call, for instance while its arguments are prepared, is not part of the subtransaction.
VOB_EXPORT(Function, call_with_subtransaction, "call-with-subtransaction");
VOB_EXPORT_MACRO("with-subtransaction");

// Modules.
VOB_EXPORT(Class, Module, "<module>");
// The name is given when the module is made, and no setter is declared for it. Loaders keep
// modules by name, so a name that changed later would no longer agree with the key.
VOB_EXPORT(Accessor, module_name, "module-name");
VOB_EXPORT(Accessor, module_mangled_name, "module-mangled-name");
VOB_EXPORT(Function, module_mangled_name_setter, "module-mangled-name-setter");
VOB_EXPORT(Accessor, module_mangled_string_name, "module-mangled-string-name");
VOB_EXPORT(Function, module_mangled_string_name_setter, "module-mangled-string-name-setter");
// In a module that is being compiled the two environments have different origins. This one is made
// for the module and its loader and starts with few names, while the syntax environment is a
// subset of the running `vob` module.
VOB_EXPORT(Accessor, module_target_environment, "module-target-environment");
VOB_PRIVATE(Function, module_target_environment_setter, "module-target-environment-setter");
VOB_EXPORT(Accessor, module_syntax_environment, "module-syntax-environment");
VOB_PRIVATE(Function, module_syntax_environment_setter, "module-syntax-environment-setter");
// The table itself is private; other modules ask module-exports for it.
VOB_PRIVATE(Accessor, sys_module_exports, "%module-exports");
VOB_EXPORT(Accessor, module_data_processed_p, "module-data-processed?");
VOB_EXPORT(Function, module_data_processed_p_setter, "module-data-processed?-setter");
VOB_EXPORT(Accessor, module_runtime_data, "module-runtime-data");
VOB_EXPORT(Function, module_runtime_data_setter, "module-runtime-data-setter");
VOB_EXPORT(Accessor, module_transaction, "module-transaction");
VOB_PRIVATE(Function, module_transaction_setter, "module-transaction-setter");
VOB_EXPORT(Accessor, module_referenced_bindings, "module-referenced-bindings");
VOB_EXPORT(Accessor, module_uses_c_files, "module-uses-c-files");
VOB_EXPORT(Accessor, module_c_forms, "module-c-forms");
VOB_EXPORT(Accessor, module_uses_c_includes, "module-uses-c-includes");
VOB_EXPORT(Accessor, module_uses_c_libraries, "module-uses-c-libraries");
// Needed as a separate step because module and environments refer to each other: the module is
// made first, the environments are made from it, and this call then stores them in the module,
// syntax environment before target environment.
VOB_EXPORT(Function, set_module_environments, "set-module-environments");
VOB_EXPORT(Function, module_exports, "module-exports");
VOB_EXPORT(Function, export_binding_bang, "export-binding!");
VOB_EXPORT(Class, NamespaceError, "<namespace-error>");
VOB_EXPORT(Function, namespace_error, "namespace-error");

// Loaders.
VOB_EXPORT(Class, ModuleLoader, "<module-loader>");
VOB_PRIVATE(Accessor, module_loader_modules, "module-loader-modules");
VOB_PRIVATE(Function, module_loader_modules_setter, "module-loader-modules-setter");
VOB_EXPORT(Accessor, module_loader_stack, "module-loader-stack");
VOB_PRIVATE(Function, module_loader_stack_setter, "module-loader-stack-setter");
// Answers the class from which the loader's modules are made. make_module_to_compile passes it to
// `new_`, so a kind of loader can have its own kind of module without a change there.
VOB_EXPORT(Function, module_loader_module_type, "module-loader-module-type");
VOB_EXPORT(Function, do_module_loader_modules, "do-module-loader-modules");
VOB_EXPORT(Function, register_module_bang, "register-module!");
// Takes the loader first and the name second. The converter reaches the boot module of a loader
// through it, both at start-up and for each regular module that it prepares.
VOB_EXPORT(Function, probe_module, "probe-module");
VOB_PRIVATE(Function, load_and_register_module, "load-and-register-module");
VOB_EXPORT(Function, load_module, "load-module");
VOB_EXPORT(Function, module_name_to_relpath, "module-name-to-relpath");

// The converter supplies the method of the first, the top level that of the second.
VOB_EXPORT(Function, install_initial_bindings, "install-initial-bindings");
VOB_EXPORT(Function, load_in, "load-in");

// The loader of the running system.
VOB_PRIVATE(Class, RuntimeModuleLoader, "<runtime-module-loader>");
// Private to this module; others get the loader by calling runtime-module-loader.
VOB_PRIVATE(Value, the_runtime_module_loader, "*runtime-module-loader*");
VOB_PRIVATE(Dynamic, the_now_rt_env, "*now-rt-env*");
VOB_EXPORT(Function, runtime_module_loader, "runtime-module-loader");
// Takes just a name, since the loader is understood to be that of the running system. The syntax
// environment of a module being compiled is drawn from `runtime_module("vob"_sym)`, even when the
// module itself belongs to another loader.
VOB_EXPORT(Function, runtime_module, "runtime-module");
VOB_EXPORT(Function, runtime_environment, "runtime-environment");
VOB_PRIVATE(Function, runtime_core_environment, "runtime-core-environment");
VOB_EXPORT(Function, unchecked_runtime_environment, "unchecked-runtime-environment");

// Making modules from the records of those that are compiled into the executable.
VOB_EXPORT(Function, reload_modules, "reload-modules");
VOB_PRIVATE(Function, reloader_do_create_module, "reloader-do-create-module");
VOB_PRIVATE(Function, reloader_do_use_module, "reloader-do-use-module");
VOB_PRIVATE(Function, reloader_do_runtime_binding, "reloader-do-runtime-binding");
VOB_PRIVATE(Function, reloader_do_dynamic_binding, "reloader-do-dynamic-binding");
VOB_PRIVATE(Function, reloader_do_other_binding, "reloader-do-other-binding");
VOB_EXPORT(Function, ensure_module_data, "ensure-module-data");
VOB_PRIVATE(Function, process_module_data, "process-module-data");
VOB_PRIVATE(Function, reloader_do_import, "reloader-do-import");
VOB_PRIVATE(Function, reloader_do_export, "reloader-do-export");

// Removing modules together with their users.
VOB_PRIVATE(Function, compute_transitive_users, "compute-transitive-users");
VOB_PRIVATE(Function, remove_module_internal_bang, "remove-module-internal!");
// Users are followed through all steps: if `a` uses `b` and `b` uses `c`, removing `c` concerns
// `b` and `a` as well, since a user that stayed would hold bindings of a module that is gone.
VOB_EXPORT(Function, remove_modules_by_name_bang, "remove-modules-by-name!");

// The bindings that a form refers to, and those that nothing defines.
VOB_EXPORT(Dynamic, the_dynamic_compilation_p, "*dynamic-compilation?*");
VOB_PRIVATE(Value, the_tracing_refs_p, "*tracing-refs?*");
VOB_EXPORT(Function, register_referenced_binding, "register-referenced-binding");
VOB_EXPORT(Function, zap_referenced_bindings_bang, "zap-referenced-bindings!");
VOB_EXPORT(Function, report_undefined_global_bindings, "report-undefined-global-bindings");

// Utilities over environments.
VOB_EXPORT(Function, fab_subset_environment, "fab-subset-environment");
VOB_EXPORT(Function, walk_bindings, "walk-bindings");
VOB_PRIVATE(Function, walk_bindings_star, "walk-bindings*");
VOB_EXPORT(Function, env_object_name, "env-object-name");

}  // namespace vob
