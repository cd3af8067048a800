#include "vob/support/macros.h"

#include "vob/macros.h"

namespace vob {

void Pattern::fail() const {
  leave_(macro_error(name_, whole_));
  __builtin_unreachable();  // a pattern lives no longer than its exit
}

Value Pattern::next() {
  if (at_end()) fail();
  const Value element = head_of(rest_);
  rest_ = tail_of(rest_);
  return element;
}

Pattern Pattern::inside(Value element) const {
  if (!element.is(Lst)) fail();
  return {name_, whole_, element, leave_};
}

Pattern detail::match_macro_head(Value name, Value whole, Exit leave) {
  Pattern pattern = Pattern(name, whole, Nil, leave).inside(whole);
  if (pattern.next() != name) pattern.fail();
  return pattern;
}

void detail::register_macro(Value name, const Native& expander, SourceLine where) {
  const Value function = make_function(False, {"exp"}, Any, expander, where);
  YPmacro(module_being_entered().word(), name.word(), function.word());
}

}  // namespace vob
