// Listing the installed handlers and running one by hand. A restart is simply a handler for a
// subclass of `<restart>`, there to be picked by a person.
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/seqx.h"
#include "vob/cols/vec.h"
#include "vob/conditions/internal.h"
#include "vob/fun.h"
#include "vob/macros.h"
#include "vob/mag.h"
#include "vob/math.h"
#include "vob/types.h"

namespace vob {

namespace {

// The argument is a class, not an instance, so the methods are specialized on subclass types. The
// closest one wins: a class under `Restart` gets the restart text even though the `Condition`
// method applies too.
void define_handler_descriptions() {
  define_generic(default_handler_description, {{"cond-type", t_lt(Condition)}}, Str);
  define_method(default_handler_description, {{"cond-type", t_lt(Condition)}},
                [](Value type) { return msg_to_str("Anonymous handler for %s", type); });
  define_method(default_handler_description, {{"cond-type", t_lt(Restart)}},
                [](Value type) { return msg_to_str("Anonymous restart of type %s", type); });
  define_method(default_handler_description, {{"cond-type", t_lt(ReplaceGenericRestart)}},
                [](Value) { return "Replace the generic function with an nul, congruent one"; });

  define_generic(describe_handler, {{"info", HandlerInfo}, "condition-type"}, Str);
  // The fallback ignores the info and describes the handler by its condition type alone.
  define_method(describe_handler, {{"info", HandlerInfo}, "condition-type"},
                [](Value, Value type) { return default_handler_description(type); });
  define_method(
      describe_handler, {{"info", SimpleHandlerInfo}, "condition-type"}, [](Value info, Value) {
        // Here the type is ignored instead: the text comes from the message and arguments that
        // were stored with the handler.
        return napp(msg_to_str, False, handler_info_message(info), handler_info_arguments(info));
      });
}

void define_condition_building() {
  const Parameters any_condition = {{"cond-type", t_lt(Condition)}, "in", "out"};
  define_generic(build_condition_interactively, any_condition, Condition);
  // Makes the condition with no initial values, so a class whose properties need filling in should
  // have a method of its own, as `SimpleCondition` does below.
  define_method(build_condition_interactively, any_condition,
                [](Value type, Value, Value) { return new_(type); });
  define_method(build_condition_interactively, {{"cond-type", t_lt(SimpleCondition)}, "in", "out"},
                [](Next next, Value type, Value input, Value output) {
                  // The next method makes the object first, and this one fills it in. A subclass
                  // can add its own questions in the same way.
                  const Value condition = next(type, input, output);
                  msg(output, "Condition format string: ");
                  // What is read is stored as it stands, without being evaluated. Each `read`
                  // takes one expression, so the arguments have to be typed as a single list.
                  condition_message_setter(read(input), condition);
                  msg(output, "Condition format arguments: ");
                  condition_arguments_setter(read(input), condition);
                  return condition;
                });

  const Parameters any_handler = {{"info", HandlerInfo}, "condition-type", "in", "out"};
  define_generic(build_condition_for_handler_interactively, any_handler, Condition);
  // Ignores the info and builds by type. A method on a subclass of `HandlerInfo` can ask questions
  // that suit one kind of handler.
  define_method(build_condition_for_handler_interactively, any_handler,
                [](Value, Value type, Value input, Value output) {
                  return build_condition_interactively(type, input, output);
                });
}

void walk_handlers(Value type, Value visit) {
  // The test runs from the handler's type to the wanted one, so asking for `Restart` finds
  // handlers for its subclasses but not a handler for every `Condition`. The order is that of the
  // current handlers.
  for (Value handler : list_items(the_current_handlers.get()))
    if (subtype_p(handler_condition_type(handler), type) && handler_active_p(handler))
      visit(handler);
}

// Prints the handlers and answers them in the same order, so a printed number n stands for the
// element at n - 1.
Value print_handlers(Value type, Value output) {
  const Value listed = vec();
  do_handlers_of_type(
      type, closure({"handler"}, [=](Value handler) {
        // The number is taken before the handler is added: the first finds an empty vector, prints
        // 1 and lands at index 0.
        msg(output, "%d. %s.\n", as_int(len(listed)) + 1,
            describe_handler(handler_info(handler), handler_condition_type(handler)));
        push_bang(listed, handler);
      }));
  return listed;
}

Value invoke_handler(Value handler, Value input, Value output) {
  const Value condition = build_condition_for_handler_interactively(
      handler_info(handler), handler_condition_type(handler), input, output);
  // The condition may come from a program's own building method, which can answer any condition,
  // so it is tested before the handler sees it.
  if (!handler_matches_p(handler, condition))
    error("Handler %= does not match condition %=", handler, condition);
  // Finds the handler's place in the list, because `run_handler` needs the handlers outside it.
  // With (a b c) installed, picking b runs it with (c) as the outer ones, and a is not offered the
  // condition.
  for (Value rest = the_current_handlers.get(); !is_end(rest); rest = tail_of(rest)) {
    if (head_of(rest) == handler) return run_handler(handler, condition, tail_of(rest));
    safe_point();
  }
  return error("Handler %= is not installed", handler);
}

Value ask_for_handler(Value type, Value input, Value output) {
  // Called through the language's function, which both prints the list and gives the vector that
  // the answer is looked up in.
  const Value handlers = list_handlers(type, output);
  msg(output, "Please pick a handler: ");
  const Value number = read(input);
  const Value index = minus(number, 1);
  // With three handlers, 1 to 3 become 0 to 2 and are accepted, while 0 gives -1 and 4 gives 3,
  // which are both errors.
  if (lt(index, 0) || !lt(index, len(handlers))) error("No such handler %d", number);
  return invoke_handler_interactively(elt(handlers, index), input, output);
}

}  // namespace

void define_restarts() {
  define_handler_descriptions();
  define_condition_building();

  const Parameter type = {"type", t_lt(Condition)};
  define_function(do_handlers_of_type, {type, {"f", Fun}}, walk_handlers);
  define_function(list_handlers, {type, "out"}, Vec, print_handlers);
  define_function(invoke_handler_interactively, {{"handler", Handler}, "in", "out"},
                  invoke_handler);
  define_function(choose_handler, {type, "in", "out"}, ask_for_handler);
}

}  // namespace vob
