#include "eval/top/recovery.h"

#include "threads.h"
#include "vob/support/handlers.h"

namespace vob::top_level::recovery {

constinit Value exit_to_level_0;

namespace {

// What a level needs below the stack's limit to be of any use.
constexpr long words_for_a_level = 1500;

// Whether anything was read since the levels last used up the stack. If not, the fault is in the
// loop itself (`in` is closed, say), and starting afresh would only go round for ever.
bool input_has_moved_on = true;

// Whether the levels are being unwound for lack of room. A cleanup that fails on the way is
// reported but opens no level.
bool retreating = false;

// Failed calls, failed reports and overflows, one on top of the other with no form or command in
// between, are the sign that the loop itself is broken.
constexpr int failures_before_repair = 3;
int failed_calls;
P overflows_before_form;

// Whether the stack ran out so far that not even the handlers could be told.
bool overflow_unreported = false;

// Whether a level is reading its next form or command.
bool reading_form = false;

// Whether the input stands in the middle of a line: a form leaves the rest of its line unread, a
// command takes the whole line.
bool inside_line = false;

void retreat() {
  retreating = true;
  exit_to_level_0(False);
}

// Answers whether anything was dropped.
bool drop_rest_of_line() {
  const Value line_before = input_line();
  escape([](Exit give_up) {
    return with_handler(
        Error, [&](Value, Value) { give_up(False); }, [] { return gets(in); });
  });
  inside_line = false;
  return input_line() != line_before;
}

// What follows on the line was read with a broken loop, or was meant for the state that the
// repair undoes, so it goes too.
void repair_and_retreat() {
  if (!repair_library()) return;
  if (inside_line) drop_rest_of_line();
  retreat();
}

void count_failure() {
  if (exit_to_level_0.is_null()) return;
  if (++failed_calls == failures_before_repair) repair_and_retreat();
}

void note_overflow(bool room_left) {
  if (exit_to_level_0.is_null() || retreating) return;
  if (room_left) {
    const P overflows = tregs->overflow_level - overflows_before_form;
    if (overflows == failures_before_repair) repair_and_retreat();
  } else if (std::exchange(input_has_moved_on, false)) {
    overflow_unreported = true;
    retreat();
  }
}

// One line may hold more faults than there is room for levels. Says whether it could be skipped.
bool skip_faulty_line() {
  if (failed_calls >= failures_before_repair) return false;
  return drop_rest_of_line();
}

}  // namespace

void begin_level_0() {
  if (!vob_overflow_hook) remember_library();
  vob_overflow_hook = note_overflow;
  retreating = false;
  failed_calls = 0;
  if (std::exchange(overflow_unreported, false))
    msg(out, "Stack overflow, with no room left to handle it; returning to level 0.");
}

Value input_line() { return in.is(InPort) ? port_line(in) : False; }

void note_input_read() {
  input_has_moved_on = true;
  inside_line = true;
}

void note_line_taken() { inside_line = false; }

void note_form_reached() {
  failed_calls = 0;
  overflows_before_form = tregs->overflow_level;
}

void note_failure(Value condition) {
  if (condition.is(CallError)) count_failure();
}

// A failed call has been counted already.
void note_failed_report(Value condition) {
  if (!condition.is(CallError)) count_failure();
}

void note_reading(bool reading) { reading_form = reading; }

bool repair_failed_read(Value condition) {
  if (!reading_form || !condition.is(CallError) || exit_to_level_0.is_null()) return false;
  reading_form = false;
  if (!repair_input()) return false;
  if (inside_line) drop_rest_of_line();
  failed_calls = 0;
  return true;
}

bool make_room_for_level() {
  if (!retreating && vob_make_room(words_for_a_level)) return true;
  newline(out);
  if (std::exchange(retreating, true)) return false;
  if (!input_has_moved_on && !skip_faulty_line())
    YPbreak(reinterpret_cast<P>("The top level cannot read its input."));
  input_has_moved_on = false;
  msg(out, "No room for another level; returning to level 0.");
  return false;
}

}  // namespace vob::top_level::recovery
