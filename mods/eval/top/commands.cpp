// The commands of the top level, which are typed after a comma. Their operands are not evaluated.
#include "eval/top/internal.h"

namespace vob::top_level {
namespace {

// Maps the commands of the top level to actions through a constant table. A form is looked up by
// its head and its number of operands, and the action found is given the current level and the
// operands as written. Actions change the level, leave it through one of its exits, set the
// dynamic `run`, or call the backtrace functions.
struct Command {
  const char* head;
  int operand_count;
  Action action;
};

// Does nothing if `k_v2c_eval_p` is false, so `cmd_v2c-eval` and `cmd_auto-eval` then leave the
// runner as it is. The `ast` and `vm` commands set it regardless.
void choose_compiling_runner(Value runner) {
  if (k_v2c_eval_p) run.set(runner);
}

// The actions capture nothing and reach all state through their `Level`. They take their operands
// without checking, relying on the count given here, so keep the two in step.
constexpr Command commands[] = {
    {"cmd_quit", 0, [](Level& level, Value) { level.quit_exit(False); }},
    {"cmd_up", 0, [](Level& level, Value) { level.leave_exit(False); }},
    {"cmd_top", 0, [](Level& level, Value) { level.top_exit(False); }},
    {"cmd_handlers", 0, [](Level&, Value) { list_handlers(Condition, out); }},
    {"cmd_restarts", 0, [](Level&, Value) { list_handlers(Restart, out); }},
    {"cmd_restart", 1,
     [](Level& level, Value operands) { do_restart(level.restarts, head(operands)); }},
    {"cmd_in", 1,
     [](Level& level, Value operands) { level.env = runtime_environment(head(operands)); }},
    {"cmd_v2c-eval", 0,
     [](Level&, Value) { choose_compiling_runner(sys_sys_bottom_sys_sys_v2c_run); }},
    {"cmd_ast-eval", 0, [](Level&, Value) { run.set(sys_sys_bottom_sys_sys_ast_run); }},
    {"cmd_vm-eval", 0, [](Level&, Value) { run.set(sys_sys_bottom_sys_sys_vm_run); }},
    {"cmd_auto-eval", 0, [](Level&, Value) { choose_compiling_runner(auto_run); }},
    {"cmd_bt", 0, [](Level&, Value) { bt(); }},
    {"cmd_backtrace", 0, [](Level&, Value) { backtrace(); }},
    {"cmd_frame", 1, [](Level&, Value operands) { frame(head(operands)); }},
    {"cmd_frame-var", 2,
     [](Level& level, Value operands) {
       // Fetched before printing starts; the operands are the frame number and then the variable's
       // name, both unevaluated.
       const Value value = frame_var(head(operands), head(tail(operands)));
       print_result_expression(level.env, level.number, "=> ", value);
     }},
};

}  // namespace

Action action_of_command(Value form) {
  if (!form.is(Lst) || !head(form).is(Sym)) return nullptr;
  // Head and count must both match: `(cmd_frame 2)` is a command, but `(cmd_frame)` gives a null
  // action, just like an ordinary form.
  for (const Command& command : commands)
    if (head(form) == intern(command.head) && count_items(tail(form)) == command.operand_count)
      return command.action;
  return nullptr;
}

void define_commands() {
  define_function(do_restart, {"restarts", "n"}, [](Value restarts, Value n) {
    if (!restarts) return error("No restarts available.\n");
    // Restarts are numbered from 1 for the user. With three of them, 1 to 3 are accepted, and 3
    // picks element 2 below.
    if (!gt(n, 0) || gt(n, len(restarts))) return error("No restart #%d.\n", n);
    return invoke_handler_interactively(elt(restarts, minus(n, 1)), in, out);
  });
}

}  // namespace vob::top_level
