// The methods of `ast-eval`: what each class of node means.
#include "eval/ast-eval/internal.h"

namespace vob::interpreter {
namespace {

// Each method added here gets the node and the environment, even where the body ignores one of
// them.
void evaluates(Value node_class, const Native& body, SourceLine where = {}) {
  define_method(ast_eval, {{"e", node_class}, {"env", LocEnv}}, body, where);
}

Value values_of(Value nodes, Value env) {
  return map_items(nodes, [=](Value node) { return ast_eval(node, env); });
}

// The function of the innermost call around `env`.
Value running_function(Value env) {
  for (; env.is(LocEnv); env = env_parent(env)) {
    if (const Value function = env_function(env)) return function;
    safe_point();
  }
  return False;
}

void define_constants() {
  for (Value constant : {Value(Constant), Value(RawConstant)})
    evaluates(constant, [](Value e, Value) { return constant_value(e); });
  for (Value valueless : {Value(StaticModuleBindingReference), Value(AstMacroDefinition)})
    evaluates(valueless, [](Value, Value) { return False; });
  // The program is evaluated through `ast_evaluate`, which takes no environment, so it cannot see
  // the local variables around the node.
  evaluates(CompileTime, [](Value e, Value) { return ast_evaluate(compile_time_program(e)); });
}

// A binding may have changed its kind since a node was made, so the node's class does not decide.
void define_variables() {
  evaluates(LocalReference, [](Value e, Value env) { return env_local_reference_value(env, e); });
  for (Value reference : {Value(GlobalReference), Value(RuntimeReference), Value(DynamicReference)})
    evaluates(reference, [](Value e, Value) { return read_binding(reference_binding(e)); });

  // The value is computed before the variable is written, so the form still reads the old value.
  // The assignment itself yields the new one.
  evaluates(LocalAssignment, [](Value e, Value env) {
    const Value value = ast_eval(assignment_form(e), env);
    env_local_reference_value_setter(value, env, assignment_reference(e));
    return value;
  });
  for (Value assignment :
       {Value(GlobalAssignment), Value(RuntimeAssignment), Value(DynamicAssignment)})
    evaluates(assignment, [](Value e, Value env) {
      const Value value = ast_eval(assignment_form(e), env);
      write_binding(value, assignment_binding(e));
      return value;
    });
  // Unlike an assignment, this goes through `env_define_binding_bang` and not `write_binding`.
  evaluates(Definition, [](Value e, Value env) {
    const Value value = ast_eval(assignment_form(e), env);
    env_define_binding_bang(assignment_binding(e), value);
    return value;
  });
}

void define_bound_test() {
  // The binding is passed on as an argument so that the generic can choose between module and
  // local bindings.
  evaluates(BoundP, [](Value e, Value env) {
    return ast_eval_bound_p(e, reference_binding(bound_p_reference(e)), env);
  });

  define_method(ast_eval_bound_p, {{"e", BoundP}, {"binding", ModuleBinding}, {"env", LocEnv}},
                [](Value e, Value binding, Value env) {
                  const Value kind = binding_kind(binding);
                  if (kind == "global"_sym)
                    return env_global_binding_value_or(binding, bound_p_default(e), env);
                  // Only these two kinds are asked whether they have a value. A binding of another
                  // kind that gets this far counts as bound, and its reference is evaluated.
                  const bool unbound =
                      (kind == "runtime"_sym || kind == "dynamic"_sym) && !has_value(binding);
                  return ast_eval(unbound ? bound_p_default(e) : bound_p_reference(e), env);
                });
  // A local variable has a value from the moment its frame is made, so the default is not looked
  // at.
  define_method(ast_eval_bound_p, {{"e", BoundP}, {"binding", LocalBinding}, {"env", LocEnv}},
                [](Value e, Value, Value env) { return ast_eval(bound_p_reference(e), env); });
}

void define_sequencing_and_calls() {
  evaluates(Alternative, [](Value e, Value env) {
    const Value test = ast_eval(alternative_condition(e), env);
    return ast_eval(test ? alternative_consequent(e) : alternative_alternant(e), env);
  });

  evaluates(Sequential, [](Value e, Value env) {
    // This is the result of an empty sequence.
    Value value = False;
    for (Value node : list_items(e)) value = ast_eval(node, env);
    return value;
  });

  evaluates(Arguments, values_of);

  evaluates(RegularApplication, [](Value e, Value env) {
    // The function is evaluated before the arguments, and whether it can be called is checked only
    // after both. A value that is not a function therefore still has its arguments evaluated
    // before the error.
    const Value function = ast_eval(application_function(e), env);
    const Value args = ast_eval(application_arguments(e), env);
    return function.is(Fun) ? napp(function, False, args) : unknown_function_error(function, args);
  });

  evaluates(PredefinedApplication, [](Value e, Value env) {
    const Value binding = application_binding(e);
    const Value name = binding_name(binding);
    // These two names are not called, and their arguments are not evaluated: one reads the entry
    // that `call_frame` put last in the frame, the other searches the frames for the running
    // function.
    if (name == "%next-methods"_sym) return env_binding_value(env, name);
    if (name == "%fun-reg"_sym) return running_function(env);
    const Value function = read_binding(binding);
    return napp(function, False, ast_eval(application_arguments(e), env));
  });
}

void define_scopes() {
  evaluates(FixLet, [](Value e, Value env) {
    // The arguments are evaluated in the outer environment, so they cannot see the new variables.
    // Where x is 1 outside, binding x to x + 1 gives an inner x of 2.
    const Value values = ast_eval(fix_let_arguments(e), env);
    return ast_eval(fix_let_body(e),
                    env_frame_bang(env, False, names_of(fix_let_bindings(e)), values));
  });

  evaluates(Locals, [](Value e, Value env) {
    Value names = names_of(locals_bindings(e));
    // The frame has to exist before the functions are made, because each captures it and finds the
    // others there when called. All the functions are made before the first is stored, so until
    // then each name reads as False.
    const Value inner =
        env_frame_bang(env, False, names, map_items(names, [](Value) { return False; }));
    for (Value function : list_items(values_of(locals_functions(e), inner))) {
      env_binding_value_setter(function, inner, head_of(names));
      names = tail_of(names);
    }
    return ast_eval(locals_body(e), inner);
  });
}

void define_exits_and_handlers() {
  evaluates(BindExit, [](Value e, Value env) {
    return escape([&](Exit exit) {
      // The exit function is an ordinary exported method whose body reads its argument back by
      // name, so `x` here must match the name given to `export_vob_method` below.
      const Value body =
          closure({"frame"}, [=](Value frame) { return exit(env_binding_value(frame, "x"_sym)); });
      const Value exit_function =
          export_vob_method(body, form("x"_sym), form(False), False, False, body, env);
      // The main function is called inside `escape`, so if it returns without using the exit, its
      // result becomes the value of the node.
      return ast_eval(bind_exit_main_fun(e), env)(exit_function);
    });
  });

  // Both parts evaluate to functions that are called at once with no arguments. The cleanup's node
  // is not evaluated until the cleanup runs.
  evaluates(UnwindProtect, [](Value e, Value env) {
    return ensure([&] { return ast_eval(unwind_protect_protected_thunk(e), env)(); },
                  [&] { return ast_eval(unwind_protect_cleanup_thunk(e), env)(); });
  });

  evaluates(Monitor, [](Value e, Value env) {
    // The order of this list is the order in which `sys_with_monitor` receives its arguments.
    const Value parts = form(monitor_type(e), monitor_info(e), monitor_test(e), monitor_handler(e),
                             monitor_main_thunk(e));
    return napp(sys_with_monitor, False, values_of(parts, env));
  });
}

// Only the compiler's call analysis makes these.
void define_loops() {
  // The outer exit ends the loop and the inner one, made anew for each pass, ends just that pass.
  // A body that finishes normally calls `leave` with its value, while a `LoopApplication` in it
  // calls the stored `again`, and the `for` starts the next pass.
  evaluates(Loop, [](Value e, Value env) {
    return escape([&](Exit leave) {
      for (;;)
        escape([&](Exit again) {
          // Must be stored before the body runs, since the body fetches it from the node to
          // continue.
          loop_continue_setter(again.function(), e);
          return leave(ast_eval(loop_body(e), env));
        });
    });
  });

  evaluates(LoopApplication, [](Value e, Value env) {
    const Value loop = application_loop(e);
    Value bindings = loop_bindings(loop);
    // All new values are computed before any is stored, so variables can be exchanged: with a = 1
    // and b = 2, continuing with (b a) gives a = 2 and b = 1. The loop writes to the variables in
    // their existing frame and makes no new one.
    for (Value value : list_items(ast_eval(application_arguments(e), env))) {
      // Values beyond the last variable are evaluated but dropped.
      if (is_end(bindings)) break;
      env_binding_value_setter(value, env, binding_name(head_of(bindings)));
      bindings = tail_of(bindings);
    }
    // The argument only fills the exit's parameter; `Loop` ignores what the inner `escape`
    // returns.
    return loop_continue(loop)(False);
  });
}

void define_function_nodes() {
  evaluates(AstMethod, [](Value e, Value env) {
    // The tree of the body is evaluated anew at each call, in the frame that
    // `enter_exported_method` passes in. The node itself goes along as the first argument, from
    // which the function's name is taken.
    const Value bindings = function_bindings(e);
    const Value body =
        closure({"frame"}, [=](Value frame) { return ast_eval(function_body(e), frame); });
    return export_vob_method(e, names_of(bindings), map_items(bindings, binding_type),
                             function_nary_p(e), function_value(e), body, env);
  });

  evaluates(AstGeneric, [](Value e, Value env) {
    const Value bindings = function_bindings(e);
    const Value nary = function_nary_p(e);
    // A rest parameter is dropped from the types here but stays among the names. The result type
    // is given as Any without consulting the node.
    const Value specs = ast_eval_specs(map_items(bindings, binding_type), nary, env);
    return fab_gen(specs, nary, Any, as_fun_name(e), names_of(bindings));
  });
}

}  // namespace

void define_node_evaluation() {
  // Has to come first, as the calls below add their methods to this generic.
  define_generic(ast_eval, {{"e", Program}, {"env", LocEnv}});
  define_constants();
  define_variables();
  define_bound_test();
  define_sequencing_and_calls();
  define_scopes();
  define_exits_and_handlers();
  define_loops();
  define_function_nodes();

  define_method(ast_evaluate, {{"e", Program}}, evaluate_at_top_level);
}

}  // namespace vob::interpreter
