// The node classes and their props. A prop without an initial value must be given to `new`.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// `reference_class_of` chooses among the classes for module bindings, while `refer_to_local` makes
// the local ones. Superclasses have to be defined before the classes that extend them.
void define_references() {
  define_class(Reference, {PassiveProgram});
  define_class(RealReference, {Reference});
  define_prop(reference_binding, reference_binding_setter, RealReference, Any);

  define_class(LocalReference, {RealReference});
  define_prop(reference_called_function_p, reference_called_function_p_setter, LocalReference, Any,
              False);
  // The number of frames to step outwards from the place of use; 0 is the innermost. A pass that
  // inserts a frame between a use and its variable must raise it, as `bind_hidden_locals` does: a
  // reference at frame 1 that crosses one new frame becomes frame 2, with the same offset.
  define_prop(reference_frame_number, reference_frame_number_setter, LocalReference, Int);
  define_prop(reference_frame_offset, reference_frame_offset_setter, LocalReference, Int);

  define_class(ModuleBindingReference, {RealReference});
  define_class(GlobalReference, {ModuleBindingReference});
  define_class(RuntimeReference, {ModuleBindingReference});
  define_class(DynamicReference, {ModuleBindingReference});
  // Extends `RealReference` directly. A test for `ModuleBindingReference` therefore misses it,
  // although `refer_to_module_binding` makes it from a module binding like the others.
  define_class(PredefinedReference, {RealReference});
  define_class(StaticModuleBindingReference, {ModuleBindingReference});
  // `expand_once` recognises a macro call by this class and takes the handler from the binding of
  // the reference.
  define_class(MacroReference, {StaticModuleBindingReference});
  define_class(MagicReference, {StaticModuleBindingReference});

  define_class(BoundP, {ComputedProgram});
  define_prop(bound_p_reference, bound_p_reference_setter, BoundP, Any);
  define_prop(bound_p_default, bound_p_default_setter, BoundP, Any);
}

void define_assignments() {
  define_class(Assignment, {ComputedProgram});
  // The form whose value is stored. It is common to all assignments; what differs is how the
  // subclasses name the target.
  define_prop(assignment_form, assignment_form_setter, Assignment, Any);

  define_class(LocalAssignment, {Assignment});
  // A local target is a reference node, because its place depends on the frame and offset seen
  // from the assignment. A global target needs only its binding.
  define_prop(assignment_reference, assignment_reference_setter, LocalAssignment, Any);

  define_class(GlobalAssignment, {Assignment});
  define_prop(assignment_binding, assignment_binding_setter, GlobalAssignment, Any);
  define_class(RuntimeAssignment, {GlobalAssignment});
  define_class(DynamicAssignment, {GlobalAssignment});

  // Definitions are global assignments, so `assignment_node` can build them from a class, a
  // binding and a form, and code that reads those two props handles both.
  define_class(Definition, {GlobalAssignment});
  define_class(VariableDefinition, {Definition});
  define_class(DynamicDefinition, {VariableDefinition});
  define_class(AstGenericDefinition, {Definition});
  define_class(AstFunctionDefinition, {Definition});
  define_class(AstMethodDefinition, {Definition});
  define_class(AstPrimitiveDefinition, {Definition});
  define_class(AstMacroDefinition, {Definition});
}

