// The read-eval-print loop. Each level handles every condition by opening the next level on top of
// the computation that signalled it.
#include "eval/top/internal.h"
#include "threads.h"

namespace vob::top_level {
namespace {

// What a level needs below the stack's limit to be of any use.
constexpr long words_for_a_level = 1500;

template <class Body>
Value with_handler(Value type, Value info, Value handler, Body body) {
  return sys_with_monitor(type, info, thunk([] { return true; }), handler, thunk(body));
}

// Runs `body` with a restart that takes `exit`.
template <class Body>
Value with_restart(Exit exit, Value message, Value message_arguments, Body body) {
  const Value info = new_(SimpleHandlerInfo, handler_info_message, message, handler_info_arguments,
                          message_arguments);
  const Value handler = closure({"condition", "resume"}, [=](Value, Value) { return exit(False); });
  return with_handler(Restart, info, handler, body);
}

void report(Value condition) {
  if (condition.is(KeyboardInterrupt)) return void(msg(out, "BREAK"));
  escape([&](Exit give_up) {
    const Value handler = closure({"condition", "resume"}, [=](Value, Value) {
      post("<RECURSIVE ERROR ABORTING...>");
      return give_up(False);
    });
    return with_handler(Error, k_default_handler_info, handler,
                        [=] { return msg(out, "ERROR: %s", describe_condition(condition)); });
  });
}

// Whether anything was read since the levels last used up the stack. If not, the fault is in the
// loop itself (`in` is closed, say), and starting afresh would only go round for ever.
bool input_has_moved_on = true;

// Whether the levels are being unwound for lack of room. A cleanup that fails on the way is
// reported but opens no level.
bool retreating = false;

// Failed calls and overflows, one on top of the other with no form evaluated in between, are the
// sign that the loop itself is broken.
constexpr int failures_before_repair = 3;
int failed_calls;
P overflows_before_form;
constinit Value exit_to_level_0;

// Whether the stack ran out so far that not even the handlers could be told.
bool overflow_unreported = false;

void retreat() {
  retreating = true;
  exit_to_level_0(False);
}

void note_failure(Value condition) {
  if (exit_to_level_0.is_null() || !condition.is(CallError)) return;
  if (++failed_calls == failures_before_repair && repair_library()) retreat();
}

void note_overflow(bool room_left) {
  if (exit_to_level_0.is_null() || retreating) return;
  if (room_left) {
    const P overflows = tregs->overflow_level - overflows_before_form;
    if (overflows == failures_before_repair && repair_library()) retreat();
  } else if (std::exchange(input_has_moved_on, false)) {
    overflow_unreported = true;
    retreat();
  }
}

Value input_line() { return in.is(InPort) ? port_line(in) : False; }

// One line may hold more faults than there is room for levels. Says whether it could be skipped.
bool skip_faulty_line() {
  if (failed_calls >= failures_before_repair) return false;
  const Value line_before = input_line();
  escape([](Exit give_up) {
    const Value handler = closure({"condition", "resume"}, [=](Value, Value) { give_up(False); });
    return with_handler(Error, k_default_handler_info, handler, [] { return gets(in); });
  });
  return input_line() != line_before;
}

Value start_afresh(const Level& level) {
  newline(out);
  if (std::exchange(retreating, true)) return level.top_exit(False);
  if (!input_has_moved_on && !skip_faulty_line())
    YPbreak(reinterpret_cast<P>("The top level cannot read its input."));
  input_has_moved_on = false;
  msg(out, "No room for another level; returning to level 0.");
  return level.top_exit(False);
}

Value open_next_level(const Level& level, Value condition, Exit next_cycle) {
  note_failure(condition);
  report(condition);
  if (retreating || !vob_make_room(words_for_a_level)) return start_afresh(level);
  sys_sys_top_sys_sys_top_in(level.number + 1, level.top_exit, level.quit_exit, True, level.env);
  return next_cycle(False);
}

Value read_form(const Level& level) {
  const Value line_before = input_line();
  const Value form =
      ensure([&] { return prompt_for_command_expression(level.env, level.number, "<= "); },
             [&] { input_has_moved_on |= input_line() != line_before; });
  input_has_moved_on = true;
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
  if (obey_command(level, form)) return;

  failed_calls = 0;
  overflows_before_form = tregs->overflow_level;
  const Value value = auto_eval(form, level.env);
  print_result_expression(level.env, level.number, "=> ", value);
  k_k_k = k_k;
  k_k = k;
  k = value;
}

void run_guarded_cycle(Level* level) {
  escape([=](Exit next_cycle) {
    const Value handler = closure({"condition", "resume"}, [=](Value condition, Value) {
      return open_next_level(*level, condition, next_cycle);
    });
    return with_handler(Condition, k_default_handler_info, handler, [=] {
      return with_restart(next_cycle, "Return to interpreter level %d", form(level->number),
                          [=] { run_cycle(*level); });
    });
  });
}

Value run_level(int number, Value top_exit, Value quit_exit, Value shows_restarts, Value env) {
  // Later, a wrong argument would fail inside the level's own handler.
  for (Value exit : {top_exit, quit_exit})
    if (!exit.is(Fun)) return type_error(exit, Fun);
  if (!env.is(StaticEnvironment)) return type_error(env, StaticEnvironment);

  return escape([&](Exit leave) {
    Level* const level = heap_copy(
        Level{number, top_exit, quit_exit, leave.function(), env, bool(shows_restarts), False});
    for (;;) run_guarded_cycle(level);
  });
}

Value run_top(Value modname) {
  if (!vob_overflow_hook) remember_library();
  vob_overflow_hook = note_overflow;
  return escape([=](Exit quit) {
    return with_restart(quit, "Exit the top-level interpreter", Nil, [=] {
      for (;;)
        escape([&](Exit afresh) {
          retreating = false;
          failed_calls = 0;
          if (std::exchange(overflow_unreported, false))
            msg(out, "Stack overflow, with no room left to handle it; returning to level 0.");
          return dynamic_let(exit_to_level_0, afresh.function(), [&] {
            return sys_sys_top_sys_sys_top_in(0, afresh.function(), quit.function(), False,
                                              runtime_environment(modname));
          });
        });
    });
  });
}

void print_head(Value env, Value level, Value label) {
  msg(out, "%s %=%s", module_name(find_environment_module(env)), level, label);
}

// ",word rest" becomes (cmd_word rest).
Value prompt_and_read(Value env, Value level, Value prompt) {
  print_head(env, level, prompt);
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
