// Exits, cleanups and handlers in place. The converter gives the bodies of `esc`, `fin` and `try`
// functions of their own, which the run-time calls; here each such body moves into the function
// around it, where its record can lie in the C frame, and an exit is an ordinary local variable.
#include "eval/optimize/internal.h"

namespace vob {
namespace {

// A literal function of `count` untyped parameters that no program can see as a value.
bool is_plain_body(Value function, int count) {
  return function.is(AstMethod) && !function_nary_p(function) &&
         count_items(function_bindings(function)) == count &&
         unconstrained_type_p(function_value(function)) &&
         all_items(function_bindings(function), [](Value binding) {
           return unconstrained_type_p(binding_type(binding)) && !binding_mutable_p(binding);
         });
}

// An exit restores the registers of the C code, so a variable that the body assigns and the code
// after it reads would lose its value. Those that the body binds itself are not read after it.
bool assigns_outer_variable(Value body) {
  Value inner = Nil;
  const auto add = [&](Value bindings) {
    for (Value binding : list_items(bindings)) inner = cons(binding, inner);
  };
  for_each_node(body, [&](Value node) {
    if (node.is(FixLet)) add(fix_let_bindings(node));
    if (node.is(Locals)) add(locals_bindings(node));
    if (node.is(AstEmbodiedFunction)) add(function_bindings(node));
  });
  return any_node(body, [&](Value node) {
    return node.is(LocalAssignment) &&
           !has_item(inner, reference_binding(assignment_reference(node)));
  });
}

Value analyze_exit(Value o, Value r, Value t, Value f, Value s, Value funs) {
  analyze_children(o, r, t, f, s, funs);
  const Value main = bind_exit_main_fun(o);
  if (!is_plain_body(main, 1) || assigns_outer_variable(function_body(main))) return o;
  const Value binding = head_of(function_bindings(main));
  const Value let =
      new_(LowLet, fix_let_bindings, form(binding), fix_let_types,
           fab_list(binding_type(binding), k_fab_list_nul), fix_let_arguments,
           arguments(constant_node(False), k_arguments_nul), fix_let_body, function_body(main));
  reopt_top_bang(s, t);
  return new_(ExitBlock, exit_block_let, let);
}

Value analyze_cleanup(Value o, Value r, Value t, Value f, Value s, Value funs) {
  analyze_children(o, r, t, f, s, funs);
  const Value body = unwind_protect_protected_thunk(o);
  if (!is_plain_body(body, 0) || !unwind_protect_cleanup_thunk(o).is(AstMethod)) return o;
  reopt_top_bang(s, t);
  return new_(CleanupBlock, cleanup_block_body, function_body(body), cleanup_block_cleanup,
              unwind_protect_cleanup_thunk(o));
}

Value analyze_monitor(Value o, Value r, Value t, Value f, Value s, Value funs) {
  analyze_children(o, r, t, f, s, funs);
  const Value body = monitor_main_thunk(o);
  if (!is_plain_body(body, 0)) return o;
  reopt_top_bang(s, t);
  return new_(HandlerBlock, monitor_type, monitor_type(o), monitor_info, monitor_info(o),
              monitor_test, monitor_test(o), monitor_handler, monitor_handler(o),
              monitor_main_thunk, function_body(body));
}

}  // namespace

void define_blocks() {
  define_class(ExitBlock, {ComputedProgram});
  define_prop(exit_block_let, exit_block_let_setter, ExitBlock, Any);
  define_class(CleanupBlock, {ComputedProgram});
  define_prop(cleanup_block_body, cleanup_block_body_setter, CleanupBlock, Any);
  define_prop(cleanup_block_cleanup, cleanup_block_cleanup_setter, CleanupBlock, Any);

  define_class(HandlerBlock, {Monitor});

  define_analysis_of(BindExit, analyze_exit);
  define_analysis_of(UnwindProtect, analyze_cleanup);
  define_analysis_of(Monitor, analyze_monitor);
  define_analysis_of(HandlerBlock, analyze_children);
}

}  // namespace vob