void define_function_nodes() {
  define_class(AstSignature, {ComputedProgram});
  // All props of a signature have initial values, so one can be made empty and filled in later.
  define_prop(signature_bindings, signature_bindings_setter, AstSignature, Any, Nil);
  define_prop(signature_names, signature_names_setter, AstSignature, Any, Nil);
  define_prop(signature_specs, signature_specs_setter, AstSignature, Any, Nil);
  define_prop(signature_nary_p, signature_nary_p_setter, AstSignature, Any, False);
  define_prop(signature_arity, signature_arity_setter, AstSignature, Any, False);
  define_prop(signature_value, signature_value_setter, AstSignature, Any, False);

  define_class(AstFunction, {ComputedProgram, Dependent});
  // Tells what the function was made for. In `settle_function` a symbol marks a method definition
  // and a module binding a global function, and both own their next methods. A local binding marks
  // a local function, which owns them only when no owner is around it. #f stands for a function
  // with no binding.
  define_prop(function_binding, function_binding_setter, AstFunction, Any, False);
  define_prop(function_debug_name, function_debug_name_setter, AstFunction, Any, False);
  define_prop(function_signature, function_signature_setter, AstFunction, Any);

  define_class(AstEmbodiedFunction, {AstFunction});
  define_prop(function_body, function_body_setter, AstEmbodiedFunction, Any, False);
  define_prop(function_index, function_index_setter, AstEmbodiedFunction, Any, 0);
  define_prop(function_temporaries, function_temporaries_setter, AstEmbodiedFunction, Any, Nil);
  // The initial value is a function and not a vector, so that each node gets a vector of its own.
  // One shared vector would collect the registers of every function.
  define_prop(function_registers, function_registers_setter, AstEmbodiedFunction, Vec,
              [](Value) { return vec(); });
  define_prop(function_loop, function_loop_setter, AstEmbodiedFunction, Any, False);
  define_prop(function_source, function_source_setter, AstEmbodiedFunction, Any, False);
  define_prop(function_frame_len, function_frame_len_setter, AstEmbodiedFunction, Any, False);
  define_prop(function_adjectives, function_adjectives_setter, AstEmbodiedFunction, Lst, Nil);

  define_class(AstMethod, {AstEmbodiedFunction});
  define_prop(function_ref_count, function_ref_count_setter, AstMethod, Int, 0);
  // Starts as the shared empty environment, so adding a free variable has to put another
  // environment in its place and not alter this one.
  define_prop(function_free, function_free_setter, AstMethod, FreeEnvironment,
              k_free_environment_nul);

  // A sibling of `AstMethod`, not a subclass: code that tests for `AstMethod` passes primitives
  // by, and `settle` leaves their bodies alone.
  define_class(AstPrimitive, {AstEmbodiedFunction});
  // Has a signature but no body, so `function_body` and the props defined with it do not apply to
  // generics.
  define_class(AstGeneric, {AstFunction});
}

void define_branches_and_loops() {
  define_class(Alternative, {ComputedProgram});
  define_prop(alternative_condition, alternative_condition_setter, Alternative, Any);
  define_prop(alternative_consequent, alternative_consequent_setter, Alternative, Any);
  define_prop(alternative_alternant, alternative_alternant_setter, Alternative, Any);

  define_class(Loop, {ComputedProgram});
  define_prop(loop_bindings, loop_bindings_setter, Loop, Any);
  define_prop(loop_body, loop_body_setter, Loop, Any);
  define_prop(loop_continue, loop_continue_setter, Loop, Any, False);
}

// `replace_children` stops at this class and its subclasses. A quoted value may itself be a node,
// and is data that must not be rewritten.
void define_constants() {
  define_class(Constant, {PassiveProgram});
  define_prop(constant_value, constant_value_setter, Constant, Any);
  define_prop(constant_index, constant_index_setter, Constant, Any);
  define_class(RawConstant, {Constant});
  define_class(ImmediateConstant, {Constant});
}

void define_applications() {
  const auto always_true = [](Value) { return true; };

  define_class(Application, {ComputedProgram});
  define_prop(application_arguments, application_arguments_setter, Application, Any);
  define_prop(application_tail_p, application_tail_p_setter, Application, Any, False);

  define_class(LoopApplication, {Application});
  // Points back to the loop around the application, which makes the tree cyclic. `for_each_child`
  // skips this prop, and a walker that followed it would not end.
  define_prop(application_loop, application_loop_setter, LoopApplication, Loop);
  // A method on the getter overrides the stored prop. Reading gives true for a loop application
  // even though the prop starts as #f, and setting it does not change what the getter answers.
  define_method(application_tail_p, {{"x", LoopApplication}}, Log, always_true);

  define_class(RegularApplication, {Application});
  define_prop(application_function, application_function_setter, RegularApplication, Any);
  define_prop(application_known_p, application_known_p_setter, RegularApplication, Any, False);

  define_class(MethodApplication, {RegularApplication});
  define_prop(application_next_methods, application_next_methods_setter, MethodApplication, Any);
  // As with the tail flag of loop applications, the getter answers true whatever is stored.
  define_method(application_known_p, {{"x", MethodApplication}}, Log, always_true);

  define_class(PredefinedApplication, {Application});
  // Holds the primitive's binding itself and not a reference node, so there is no function child
  // to walk. `name_of_primitive` reads the name from here.
  define_prop(application_binding, application_binding_setter, PredefinedApplication, Any);
}

