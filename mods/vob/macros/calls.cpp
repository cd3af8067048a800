// Calling the next method, applying a function, and assigning several props of one object.
#include "vob/macros/internal.h"

namespace vob {

namespace {

// `last` is a list of the forms that follow the arguments in the call.
Value next_method_call(Value arguments, Value last) {
  // The tail of the methods is passed on, so a further `sup` in the called method moves one step
  // down the chain.
  const Value methods = "next-mets"_sym;
  const Value check = form(own(at_checked_next_methods), form("%fun-reg"_sym),
                           form("%next-methods"_sym), splice(arguments));
  return form("let"_sym, form(form(methods, check)),
              form(own(napp), form(own(head), methods), form(own(tail), methods), splice(arguments),
                   splice(last)));
}

// The object is evaluated once and is also the answer: `(renew p x 1)` becomes `(let ((v p)) (set
// (x v) 1) v)`, where `v` is a fresh name. A last getter without a value gets `Nil`.
Value expand_renew(Pattern operands) {
  const Value object = operands.next();
  const Value variable = gensym();
  ListBuilder assignments;
  while (!operands.at_end()) {
    const Value getter = operands.next();
    const Value value = operands.at_end() ? Nil : operands.next();
    assignments.add(form("set"_sym, form(getter, variable), value));
  }
  return form("let"_sym, form(form(variable, object)), splice(assignments.list()), variable);
}

}  // namespace

void define_call_macros() {
  define_function(at_checked_next_methods, {"met", "nxt-mets", "args..."},
                  [](Value method, Value methods, Rest args) {
                    // Both an unset value and an empty list mean that no method is left.
                    return methods && methods != Nil ? methods
                                                     : no_next_methods_error(method, args.opts());
                  });

  // `napp` takes a list of further arguments at the end. `sup` supplies an empty one, while
  // `app-sup` adds nothing, so its own last operand fills that place.
  define_macro(
      "sup", [](Pattern operands) { return next_method_call(operands.rest(), form(quoted(Nil))); });
  define_macro("app-sup", [](Pattern operands) { return next_method_call(operands.rest(), Nil); });
  define_macro("app", [](Pattern operands) {
    const auto [function, arguments] = operands.take_with_rest<1>();
    // False stands for the next methods, since a plain application has none.
    return form(own(napp), function, False, splice(arguments));
  });
  define_macro("renew", expand_renew);
}

}  // namespace vob
