// What the printer's sources share.
#pragma once

#include "vob/boot.h"
#include "vob/conditions.h"
#include "vob/io/write.h"
#include "vob/support/handlers.h"
#include "vob/support/ports.h"

namespace vob::printer {

void define_literal_forms();
void define_container_forms();
void define_type_forms();
void define_messages();

// Whether `count` has come to a print limit, which a program may have set to any magnitude.
bool has_reached(int count, const DynamicVariable& limit);

// Writes the text that `convert()` answers, or else `x` in the plain form.
template <class Convert>
void write_converted(Value port, Value x, Convert convert) {
  bool failed = false;
  const Value text = escape([&](Exit give_up) {
    const auto fail = [&](Value, Value) {
      failed = true;
      return give_up(False);
    };
    return with_handler(Error, fail, convert);
  });
  return failed ? write_plain(port, x) : void(puts(port, text));
}

// Adds a method shaped like those of `recurring-write`: `body(port, x, depth, recur)`.
inline void define_recurring(FunctionVariable& generic, Value type, const Native& body,
                             SourceLine where = {}) {
  define_method(generic, {{"port", OutPort}, {"x", type}, {"d", Int}, {"recur", Fun}}, body, where);
}

inline void define_form(Value type, const Native& body, SourceLine where = {}) {
  define_recurring(recurring_write, type, body, where);
}

}  // namespace vob::printer