void define_blocks() {
  // Bindings, types and arguments are parallel lists: the first argument belongs to the first
  // binding. Types and arguments are evaluated outside the new frame and only the body inside it,
  // so references in the arguments count one frame less than those in the body.
  define_class(FixLet, {ComputedProgram});
  define_prop(fix_let_bindings, fix_let_bindings_setter, FixLet, Any);
  define_prop(fix_let_types, fix_let_types_setter, FixLet, Any);
  define_prop(fix_let_arguments, fix_let_arguments_setter, FixLet, Any);
  define_prop(fix_let_body, fix_let_body_setter, FixLet, Any);
  // The form that `bind_hidden_locals` wraps around a function body.
  define_class(LowLet, {FixLet});

  // Unlike in `FixLet`, the functions stand inside the new frame together with the body, so they
  // can refer to each other and to themselves.
  define_class(Locals, {ComputedProgram});
  define_prop(locals_bindings, locals_bindings_setter, Locals, Any);
  define_prop(locals_functions, locals_functions_setter, Locals, Any);
  define_prop(locals_body, locals_body_setter, Locals, Any);

  define_class(CInline, {ComputedProgram});
  define_prop(c_inline_refs, c_inline_refs_setter, CInline, InlineRefs);
  define_prop(c_inline_strs, c_inline_strs_setter, CInline, Lst);
  define_prop(c_inline_expr_p, c_inline_expr_p_setter, CInline, Log, True);

  // This node, `UnwindProtect` and `Monitor` hold functions that the program cannot get hold of.
  // `settle` therefore lets `(%next-methods)` in them mean the function around them, if there is
  // one.
  define_class(BindExit, {ComputedProgram});
  define_prop(bind_exit_main_fun, bind_exit_main_fun_setter, BindExit, Any);
  define_prop(bind_exit_light_p, bind_exit_light_p_setter, BindExit, Log, True);

  define_class(UnwindProtect, {ComputedProgram});
  define_prop(unwind_protect_protected_thunk, unwind_protect_protected_thunk_setter, UnwindProtect,
              Any);
  define_prop(unwind_protect_cleanup_thunk, unwind_protect_cleanup_thunk_setter, UnwindProtect,
              Any);

  define_class(Monitor, {ComputedProgram});
  define_prop(monitor_type, monitor_type_setter, Monitor, Any);
  define_prop(monitor_info, monitor_info_setter, Monitor, Any);
  define_prop(monitor_test, monitor_test_setter, Monitor, Any);
  define_prop(monitor_handler, monitor_handler_setter, Monitor, Any);
  define_prop(monitor_main_thunk, monitor_main_thunk_setter, Monitor, Any);
}

}  // namespace

// Has to run before the typed lists and the other nodes are defined, since the node classes
// descend from `Program`.
void define_node_roots() {
  define_class(Program, {Any});
  define_prop(program_type, program_type_setter, Program, Any, k_bot);
  define_prop(program_line, program_line_setter, Program, t_p(Int), False);
  define_prop(program_register, program_register_setter, Program, Any, False);
  define_class(ComputedProgram, {Program});
  define_class(PassiveProgram, {Program});

  define_class(LocalBinding, {Binding});
  // #f until the binding is given a value. The value can be a node that contains uses of this
  // binding, which is why `for_each_child` does not follow it.
  define_prop(binding_value, binding_value_setter, LocalBinding, Any, False);
  define_prop(binding_mutable_p, binding_mutable_p_setter, LocalBinding, Any, False);
  // The only flag here that starts true. It is an assumption to be withdrawn, while the others are
  // set once something is found to hold.
  define_prop(binding_dynamic_extent_p, binding_dynamic_extent_p_setter, LocalBinding, Any, True);
  define_prop(binding_dotted_p, binding_dotted_p_setter, LocalBinding, Any, False);
  define_prop(binding_closed_over_p, binding_closed_over_p_setter, LocalBinding, Any, False);
  define_prop(binding_index, binding_index_setter, LocalBinding, Any, False);

  define_class(CompileTime, {ComputedProgram});
  define_prop(compile_time_program, compile_time_program_setter, CompileTime, Any);
}

// The order matters: branches and loops come before applications, because `Loop` is the type of a
// prop of `LoopApplication`.
void define_nodes() {
  define_references();
  define_assignments();
  define_function_nodes();
  define_branches_and_loops();
  define_constants();
  define_applications();
  define_blocks();
}

}  // namespace vob::ast
