// The read-eval-print loop. Each level handles every condition by opening the next level on top of
// the computation that signalled it.
#include "eval/top/internal.h"
#include "eval/top/recovery.h"
#include "vob/support/handlers.h"

namespace vob::top_level {
namespace {

// The description is worked out before anything of the line is written. If that fails, the
// condition is given in the plain form of a part that failed to print.
void report(Value condition) {
  if (condition.is(KeyboardInterrupt)) return void(msg(out, "BREAK"));
  bool described = true;
  const Value description = escape([&](Exit give_up) {
    const auto fail = [&](Value, Value) {
      described = false;
      return give_up(False);
    };
    return with_handler(Error, fail, [&] { return describe_condition(condition); });
  });
  if (!described) recovery::note_failed_report(condition);
  escape([&](Exit give_up) {
    const auto abort_report = [&](Value, Value) {
      post("<RECURSIVE ERROR ABORTING...>");
      recovery::note_failed_report(condition);
      return give_up(False);
    };
    return with_handler(Error, abort_report, [&] {
      if (described) return msg(out, "ERROR: %s", description);
      msg(out, "ERROR: ");
      write_plain(out, condition);
      return False;
    });
  });
}

Value open_next_level(const Level& level, Value condition) {
  recovery::note_failure(condition);
  report(condition);
  // No new level could read any better.
  if (recovery::repair_failed_read(condition)) return level.next_cycle(False);
  if (!recovery::make_room_for_level()) return level.top_exit(False);
  return sys_sys_top_sys_sys_top_in(level.number + 1, level.top_exit, level.quit_exit, True,
                                    level.env);
}

Value read_form(const Level& level) {
  const Value line_before = recovery::input_line();
  recovery::note_reading(true);
  const Value form =
      ensure([&] { return prompt_for_command_expression(level.env, level.number, "<= "); },
             [&] {
               recovery::note_reading(false);
               if (recovery::input_line() != line_before) recovery::note_input_read();
             });
  recovery::note_input_read();
  return form;
}

void run_cycle(Level& level) {
  newline(out);
  if (level.shows_restarts) {
    msg(out, "Type \",restart N\" to restart execution:\n");
    level.restarts = list_handlers(Restart, out);
    level.shows_restarts = false;
  }

  const Value form = read_form(level);
  if (eof_object_p(form)) level.quit_exit(False);
  const Action command = action_of_command(form);
  recovery::note_form_reached();
  if (command) {
    recovery::note_line_taken();
    return command(level, tail(form));
  }

  const Value value = auto_eval(form, level.env);
  print_result_expression(level.env, level.number, "=> ", value);
  k_k_k = k_k;
  k_k = k;
  k = value;
}

[[noreturn]] void run_cycles(Level& level) {
  for (;;)
    escape([&](Exit next_cycle) {
      level.next_cycle = next_cycle.function();
      run_cycle(level);
    });
}

// The level's handlers are installed once, around all its cycles, and take the exit of the cycle
// that is running. So the restart that the level lists stays installed for as long as it stands.
Value run_guarded_cycles(Level& level) {
  const auto nest = [&](Value condition, Value) {
    open_next_level(level, condition);
    return level.next_cycle(False);
  };
  const auto end_cycle = [&](Value, Value) { return level.next_cycle(False); };
  return with_handler(Condition, nest, [&] {
    return with_handler(Restart, restart_info("Return to interpreter level %d", level.number),
                        end_cycle, [&] { run_cycles(level); });
  });
}

Value run_level(int number, Value top_exit, Value quit_exit, Value shows_restarts, Value env) {
  // Later, a wrong argument would fail inside the level's own handler.
  for (Value exit : {top_exit, quit_exit})
    if (!exit.is(Fun)) return type_error(exit, Fun);
  if (!env.is(StaticEnvironment)) return type_error(env, StaticEnvironment);

  return escape([&](Exit leave) {
    Level level{number, top_exit, quit_exit, leave.function(), False, env, bool(shows_restarts),
                False};
    return run_guarded_cycles(level);
  });
}

Value run_level_0(Value modname, Exit afresh, Exit quit) {
  recovery::begin_level_0();
  return dynamic_let(recovery::exit_to_level_0, afresh.function(), [&] {
    return sys_sys_top_sys_sys_top_in(0, afresh.function(), quit.function(), False,
                                      runtime_environment(modname));
  });
}

Value run_top(Value modname) {
  return escape([&](Exit quit) {
    return with_restart(Restart, restart_info("Exit the top-level interpreter"), [&] {
      for (;;) escape([&](Exit afresh) { return run_level_0(modname, afresh, quit); });
    });
  });
}

void print_head(Value env, Value level, Value label) {
  msg(out, "%s %=%s", module_name(find_environment_module(env)), level, label);
}

// A prompt that could be printed only in part, or not at all, tells of a print setting that holds
// nonsense. Above level 0 it may be a binding of the computation that failed.
void print_prompt(Value env, Value level, Value prompt) {
  const unsigned plain_parts = parts_written_plain(), cut = values_written_cut();
  print_head(env, level, prompt);
  if (parts_written_plain() == plain_parts && values_written_cut() == cut) return;
  if (!repair_print_settings(level == 0)) return;
  newline(out);
  print_head(env, level, prompt);
}

// ",word rest" becomes (cmd_word rest).
Value prompt_and_read(Value env, Value level, Value prompt) {
  print_prompt(env, level, prompt);
  force_out(out);
  const Value form = read(in);
  if (!form.is(Lst) || head(form) != "unquote"_sym) return form;
  // The newline keeps a comment from swallowing the parenthesis.
  const Value operands = read_from_string(joined("(", as_text(gets(in)), "\n)"));
  return pair(cat_sym("cmd_", head(tail(form))), operands);
}

}  // namespace

void define_levels() {
  k = k_k = k_k_k = False;

  define_method(prompt_for_command_expression, {"env", "level", "prompt"}, prompt_and_read);
  define_method(print_result_expression, {"env", "level", "label", "result"},
                [](Value env, Value level, Value label, Value result) {
                  print_head(env, level, label);
                  return write(out, result);
                });
  define_method(sys_sys_top_sys_sys_top_in, {"level", "top", "quit", "show-restarts?", "ct-env"},
                run_level);
  define_method(top, {{"modname", Sym}}, run_top);
}

}  // namespace vob::top_level
