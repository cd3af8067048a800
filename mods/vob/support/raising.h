// Signalling from native code. Each function answers the value with which a handler resumes.
#pragma once

#include "define/define.h"
#include "vob/class.h"
#include "vob/conditions.h"
#include "vob/macros.h"
#include "vob/support/fast_paths.h"

namespace vob {

// Signals a new condition: `raise(RangeError, range_error_key, key, ...)`.
template <class... Props>
Value raise(const ClassVariable& klass, const Props&... props) {
  return sig(new_(klass, props...));
}

// `klass` has no props but the two of a simple condition.
inline Value simple_condition(const ClassVariable& klass, Value message, Rest args) {
  return new_instance(klass, {{condition_message, message}, {condition_arguments, args.list()}});
}

// The body of a function `(msg args|...)` that signals such a condition.
inline auto raising_with_message(const ClassVariable& klass) {
  return [&klass](Value message, Rest args) { return sig(simple_condition(klass, message, args)); };
}

inline Value raise_unbound_variable(Value name) {
  return raise(UnboundVariableError, unbound_variable_error_variable, name);
}

}  // namespace vob
