// Looking at the frames of a computation that failed. They lie between the frame of the newest
// level, whose name begins with "%%top%%", and that of a runner, whose name begins with
// "%%bottom%%".
#include "eval/top/internal.h"

namespace vob::top_level {
namespace {

// Numbers and prints the stack frames that belong to the failed computation. One walk serves all
// the printing commands: it skips frames until it meets that of a level, counts from there, and
// leaves at the first runner frame. The walk relies on these name prefixes, so functions that act
// as levels or runners must carry them. The two macros at the end give programs in the language
// the same walk, with and without the limits.
constexpr char level_marker[] = "%%top%%";
constexpr char runner_marker[] = "%%bottom%%";

// Calls `visit(number, function, arguments)` for each of those frames, the newest first.
template <class Visit>
Value for_user_frames(Visit visit) {
  // The exit is how the walk ends early: `do_stack_frames` is left from inside the callback, and
  // the answer is then False.
  return escape([&](Exit stop) {
    int position = 0, level_position = 0;
    bool seen_level = false;
    const auto consider = [&](Value function, Value reversed_arguments) {
      const Value symbol = fun_name(function);
      const std::string_view name = symbol ? as_text(as(Str, symbol)) : "";
      // Counts every frame, also those before the level. If the level is at position 4, that
      // number is stored as the offset, and the next frame, at 5, becomes number 1.
      const int number = position++ - level_position;
      if (seen_level) {
        // Leaves before the visit, so the runner's own frame is not shown.
        if (name.starts_with(runner_marker)) stop(False);
        // The arguments arrive last first and are turned round, so that they match the order of
        // the parameters.
        visit(number, function, reversed_items(reversed_arguments));
      }
      // Checked after the visit, so the level's frame only switches visiting on and is not visited
      // itself.
      if (name.starts_with(level_marker)) {
        level_position = number;
        seen_level = true;
      }
    };
    return lend({"fun", "args"}, consider, [](Value walker) { return do_stack_frames(walker); });
  });
}

void end_frame_line(Value function) {
  msg_src_loc(function);
  newline(out);
}

void print_frame(int number, Value function, Value args) {
  msg(out, "[%=] %= %=", number, function, args);
  end_frame_line(function);
}

void define_walks() {
  define_method(backtrace, {}, [] { return for_user_frames(print_frame); });

  define_method(bt, {}, [] {
    return for_user_frames([](int number, Value function, Value) {
      msg(out, "[%=] %=", number, function);
      end_frame_line(function);
    });
  });

  // The walk is not cut short after a match. A number that no frame has prints nothing.
  define_method(frame, {{"n", Int}}, [](int n) {
    return for_user_frames([=](int number, Value function, Value args) {
      if (number == n) print_frame(number, function, args);
    });
  });

  define_method(frame_var, {{"n", Int}, {"name", Sym}}, [](int n, Value name) {
    // This second exit carries the value out through the walk. If no frame has the number, the
    // answer is that of the walk itself, False when it stopped at a runner.
    return escape([&](Exit answer) {
      return for_user_frames([&](int number, Value function, Value args) {
        // The position of the name among the parameters picks the argument, which works because
        // the walk has put the arguments in order.
        if (number == n) answer(elt(args, pos(fun_names(function), name)));
      });
    });
  });
}

// ---- The same walks for programs ----

Value expand_for_frames(Pattern operands) {
  const auto [variables, body] = operands.take_with_rest<1>();
  const auto [num, fun, args] = operands.inside(variables).take<3>();
  // The counter lives outside the callback and is raised after the body, so the body sees 0 for
  // the first frame.
  const Value visit = form("let"_sym, form(form(args, form("rev"_sym, "_args"_sym))), splice(body),
                           form("incf"_sym, num));
  return form("let"_sym, form(form(num, 0)),
              form("do-stack-frames"_sym, form("fun"_sym, form(fun, "_args"_sym), visit)));
}

Value expand_for_user_frames(Pattern operands) {
  const auto [variables, body] = operands.take_with_rest<1>();
  const auto [num, fun, args] = operands.inside(variables).take<3>();
  const Value seen_top = "_seen-top"_sym, top_num = "_top-num"_sym, name = "_name"_sym;
  const auto is_named = [=](const char* marker) { return form("prefix?"_sym, name, marker); };

  const Value symbol = form("fun-name"_sym, fun);
  const Value name_text = form("if"_sym, symbol, form("as"_sym, "<str>"_sym, symbol), "");
  // Mirrors the C++ walk, including its order: the runner test and the body come before the level
  // test. `_num` counts all frames, and the user's variable is bound to the distance from the
  // level.
  const Value visit =
      form("let"_sym, form(form(name, name_text), form(num, form("-"_sym, "_num"_sym, top_num))),
           form("when"_sym, seen_top,
                form("if"_sym, is_named(runner_marker), form("break"_sym, False),
                     form("seq"_sym, splice(body)))),
           form("when"_sym, is_named(level_marker), form("set"_sym, top_num, num),
                form("set"_sym, seen_top, True)));
  // The exit is called `break` in plain sight of the body, so the body can end the walk early with
  // `(break value)`.
  return form("esc"_sym, "break"_sym,
              form("let"_sym, form(form(seen_top, False), form(top_num, 0)),
                   form("for-frames"_sym, form("_num"_sym, fun, args), visit)));
}

}  // namespace

void define_backtraces() {
  define_method(do_stack_frames, {"fun"},
                [](Value fun) { return Value::from_word(YPdo_stack_frames(fun.word())); });

  define_method(msg_src_loc, {"f"}, [](Value f) {
    // Only methods are asked for a location. For anything else, or a method without one, nothing
    // is printed and the answer is False.
    const Value location = f.is(Met) ? fun_src_loc(f) : False;
    if (!location.is(SrcLoc)) return False;
    return msg(out, " %s:%d", src_loc_file(location), src_loc_line(location));
  });

  define_walks();
  define_macro("for-frames", expand_for_frames);
  define_macro("for-user-frames", expand_for_user_frames);
}

}  // namespace vob::top_level
