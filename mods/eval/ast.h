// The tree of program nodes, and the converter that makes it from forms.
//
// `objectify` resolves names through the chain of static environments, expands macros and hands
// special forms to their handlers until only nodes remain. Nodes are ordinary instances: programs
// add node classes, converter methods and special forms, and the walkers find a node's children
// through its props.
//
// Next methods. `(%next-methods)` and `(%fun-reg)` mean the enclosing method's, however many hidden
// or inner functions lie between. `objectify-with-subtransaction` settles this once for everybody:
// the body of a method that uses them becomes a `<low-let>` that binds them to hidden locals, and
// each use becomes a plain `<local-reference>`. So in a converted tree these two primitives are
// applied only as the arguments of that `<low-let>`, first thing on entry and before any other
// call, or else outside every function. The interpreter and the compiler need only answer them for
// the running function.
//
// Inline primitives. `binding-prop` holds a copy of the primitive that no pass ever sees. Each
// application gets a copy of that copy, with local bindings of its own, and the module bindings
// that it uses are registered as referenced.
#pragma once

#include "define/module.h"

namespace vob {

// Names the module and the modules that it uses. A declaration below gives the C++ name first and
// then the name in the language.
VOB_MODULE("eval/ast",
           uses("vob", "vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/system",
                "vob/cols/lst", "vob/io/read", "eval/syntax", "eval/dependency", "eval/module"));

VOB_REEXPORT_MODULE("eval/dependency");
VOB_REEXPORT_MODULE("eval/module");

// Conversion errors.
VOB_EXPORT(Class, AstError, "<ast-error>");
VOB_EXPORT(Class, SimpleAstError, "<simple-ast-error>");

// The roots of the node hierarchy.
VOB_EXPORT(Class, Program, "<program>");
// A prop comes as a pair, an accessor and a setter. The setter takes the new value first and the
// node second, as in `function_index_setter(index, method)`; swapping the two would hand the node
// over as the value.
VOB_EXPORT(Accessor, program_type, "program-type");
VOB_EXPORT(Function, program_type_setter, "program-type-setter");
VOB_EXPORT(Accessor, program_line, "program-line");
VOB_EXPORT(Function, program_line_setter, "program-line-setter");
// The node's position in `function-registers` of the function that computes it. The register pass
// takes the length of that list before it adds the node, so with two registers in use the next
// node gets 2. A node whose register is set keeps it.
VOB_EXPORT(Accessor, program_register, "program-register");
VOB_EXPORT(Function, program_register_setter, "program-register-setter");
// The register pass gives such a node a register when its value is used. It also counts as a
// computation among operands: a module variable that stands before it is copied first. The
// linearizer's own nodes, such as `TopLevelForm` and `ClosureCreation`, derive from this class.
VOB_EXPORT(Class, ComputedProgram, "<computed-program>");
// The register pass skips such a node, with all its children, unless it is called with
// `register-passive?` true.
VOB_EXPORT(Class, PassiveProgram, "<passive-program>");
VOB_EXPORT(Class, CompileTime, "<compile-time>");
VOB_EXPORT(Accessor, compile_time_program, "compile-time-program");
VOB_EXPORT(Function, compile_time_program_setter, "compile-time-program-setter");

// Local variables. The flags are filled in by the passes that discover them.
VOB_EXPORT(Class, LocalBinding, "<local-binding>");
VOB_EXPORT(Accessor, binding_value, "binding-value");
VOB_EXPORT(Function, binding_value_setter, "binding-value-setter");
VOB_EXPORT(Accessor, binding_mutable_p, "binding-mutable?");
VOB_EXPORT(Function, binding_mutable_p_setter, "binding-mutable?-setter");
// This flag and `binding-closed-over?` are copied when the linearizer renames a variable;
// `binding-value`, `binding-mutable?` and `binding-dotted?` are not. A pass that runs after the
// renaming cannot count on finding those three as they were.
VOB_EXPORT(Accessor, binding_dynamic_extent_p, "binding-dynamic-extent?");
VOB_EXPORT(Function, binding_dynamic_extent_p_setter, "binding-dynamic-extent?-setter");
VOB_EXPORT(Accessor, binding_dotted_p, "binding-dotted?");
VOB_EXPORT(Function, binding_dotted_p_setter, "binding-dotted?-setter");
VOB_EXPORT(Accessor, binding_closed_over_p, "binding-closed-over?");
VOB_EXPORT(Function, binding_closed_over_p_setter, "binding-closed-over?-setter");
// The linearizer defines this prop for `RenamedLocalBinding` and fills it from a running count.
// Two variables called x in one function thus get different numbers and can both be locals of one
// C function.
VOB_EXPORT(Accessor, binding_index, "binding-index");
VOB_EXPORT(Function, binding_index_setter, "binding-index-setter");

// Typed lists: lists whose pairs are nodes too, each family ended by its own marker.
VOB_EXPORT(Class, Programs, "<programs>");
VOB_EXPORT(Function, as_lst, "as-lst");
VOB_EXPORT(Class, FreeEnvironment, "<free-environment>");
VOB_EXPORT(Function, free_environment, "free-environment");
VOB_EXPORT(Value, k_free_environment_nul, "$free-environment-nul");
// The value of a sequence is that of its last element: the register pass treats the values of the
// earlier ones as unused. At top level the linearizer opens nested sequences, so that each element
// becomes a form of its own.
VOB_EXPORT(Class, Sequential, "<sequential>");
VOB_EXPORT(Function, sequential, "sequential");
VOB_EXPORT(Value, k_sequential_nul, "$sequential-nul");
VOB_EXPORT(Class, FabList, "<fab-list>");
// Takes the new head and then the rest, so a list is built from its end: `without_types` starts
// with `$fab-list-nul` and puts one element in front at a time.
VOB_EXPORT(Function, fab_list, "fab-list");
VOB_EXPORT(Value, k_fab_list_nul, "$fab-list-nul");
VOB_EXPORT(Class, Arguments, "<arguments>");
VOB_EXPORT(Function, arguments, "arguments");
// Stands for a call without arguments, as in the linearizer's calls of the main functions.
VOB_EXPORT(Value, k_arguments_nul, "$arguments-nul");
VOB_EXPORT(Class, InlineRefs, "<inline-refs>");
VOB_EXPORT(Function, inline_refs, "inline-refs");
VOB_EXPORT(Value, k_inline_refs_nul, "$inline-refs-nul");
VOB_EXPORT(Class, Functions, "<functions>");
VOB_EXPORT(Function, functions, "functions");
VOB_EXPORT(Value, k_functions_nul, "$functions-nul");
VOB_EXPORT_MACRO("def-programs");

// References. The class of the node tells the kind of the binding.
VOB_EXPORT(Class, Reference, "<reference>");
VOB_EXPORT(Class, RealReference, "<real-reference>");
// Passes compare bindings by identity, so two variables of the same name stay apart. Where a
// variable is renamed, the linearizer puts a new reference node in place of the old one and does
// not set this prop.
VOB_EXPORT(Accessor, reference_binding, "reference-binding");
VOB_EXPORT(Function, reference_binding_setter, "reference-binding-setter");
// The node that the renaming of temporaries looks at: its binding is sought among the renamings in
// force, innermost first, and the node stays when there is none.
VOB_EXPORT(Class, LocalReference, "<local-reference>");
VOB_EXPORT(Accessor, reference_called_function_p, "reference-called-function?");
VOB_EXPORT(Function, reference_called_function_p_setter, "reference-called-function?-setter");
VOB_EXPORT(Accessor, reference_frame_number, "reference-frame-number");
VOB_EXPORT(Function, reference_frame_number_setter, "reference-frame-number-setter");
VOB_EXPORT(Accessor, reference_frame_offset, "reference-frame-offset");
VOB_EXPORT(Function, reference_frame_offset_setter, "reference-frame-offset-setter");
// A module variable may change while other operands are computed. For a call f(x, g()) with x such
// a variable, the register pass gives x a register, so that its value is taken before g runs.
// Static references and those to bindings of kind `quotation` are exempt.
VOB_EXPORT(Class, ModuleBindingReference, "<module-binding-reference>");
// Extraction also puts this node where a constant was that needs building. The binding then has
// the kind `quotation`, a number for its name and the value as its info.
VOB_EXPORT(Class, GlobalReference, "<global-reference>");
VOB_EXPORT(Class, RuntimeReference, "<runtime-reference>");
VOB_EXPORT(Class, DynamicReference, "<dynamic-reference>");
VOB_EXPORT(Class, PredefinedReference, "<predefined-reference>");
// The register pass does not copy the variable of such a reference, even when a computation
// follows it among the operands.
VOB_EXPORT(Class, StaticModuleBindingReference, "<static-module-binding-reference>");
VOB_EXPORT(Class, MacroReference, "<macro-reference>");
VOB_EXPORT(Class, MagicReference, "<magic-reference>");
VOB_EXPORT(Class, BoundP, "<bound?>");
VOB_EXPORT(Accessor, bound_p_reference, "bound?-reference");
VOB_EXPORT(Function, bound_p_reference_setter, "bound?-reference-setter");
VOB_EXPORT(Accessor, bound_p_default, "bound?-default");
VOB_EXPORT(Function, bound_p_default_setter, "bound?-default-setter");

// Assignments and definitions.
VOB_EXPORT(Class, Assignment, "<assignment>");
// The node for the value. In a definition of a primitive it is the primitive itself; in a
// definition of a method it may be a call that has the method as its last argument. Extraction
// relies on both shapes.
VOB_EXPORT(Accessor, assignment_form, "assignment-form");
VOB_EXPORT(Function, assignment_form_setter, "assignment-form-setter");
VOB_EXPORT(Class, LocalAssignment, "<local-assignment>");
VOB_EXPORT(Accessor, assignment_reference, "assignment-reference");
VOB_EXPORT(Function, assignment_reference_setter, "assignment-reference-setter");
VOB_EXPORT(Class, GlobalAssignment, "<global-assignment>");
VOB_EXPORT(Accessor, assignment_binding, "assignment-binding");
VOB_EXPORT(Function, assignment_binding_setter, "assignment-binding-setter");
VOB_EXPORT(Class, RuntimeAssignment, "<runtime-assignment>");
VOB_EXPORT(Class, DynamicAssignment, "<dynamic-assignment>");
// Extraction looks through a definition to its value when it asks which function a top-level form
// makes first. Any other form is taken to be that function itself, if it is one.
VOB_EXPORT(Class, Definition, "<definition>");
VOB_EXPORT(Class, VariableDefinition, "<variable-definition>");
VOB_EXPORT(Class, DynamicDefinition, "<dynamic-definition>");
VOB_EXPORT(Class, AstGenericDefinition, "<ast-generic-definition>");
VOB_EXPORT(Class, AstFunctionDefinition, "<ast-function-definition>");
// When the value is a `RegularApplication`, extraction takes the last argument for the method. A
// change to the order of those arguments must be matched in `leading_function`.
VOB_EXPORT(Class, AstMethodDefinition, "<ast-method-definition>");
// Extraction takes the whole definition out of the tree and leaves a False constant, so later
// passes find the primitive among the program's definitions and not at its old place.
VOB_EXPORT(Class, AstPrimitiveDefinition, "<ast-primitive-definition>");
VOB_EXPORT(Class, AstMacroDefinition, "<ast-macro-definition>");

// Signatures.
VOB_EXPORT(Class, AstSignature, "<ast-signature>");
VOB_EXPORT(Accessor, signature_bindings, "signature-bindings");
VOB_EXPORT(Function, signature_bindings_setter, "signature-bindings-setter");
VOB_EXPORT(Accessor, signature_names, "signature-names");
VOB_EXPORT(Function, signature_names_setter, "signature-names-setter");
// A typed list of type expressions, ended by `$fab-list-nul`. The elements are nodes and may hold
// code, so passes must rewrite them like other parts of the tree. When they cannot be computed
// early, extraction leaves False constants in the method and gives the real ones to the closure
// creation.
VOB_EXPORT(Accessor, signature_specs, "signature-specs");
VOB_EXPORT(Function, signature_specs_setter, "signature-specs-setter");
// Holds a node and not a bare truth value: the linearizer writes `constant_node(False)` for its
// main functions. A test of the prop itself would test the node.
VOB_EXPORT(Accessor, signature_nary_p, "signature-nary?");
VOB_EXPORT(Function, signature_nary_p_setter, "signature-nary?-setter");
// A node as well: a function without parameters has `constant_node(0)` here.
VOB_EXPORT(Accessor, signature_arity, "signature-arity");
VOB_EXPORT(Function, signature_arity_setter, "signature-arity-setter");
// The node for the result type. Extraction treats it as one more type beside the specs: all of
// them must name system classes for the signature to pass as one of system types only.
VOB_EXPORT(Accessor, signature_value, "signature-value");
VOB_EXPORT(Function, signature_value_setter, "signature-value-setter");
VOB_EXPORT(Function, req_sig_specs, "req-sig-specs");

// Functions.
VOB_EXPORT(Class, AstFunction, "<ast-function>");
// The linearizer's main functions are called through this binding: `call_of` takes it from the
// primitive and puts it into the call.
VOB_EXPORT(Accessor, function_binding, "function-binding");
VOB_EXPORT(Function, function_binding_setter, "function-binding-setter");
// A node, not a plain name. Extraction visits it like the signature and the body, so a constant
// symbol here ends up as a reference to a shared binding.
VOB_EXPORT(Accessor, function_debug_name, "function-debug-name");
VOB_EXPORT(Function, function_debug_name_setter, "function-debug-name-setter");
VOB_EXPORT(Accessor, function_signature, "function-signature");
VOB_EXPORT(Function, function_signature_setter, "function-signature-setter");
// For such a function the renaming of temporaries rewrites the body only. The register pass has
// separate methods for `AstMethod` and `AstPrimitive`.
VOB_EXPORT(Class, AstEmbodiedFunction, "<ast-embodied-function>");
VOB_EXPORT(Accessor, function_body, "function-body");
VOB_EXPORT(Function, function_body_setter, "function-body-setter");
// The method's position among the program's definitions, oldest first. A closure creation carries
// the same number, so definitions must not be reordered once indices are given; main functions are
// added at the end for this reason.
VOB_EXPORT(Accessor, function_index, "function-index");
VOB_EXPORT(Function, function_index_setter, "function-index-setter");
// The renamed bindings of the variables bound in the function, newest first and without
// duplicates. `adjoin-temporary-variables!` adds to it; blocks and local functions are what bring
// new entries.
VOB_EXPORT(Accessor, function_temporaries, "function-temporaries");
VOB_EXPORT(Function, function_temporaries_setter, "function-temporaries-setter");
// The nodes that have a register in this function. A node's `program-register` is its position
// here, so entries must be neither removed nor moved.
VOB_EXPORT(Accessor, function_registers, "function-registers");
VOB_EXPORT(Function, function_registers_setter, "function-registers-setter");
VOB_EXPORT(Accessor, function_loop, "function-loop");
VOB_EXPORT(Function, function_loop_setter, "function-loop-setter");
VOB_EXPORT(Accessor, function_source, "function-source");
VOB_EXPORT(Function, function_source_setter, "function-source-setter");
VOB_EXPORT(Accessor, function_frame_len, "function-frame-len");
VOB_EXPORT(Function, function_frame_len_setter, "function-frame-len-setter");
VOB_EXPORT(Accessor, function_adjectives, "function-adjectives");
VOB_EXPORT(Function, function_adjectives_setter, "function-adjectives-setter");
// Extraction puts a `ClosureCreation` in place of each method and moves the method to the
// program's definitions. The register pass then handles the two sides apart: the body with the
// method as its function, the signature with the function that makes the closure.
VOB_EXPORT(Class, AstMethod, "<ast-method>");
VOB_EXPORT(Accessor, function_ref_count, "function-ref-count");
VOB_EXPORT(Function, function_ref_count_setter, "function-ref-count-setter");
// Changes its content during extraction: reference nodes before, the bindings of those references
// after. The reference nodes live on in the closure creation. A pass that reads this prop must
// know on which side of extraction it runs.
VOB_EXPORT(Accessor, function_free, "function-free");
VOB_EXPORT(Function, function_free_setter, "function-free-setter");
// Extraction makes no closure for a primitive and gives it no index. The linearizer's main
// functions are primitives without parameters, called by way of their binding.
VOB_EXPORT(Class, AstPrimitive, "<ast-primitive>");
VOB_EXPORT(Class, AstGeneric, "<ast-generic>");
VOB_EXPORT(Function, function_bindings, "function-bindings");
VOB_EXPORT(Function, function_names, "function-names");
VOB_EXPORT(Function, function_specs, "function-specs");
VOB_EXPORT(Function, function_nary_p, "function-nary?");
VOB_EXPORT(Function, function_arity, "function-arity");
VOB_EXPORT(Function, function_value, "function-value");
VOB_EXPORT(Function, function_display_name, "function-display-name");
VOB_EXPORT(Function, function_kind, "function-kind");
VOB_EXPORT(Function, function_inlineable_p, "function-inlineable?");
VOB_EXPORT(Function, incf_ref_count, "incf-ref-count");

// Conditionals and loops.
VOB_EXPORT(Class, Alternative, "<alternative>");
// The register pass counts the condition and both branches as used even where the value of the
// whole node is not, so their values can get registers in any case.
VOB_EXPORT(Accessor, alternative_condition, "alternative-condition");
VOB_EXPORT(Function, alternative_condition_setter, "alternative-condition-setter");
VOB_EXPORT(Accessor, alternative_consequent, "alternative-consequent");
VOB_EXPORT(Function, alternative_consequent_setter, "alternative-consequent-setter");
// A chain of conditionals continues here. The register pass visits condition and consequent by a
// call but goes on to the alternant in a loop, so a long chain of else branches does not deepen
// the stack.
VOB_EXPORT(Accessor, alternative_alternant, "alternative-alternant");
VOB_EXPORT(Function, alternative_alternant_setter, "alternative-alternant-setter");
VOB_EXPORT(Class, Loop, "<loop>");
// Variables that the loop uses but does not introduce: the renaming of temporaries looks each one
// up and puts its renamed binding here. The list must name the same bindings as the references in
// the body.
VOB_EXPORT(Accessor, loop_bindings, "loop-bindings");
VOB_EXPORT(Function, loop_bindings_setter, "loop-bindings-setter");
// The value of the loop is the value of its body, so the register pass gives the loop no register
// and asks for one in the body.
VOB_EXPORT(Accessor, loop_body, "loop-body");
VOB_EXPORT(Function, loop_body_setter, "loop-body-setter");
VOB_EXPORT(Accessor, loop_continue, "loop-continue");
VOB_EXPORT(Function, loop_continue_setter, "loop-continue-setter");

// Constants.
VOB_EXPORT(Class, Constant, "<constant>");
// The key under which extraction shares constants: equal values in two places lead to one binding.
// Changing a value in place after extraction would thus show at each use.
VOB_EXPORT(Accessor, constant_value, "constant-value");
VOB_EXPORT(Function, constant_value_setter, "constant-value-setter");
VOB_EXPORT(Accessor, constant_index, "constant-index");
VOB_EXPORT(Function, constant_index_setter, "constant-index-setter");
// Extraction returns such a node as it is, so its value is not filed among the program's
// constants.
VOB_EXPORT(Class, RawConstant, "<raw-constant>");
VOB_EXPORT(Class, ImmediateConstant, "<immediate-constant>");

// Calls.
VOB_EXPORT(Class, Application, "<application>");
// The register pass reads the list from the end to learn what is computed after each operand. With
// arguments x, g(), y, where x and y are module variables, x is copied because g() follows it, and
// y is not.
VOB_EXPORT(Accessor, application_arguments, "application-arguments");
VOB_EXPORT(Function, application_arguments_setter, "application-arguments-setter");
// The linearizer sets this to False on the calls of its main functions, which stand one after
// another in a sequence.
VOB_EXPORT(Accessor, application_tail_p, "application-tail?");
VOB_EXPORT(Function, application_tail_p_setter, "application-tail?-setter");
VOB_EXPORT(Class, LoopApplication, "<loop-application>");
VOB_EXPORT(Accessor, application_loop, "application-loop");
VOB_EXPORT(Function, application_loop_setter, "application-loop-setter");
VOB_EXPORT(Class, RegularApplication, "<regular-application>");
// Counts as the first operand, ahead of the arguments: a function held in a module variable is
// copied to a register when an argument needs computing, since that computation could set the
// variable.
VOB_EXPORT(Accessor, application_function, "application-function");
VOB_EXPORT(Function, application_function_setter, "application-function-setter");
VOB_EXPORT(Accessor, application_known_p, "application-known?");
VOB_EXPORT(Function, application_known_p_setter, "application-known?-setter");
VOB_EXPORT(Class, MethodApplication, "<method-application>");
VOB_EXPORT(Accessor, application_next_methods, "application-next-methods");
VOB_EXPORT(Function, application_next_methods_setter, "application-next-methods-setter");
VOB_EXPORT(Class, PredefinedApplication, "<predefined-application>");
// Names the callee by its binding; there is no function node to visit. The linearizer fills it
// with the `function-binding` of a main function.
VOB_EXPORT(Accessor, application_binding, "application-binding");
VOB_EXPORT(Function, application_binding_setter, "application-binding-setter");

// Forms that bind variables.
VOB_EXPORT(Class, FixLet, "<fix-let>");
// The linearizer replaces these with renamed bindings, and new references take the place of the
// old ones in the body. The two must change together.
VOB_EXPORT(Accessor, fix_let_bindings, "fix-let-bindings");
VOB_EXPORT(Function, fix_let_bindings_setter, "fix-let-bindings-setter");
VOB_EXPORT(Accessor, fix_let_types, "fix-let-types");
VOB_EXPORT(Function, fix_let_types_setter, "fix-let-types-setter");
// Outside the scope of the block's own variables, like the types: the renaming of temporaries
// visits both with the outer renamings. The register pass counts both as used.
VOB_EXPORT(Accessor, fix_let_arguments, "fix-let-arguments");
VOB_EXPORT(Function, fix_let_arguments_setter, "fix-let-arguments-setter");
// The one part in which the block's variables are in scope. A chain of blocks continues here, and
// passes follow it in a loop; the register pass returns to the arguments and types afterwards,
// innermost block first.
VOB_EXPORT(Accessor, fix_let_body, "fix-let-body");
VOB_EXPORT(Function, fix_let_body_setter, "fix-let-body-setter");
VOB_EXPORT(Class, LowLet, "<low-let>");
VOB_EXPORT(Class, Locals, "<locals>");
VOB_EXPORT(Accessor, locals_bindings, "locals-bindings");
VOB_EXPORT(Function, locals_bindings_setter, "locals-bindings-setter");
// In scope of the variables in `locals-bindings`, as the body is, so the functions can call
// themselves and one another. A pass must rename the bindings before it visits the functions.
VOB_EXPORT(Accessor, locals_functions, "locals-functions");
VOB_EXPORT(Function, locals_functions_setter, "locals-functions-setter");
// Gives the form its value: the register pass visits body and functions but allots no register to
// the form itself.
VOB_EXPORT(Accessor, locals_body, "locals-body");
VOB_EXPORT(Function, locals_body_setter, "locals-body-setter");

// Inline C.
VOB_EXPORT(Class, CInline, "<c-inline>");
VOB_EXPORT(Accessor, c_inline_refs, "c-inline-refs");
VOB_EXPORT(Function, c_inline_refs_setter, "c-inline-refs-setter");
VOB_EXPORT(Accessor, c_inline_strs, "c-inline-strs");
VOB_EXPORT(Function, c_inline_strs_setter, "c-inline-strs-setter");
VOB_EXPORT(Accessor, c_inline_expr_p, "c-inline-expr?");
VOB_EXPORT(Function, c_inline_expr_p_setter, "c-inline-expr?-setter");

// Exits, cleanups and handlers.
VOB_EXPORT(Class, BindExit, "<bind-exit>");
VOB_EXPORT(Accessor, bind_exit_main_fun, "bind-exit-main-fun");
VOB_EXPORT(Function, bind_exit_main_fun_setter, "bind-exit-main-fun-setter");
VOB_EXPORT(Accessor, bind_exit_light_p, "bind-exit-light?");
VOB_EXPORT(Function, bind_exit_light_p_setter, "bind-exit-light?-setter");
VOB_EXPORT(Class, UnwindProtect, "<unwind-protect>");
VOB_EXPORT(Accessor, unwind_protect_protected_thunk, "unwind-protect-protected-thunk");
VOB_EXPORT(Function, unwind_protect_protected_thunk_setter,
           "unwind-protect-protected-thunk-setter");
VOB_EXPORT(Accessor, unwind_protect_cleanup_thunk, "unwind-protect-cleanup-thunk");
VOB_EXPORT(Function, unwind_protect_cleanup_thunk_setter, "unwind-protect-cleanup-thunk-setter");
// The register pass takes all the children for operands of one step, so a module variable among
// them is copied when a later child is computed.
VOB_EXPORT(Class, Monitor, "<monitor>");
VOB_EXPORT(Accessor, monitor_type, "monitor-type");
VOB_EXPORT(Function, monitor_type_setter, "monitor-type-setter");
VOB_EXPORT(Accessor, monitor_info, "monitor-info");
VOB_EXPORT(Function, monitor_info_setter, "monitor-info-setter");
VOB_EXPORT(Accessor, monitor_test, "monitor-test");
VOB_EXPORT(Function, monitor_test_setter, "monitor-test-setter");
VOB_EXPORT(Accessor, monitor_handler, "monitor-handler");
VOB_EXPORT(Function, monitor_handler_setter, "monitor-handler-setter");
VOB_EXPORT(Accessor, monitor_main_thunk, "monitor-main-thunk");
VOB_EXPORT(Function, monitor_main_thunk_setter, "monitor-main-thunk-setter");

// Walking and copying trees. `ast-walk` visits the elements of a typed list, but `ast-walk!` takes
// each pair as a node, head then tail: a pass that rewrites long lists should loop over them
// itself.
VOB_EXPORT(Function, ast_walk, "ast-walk");
// The renaming of temporaries asks this function whether it is as built for the built-in classes
// before it takes its own loop down a chain. Otherwise it rewrites the children of each node.
VOB_EXPORT(Function, ast_walk_bang, "ast-walk!");
VOB_EXPORT(Function, ast_copy, "ast-copy");
VOB_EXPORT(Function, ast_contains_fun_p, "ast-contains-fun?");

// What a function's conversion depended on.
VOB_EXPORT(Dynamic, the_current_dependent, "*current-dependent*");
VOB_EXPORT(Function, maybe_log_dependency, "maybe-log-dependency");
VOB_EXPORT(Function, macro_expander, "macro-expander");
VOB_EXPORT_MACRO("with-dependent");

// The core of the converter: names, constants and conditionals.
VOB_EXPORT(Function, objectify, "objectify");
VOB_EXPORT(Function, objectify_list, "objectify-list");
VOB_EXPORT(Function, objectify_symbol, "objectify-symbol");
VOB_EXPORT(Function, objectify_binding, "objectify-binding");
VOB_EXPORT(Function, compute_local_reference_offsets, "compute-local-reference-offsets");
VOB_EXPORT(Function, binding_reference_class, "binding-reference-class");
VOB_EXPORT(Function, objectify_free_global_reference, "objectify-free-global-reference");
VOB_EXPORT(Function, objectify_foreign_reference, "objectify-foreign-reference");
VOB_EXPORT(Function, foreign_name_p, "foreign-name?");
VOB_EXPORT(Function, objectify_quotation, "objectify-quotation");
VOB_EXPORT(Function, objectify_raw, "objectify-raw");
VOB_EXPORT(Function, objectify_bound_p, "objectify-bound?");
VOB_EXPORT(Function, objectify_alternative, "objectify-alternative");
VOB_EXPORT(Function, r_extend_star, "r-extend*");

// Converting sequences and applications.
VOB_EXPORT(Function, sequentialize, "sequentialize");
VOB_EXPORT(Function, transform_defs, "transform-defs");
VOB_EXPORT(Function, objectify_sequential, "objectify-sequential");
VOB_EXPORT(Function, objectify_application, "objectify-application");
VOB_EXPORT(Function, convert2arguments, "convert2arguments");
VOB_EXPORT(Function, process_closed_application, "process-closed-application");
VOB_EXPORT(Function, process_nary_closed_application, "process-nary-closed-application");

// Converting definitions and assignments.
VOB_EXPORT(Function, module_binding, "module-binding");
// Takes the environment, the name, a value and a kind, and answers the binding. The linearizer
// calls it with False and `predefined` for each main function, under names such as `---main-0---`.
VOB_EXPORT(Function, ast_define_binding, "ast-define-binding");
VOB_EXPORT(Function, update_binding_kind, "update-binding-kind");
VOB_EXPORT(Function, objectify_definition, "objectify-definition");
VOB_EXPORT(Function, objectify_variable_definition, "objectify-variable-definition");
VOB_EXPORT(Function, objectify_dynamic_definition, "objectify-dynamic-definition");
VOB_EXPORT(Function, objectify_assignment, "objectify-assignment");
VOB_EXPORT(Function, objectify_assignment_using, "objectify-assignment-using");
VOB_EXPORT(Function, pairize, "pairize");
VOB_EXPORT(Function, objectify_define_property, "objectify-define-property");

// Converting functions.
VOB_EXPORT(Dynamic, the_record_source_p, "*record-source?*");
VOB_EXPORT(Value, k_sexpr_optionals_tag, "$sexpr-optionals-tag");
VOB_EXPORT(Value, k_sexpr_optionals_type_name, "$sexpr-optionals-type-name");
VOB_EXPORT(Function, default_type, "default-type");
VOB_EXPORT(Function, ftype, "ftype");
VOB_EXPORT(Function, objectify_function, "objectify-function");
VOB_EXPORT(Function, objectify_function_using, "objectify-function-using");
VOB_EXPORT(Function, objectify_function_source, "objectify-function-source");
VOB_EXPORT(Function, objectify_signature, "objectify-signature");
VOB_EXPORT(Function, objectify_function_definition, "objectify-function-definition");
VOB_EXPORT(Function, objectify_method_definition, "objectify-method-definition");
VOB_EXPORT(Function, objectify_generic_definition, "objectify-generic-definition");
VOB_EXPORT(Function, objectify_primitive_definition, "objectify-primitive-definition");

// Macros, patterns and code that runs during conversion.
VOB_EXPORT(Value, the_macro_tracing_p, "*macro-tracing?*");
// In the C++ names `sys_` stands for a percent sign, so three of them spell `%%%`. Likewise `_p`
// stands for a question mark and `_bang` for an exclamation mark.
VOB_EXPORT(Function, sys_sys_sys_macro, "%%%macro");
VOB_EXPORT(Function, ast_macro_expand, "ast-macro-expand");
VOB_EXPORT(Function, expand_syntax_if, "expand-syntax-if");
VOB_EXPORT(Function, expand_pattern, "expand-pattern");
VOB_EXPORT(Function, expand_bind_list, "expand-bind-list");
// A final `_star` stands for the asterisk, which tells this function from `expand-bind-list`.
VOB_EXPORT(Function, expand_bind_list_star, "expand-bind-list*");
VOB_EXPORT(Function, expand_bind_element, "expand-bind-element");
VOB_EXPORT(Function, objectify_syntax_definition, "objectify-syntax-definition");
VOB_EXPORT(Function, objectify_compile_time, "objectify-compile-time");

// Converting local functions, exits, cleanups and handlers.
VOB_EXPORT(Function, objectify_locals, "objectify-locals");
VOB_EXPORT(Function, objectify_bind_exit, "objectify-bind-exit");
VOB_EXPORT(Function, objectify_unwind_protect, "objectify-unwind-protect");
VOB_EXPORT(Function, objectify_monitor, "objectify-monitor");

// Converting inline C.
VOB_EXPORT(Function, split_c_inline_vals, "split-c-inline-vals");
VOB_EXPORT(Function, objectify_refs, "objectify-refs");
VOB_EXPORT(Function, objectify_c_expr, "objectify-c-expr");
VOB_EXPORT(Function, objectify_c_inline, "objectify-c-inline");

// Converting `use` and `export`.
VOB_EXPORT(Function, objectify_export, "objectify-export");
VOB_EXPORT(Function, objectify_use_module, "objectify-use-module");
// Here `_slash_` stands for the slash in the name.
VOB_EXPORT(Function, objectify_use_slash_export_module, "objectify-use/export-module");
VOB_EXPORT(Function, objectify_use_include, "objectify-use-include");
VOB_EXPORT(Function, objectify_use_library, "objectify-use-library");
VOB_EXPORT(Function, objectify_use_mangle_module, "objectify-use-mangle-module");

// The registry of special forms, and the head symbols that `eval/syntax` does not know.
VOB_EXPORT(Value, the_magic_bindings, "*magic-bindings*");
VOB_EXPORT(Function, magic_bindings, "magic-bindings");
VOB_EXPORT(Function, register_magic_binding, "register-magic-binding");
VOB_EXPORT_MACRO("define-magic-binding");
VOB_EXPORT(Value, k_sexpr_sys_raw_tag, "$sexpr-%raw-tag");
VOB_EXPORT(Value, k_sexpr_define_dynamic_tag, "$sexpr-define-dynamic-tag");
VOB_EXPORT(Value, k_sexpr_define_static_syntax_tag, "$sexpr-define-static-syntax-tag");
VOB_EXPORT(Value, k_sexpr_bound_p_tag, "$sexpr-bound?-tag");
VOB_EXPORT(Value, k_sexpr_compile_time_tag, "$sexpr-compile-time-tag");
VOB_EXPORT(Value, k_sexpr_compile_time_also_tag, "$sexpr-compile-time-also-tag");
VOB_EXPORT(Value, k_sexpr_define_primitive_tag, "$sexpr-define-primitive-tag");
VOB_EXPORT(Value, k_sexpr_export_tag, "$sexpr-export-tag");
VOB_EXPORT(Value, k_sexpr_use_module_tag, "$sexpr-use-module-tag");
VOB_EXPORT(Value, k_sexpr_use_mangle_module_tag, "$sexpr-use-mangle-module-tag");
VOB_EXPORT(Value, k_sexpr_use_include_tag, "$sexpr-use-include-tag");
VOB_EXPORT(Value, k_sexpr_use_library_tag, "$sexpr-use-library-tag");
VOB_EXPORT(Value, k_sexpr_use_slash_export_module_tag, "$sexpr-use/export-module-tag");
VOB_EXPORT(Value, k_sexpr_c_ment_tag, "$sexpr-c-ment-tag");
VOB_EXPORT(Value, k_sexpr_c_expr_tag, "$sexpr-c-expr-tag");

// The special forms, as templates for the bindings of the boot module.
VOB_EXPORT(Value, special_if, "special-if");
VOB_EXPORT(Value, special_begin, "special-begin");
VOB_EXPORT(Value, special_sys_raw, "special-%raw");
VOB_EXPORT(Value, special_quote, "special-quote");
VOB_EXPORT(Value, special_set, "special-set");
VOB_EXPORT(Value, special_define, "special-define");
VOB_EXPORT(Value, special_define_constant, "special-define-constant");
VOB_EXPORT(Value, special_define_dynamic, "special-define-dynamic");
VOB_EXPORT(Value, special_define_syntax, "special-define-syntax");
VOB_EXPORT(Value, special_define_static_syntax, "special-define-static-syntax");
VOB_EXPORT(Value, special_define_method, "special-define-method");
VOB_EXPORT(Value, special_define_generic, "special-define-generic");
VOB_EXPORT(Value, special_define_function, "special-define-function");
VOB_EXPORT(Value, special_method, "special-method");
VOB_EXPORT(Value, special_bound_p, "special-bound?");
VOB_EXPORT(Value, special_let, "special-let");
VOB_EXPORT(Value, special_def, "special-def");
VOB_EXPORT(Value, special_locals, "special-locals");
VOB_EXPORT(Value, special_iterate, "special-iterate");
VOB_EXPORT(Value, special_bind_exit, "special-bind-exit");
VOB_EXPORT(Value, special_unwind_protect, "special-unwind-protect");
VOB_EXPORT(Value, special_monitor, "special-monitor");
VOB_EXPORT(Value, special_define_class, "special-define-class");
VOB_EXPORT(Value, special_prop_bang, "special-prop!");
VOB_EXPORT(Value, special_prop, "special-prop");
VOB_EXPORT(Value, special_compile_time, "special-compile-time");
VOB_EXPORT(Value, special_compile_time_also, "special-compile-time-also");
VOB_EXPORT(Value, special_define_primitive, "special-define-primitive");
VOB_EXPORT(Value, special_quasiquote, "special-quasiquote");
VOB_EXPORT(Value, special_macro_expand, "special-macro-expand");
VOB_EXPORT(Value, special_syntax_if, "special-syntax-if");
VOB_EXPORT(Value, special_export, "special-export");
VOB_EXPORT(Value, special_use_module, "special-use-module");
VOB_EXPORT(Value, special_use_mangle_module, "special-use-mangle-module");
VOB_EXPORT(Value, special_use_include, "special-use-include");
VOB_EXPORT(Value, special_use_library, "special-use-library");
VOB_EXPORT(Value, special_use_slash_export_module, "special-use/export-module");
VOB_EXPORT(Value, special_c_ment, "special-c-ment");
VOB_EXPORT(Value, special_c_expr, "special-c-expr");

// Setting up, and the one way in.
VOB_EXPORT(Value, syntax_environment_excluded_bindings, "syntax-environment-excluded-bindings");
VOB_EXPORT(Function, init_ast, "init-ast");
VOB_EXPORT(Function, init_runtime, "init-runtime");
VOB_EXPORT(Function, install_magic_bindings, "install-magic-bindings");
VOB_EXPORT(Function, reload_macros, "reload-macros");
VOB_EXPORT(Function, install_interpreter_hacks, "install-interpreter-hacks");
VOB_EXPORT(Function, fab_syntax_environment, "fab-syntax-environment");
VOB_EXPORT(Function, fab_v2c_module, "fab-v2c-module");
VOB_EXPORT(Function, init_v2c_boot_environment, "init-v2c-boot-environment");
VOB_EXPORT(Function, init_v2c_regular_environment, "init-v2c-regular-environment");
// The notes at the head of this file on `(%next-methods)` and `(%fun-reg)` hold for trees made
// through this function. A pass that relies on them needs its tree from here.
VOB_EXPORT(Function, objectify_with_subtransaction, "objectify-with-subtransaction");

// Filled by `eval/ast-eval`.
VOB_EXPORT(Function, init_environment_for_eval, "init-environment-for-eval");
// The list of used modules above does not name `eval/ast-eval`, though that module supplies this
// function and the one before it.
VOB_EXPORT(Function, ast_evaluate, "ast-evaluate");

}  // namespace vob
