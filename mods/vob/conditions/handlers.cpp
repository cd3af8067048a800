// Installing handlers, and searching them when a condition is signalled.
//
// The list of handlers stays as it is while one of them runs, so an error inside a handler is
// offered to that handler again. The one exception is a stack overflow, which is how such a
// recursion ends: it passes over the handlers that are running.
#include "define/frames.h"
#include "vob/class.h"
#include "vob/cols/seqx.h"
#include "vob/conditions/internal.h"
#include "vob/fun.h"
#include "vob/io/port.h"
#include "vob/support/fast_paths.h"
#include "vob/types.h"

namespace vob {

namespace {

// Whether a call of the handler with two arguments enters its code at once, and that code never
// looks at the function that resumes.
bool ignores_resume(Value user_handler) {
  const P function = user_handler.word();
  return vob_is_plain_call(function, 2) && vob_ignores_second_argument(function);
}

// The function of every handler that `%with-monitor` installs. It turns the program's protocol
// (resume with a value, or decline by returning) into that of handlers (call the next one).
Value wrap_handler(Value user_handler) {
  return closure("_handler-function_", {"condition", "_next-handler_"},
                 [=](Value condition, Value next_handler) {
                   bool declined = false;
                   const auto run = [&](Exit resume) {
                     user_handler(condition, resume.function());
                     declined = true;
                   };
                   const Value resumed =
                       ignores_resume(user_handler) ? escape_unseen(run) : escape(run);
                   return declined ? next_handler() : resumed;
                 });
}

// A wrapper does nothing after it has called the next handler. So the search gives it this
// function, which answers itself, and goes on in a loop: declining takes no stack.
constinit Value pass_on;
constinit Value wrapper_code;

// A test counts only once it has re-entered itself: the stack may run out in any innocent one.
bool is_running(Value handler) {
  const Value function = handler_function(handler);
  int tests = 0;
  for (Frame frame : frames()) {
    if (frame.function() == function) return true;
    if (frame.function() == handler_active_p && !frame.arguments().empty())
      tests += frame.arguments()[0] == handler;
  }
  return tests > 1;
}

// A running handler is not told of an overflow, so it gets room to guard itself against one.
constexpr int words_for_a_handler = 200;

// Whether a call of the test with no arguments enters its code at once, and that code does nothing
// but answer true, as the test of a `try` without one does.
bool is_always_true(Value test) {
  const P function = test.word();
  return vob_is_plain_call(function, 0) && vob_answers_true(function);
}

// What `handler-matches?` answers, which its checks need not be made for a handler.
bool matches(Value handler, Value condition) {
  if (!handler.is(Handler)) return bool(handler_matches_p(handler, condition));
  return is_instance(condition, handler_condition_type(handler)) &&
         (is_always_true(handler_test(handler)) || handler_active_p(handler));
}

Value search_handlers(Value condition, Value handlers) {
  if (const Value resumed = check_headroom(words_for_a_handler); !resumed.is_null()) return resumed;
  const bool overflow = condition.is(StackOverflow);
  for (Value rest = handlers; !is_end(rest); rest = tail_of(rest)) {
    const Value handler = head_of(rest);
    if ((overflow && is_running(handler)) || !matches(handler, condition)) continue;
    const Value function = handler_function(handler);
    if (fun_code(function) != wrapper_code) return run_handler(handler, condition, tail_of(rest));
    const Value outcome = function(condition, pass_on);
    if (outcome != pass_on) return outcome;
  }
  return default_handler(condition);
}

Value make_handler(Value type, Value info, Value test, Value function) {
  return new_instance(Handler, {{handler_condition_type, type},
                                {handler_info, info},
                                {handler_test, test},
                                {handler_function, function}});
}

// The list of handlers with a new one in front.
Value with_handler_added(Value type, Value info, Value test, Value user_handler) {
  const Value outer = the_current_handlers.get();
  const Value wrapper = wrap_handler(user_handler);
  const Value handler = fab_handler.as_built() ? make_handler(type, info, test, wrapper)
                                               : fab_handler(type, info, test, wrapper);
  return outer.is_exactly(Lst) ? cons(handler, outer) : push_bang(outer, handler);
}

Value with_monitor(Value type, Value info, Value test, Value user_handler, Value body) {
  const Value handlers = with_handler_added(type, info, test, user_handler);
  return dynamic_let(the_current_handlers, handlers, [&] { return body(); });
}

// A `try` compiled in place has no body function. Where the call of `%with-monitor` would fail its
// checks, the call is checked with this one in the body's place, which is never entered, so that
// the error and the value with which a handler resumes it are those of the call itself.
constinit Value body_stand_in;

bool fits_signature(Value type, Value info, Value test, Value handler) {
  return type.is_exactly(Class) && vob_is_subclass(type.word(), Value(Condition).word()) &&
         info.is(HandlerInfo) && test.is(Fun) && handler.is(Fun);
}

P check_with_stand_in(REGS* regs, P type, P info, P test, P handler) {
  P* const base = regs->sp;
  const P arguments[] = {body_stand_in.word(), handler, test, info, type};
  for (int i = 0; i < 5; ++i) base[i] = arguments[i];
  base[5] = 5;
  base[6] = sys_with_monitor.word();
  regs->sp = base + 7;
  const P resumed = YPPcheck_call_types(regs);
  regs->sp = base;
  return resumed;
}

}  // namespace

extern "C" {

P vob_open_handler(REGS* regs, CLEANUP_ENTRY* entry, P type, P info, P test, P handler) {
  using V = Value;
  if (!fits_signature(V::from_word(type), V::from_word(info), V::from_word(test),
                      V::from_word(handler)))
    if (const P resumed = check_with_stand_in(regs, type, info, test, handler)) return resumed;
  const Value handlers = with_handler_added(V::from_word(type), V::from_word(info),
                                            V::from_word(test), V::from_word(handler));
  if (const P resumed = vob_open_cleanup(regs, entry, PNUL)) return resumed;
  entry->saved = the_current_handlers.get().word();
  the_current_handlers.set(handlers);
  return PNUL;
}

P vob_close_handler(REGS* regs, CLEANUP_ENTRY* entry) {
  vob_leave_cleanup(regs, entry);
  the_current_handlers.set(Value::from_word(entry->saved));
  return vob_finish_cleanup(regs, entry);
}
}

// The search of `signal-handler-list`, whose checks a list of handlers needs not be made for.
Value signal_condition(Value condition) {
  const Value handlers = the_current_handlers.get();
  return handlers.is(Lst) ? search_handlers(condition, handlers)
                          : signal_handler_list(condition, handlers);
}

Value run_handler(Value handler, Value condition, Value outer_handlers) {
  return handler_function(handler)(
      condition, thunk([=] { return signal_handler_list(condition, outer_handlers); }));
}

void define_handlers() {
  const Value condition_class = t_lt(Condition);

  define_class(HandlerInfo, {Any});
  define_class(SimpleHandlerInfo, {HandlerInfo});
  define_prop(handler_info_message, SimpleHandlerInfo, Str);
  define_prop(handler_info_arguments, SimpleHandlerInfo, Lst, Nil);
  k_default_handler_info = new_(HandlerInfo);

  define_class(Handler, {Any});
  define_prop(handler_condition_type, Handler, condition_class);
  define_prop(handler_info, Handler, HandlerInfo);
  define_prop(handler_test, Handler, Fun);
  define_prop(handler_function, Handler, Fun);

  define_dynamic(the_current_handlers, Nil);
  vob_handlers_index = the_current_handlers.index;
  pass_on = thunk([] { return pass_on; });
  wrapper_code = fun_code(wrap_handler(False));
  body_stand_in = thunk([] { return internal_error("The body of a try was called."); });

  define_function(fab_handler,
                  {{"type", condition_class}, {"info", HandlerInfo}, {"test", Fun}, {"f", Fun}},
                  Handler, make_handler);
  define_function(sys_with_monitor,
                  {{"type", condition_class},
                   {"info", HandlerInfo},
                   {"test-fun", Fun},
                   {"user-handler", Fun},
                   {"main-fun", Fun}},
                  with_monitor);

  define_function(handler_active_p, {{"handler", Handler}}, Log,
                  [](Value handler) { return bool(handler_test(handler)()); });
  define_function(handler_matches_p, {{"handler", Handler}, {"condition", Condition}}, Log,
                  [](Value handler, Value condition) {
                    return is_instance(condition, handler_condition_type(handler)) &&
                           handler_active_p(handler);
                  });
  define_function(signal_handler_list, {{"condition", Condition}, {"handlers", Lst}},
                  search_handlers);

  define_generic(default_handler, {{"c", Condition}});
  define_method(default_handler, {{"c", Condition}}, [](Value) { return False; });
  define_method(default_handler, {{"c", SeriousCondition}}, [](Value c) {
    msg(out, "%s\n", describe_condition(c));
    YPinvoke_debugger(c.word());
  });
}

}  // namespace vob
