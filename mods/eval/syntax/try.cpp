// `(try spec handler form ...)` falls into five forms: the condition type, the handler's info, a
// test function, the handler and a body function.
#include "eval/syntax/internal.h"
#include "vob/class.h"
#include "vob/cols/lst.h"
#include "vob/conditions.h"
#include "vob/fun.h"

namespace vob::syntax {
namespace {

// Takes a `try` form apart into a tuple of five forms. The spec is brought to a list of options,
// each a name followed by its values, and this lookup gives the values of the first option with
// the wanted name, or a default. The type, info and test forms are each made from that list, and
// the body becomes a function of no parameters.
Value option_values(Value options, Value name, Value missing) {
  for (Value option : list_items(options))
    if (head_of(option) == name) return tail_of(option);
  return missing;
}

// Accepts exactly one value: `(<error>)` gives `<error>`, while an empty list or two values is a
// syntax error.
Value only_value(Value values, const char* complaint) {
  return !is_end(values) && is_end(tail_of(values)) ? head_of(values)
                                                    : syntax_error(complaint, values);
}

Value condition_type(Value options) {
  // The default is wrapped in a list because `only_value` expects the values of an option, not a
  // bare type.
  return only_value(find_option(options, "type"_sym, form(own(Condition))),
                    "Malformed TRY condition type: %=");
}

Value handler_info(Value options) {
  const Value info = find_option(options, "info"_sym, False);
  const Value description = find_option(options, "description"_sym, False);
  // False means that the option is absent. An option written without values gives an empty list,
  // which still counts as present.
  if (info && description)
    return syntax_error("TRY may only have one of INFO or DESCRIPTION: %=", options);
  if (info) return only_value(info, "Malformed TRY info expression: %=");
  if (!description) return "$default-handler-info"_sym;
  if (is_end(description)) return syntax_error("Malformed TRY description: %=", description);
  // `(description "Skip %=" x)` becomes a call that creates a `SimpleHandlerInfo` with the message
  // and `(lst x)`. The arguments stay forms, to be evaluated when the call runs.
  return form(own(new_), own(SimpleHandlerInfo),                //
              own(handler_info_message), head_of(description),  //
              own(handler_info_arguments), form(own(lst), splice(tail_of(description))));
}

Value expand(Value exp) {
  // At least the tag, the spec and the handler must be there. The body may be empty.
  if (!is_headed_by(exp, "try"_sym) || is_end(after(exp, 2)))
    return syntax_error("Malformed TRY expression: %=", exp);
  const Value spec = elt(exp, 1);
  // A bare symbol is short for the type: `<error>` is read as `((type <error>))`.
  const Value options = spec.is(Sym) ? form(form("type"_sym, spec)) : spec;

  // Separate statements fix the order, so a form with several mistakes reports the one in its type
  // first.
  const Value type = sexpr_monitor_type(options);
  const Value info = sexpr_monitor_info(options);
  const Value test = sexpr_monitor_test(options);
  return tuple_of(type, info, test, elt(exp, 2), sexpr_monitor_body(after(exp, 3)));
}

}  // namespace

void define_try() {
  define_function(find_option, {{"options", Lst}, {"option", Sym}, "default"}, option_values);
  define_method(sexpr_monitor_type, {{"options", Lst}}, condition_type);
  define_method(sexpr_monitor_info, {{"options", Lst}}, handler_info);
  // Without a `test` option the function simply answers True. Given several forms, all of them
  // become its body.
  define_method(sexpr_monitor_test, {{"options", Lst}}, Lst, [](Value options) {
    return sexpr_make_anonymous_method(Nil, find_option(options, "test"_sym, form(True)));
  });
  define_method(sexpr_monitor_body, {{"body", Lst}}, Lst,
                [](Value body) { return sexpr_make_anonymous_method(Nil, body); });
  define_method(sexpr_monitor_expand, {{"exp", Lst}}, expand);
}

}  // namespace vob::syntax
