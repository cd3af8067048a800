/*
 * Passes calls from C++ to the runtime's call entries through the current registers `tregs`.
 * `call_with` has `call_filled` lay the arguments on the stack, and that ends in `call_pushed`.
 */
#include "define/call.h"

#include "define/control.h"
#include "runtime.h"

extern "C" P Yno_next_methods_error;

namespace vob {

Value call(Value f) { return Value::from_word(vob_call0(tregs, 1, f.word())); }

Value call(Value f, Value a, Value b, Value c) {
  return Value::from_word(vob_call3(tregs, 1, f.word(), a.word(), b.word(), c.word()));
}

Value call(Value f, Value a, Value b, Value c, Value d) {
  return Value::from_word(vob_call4(tregs, 1, f.word(), a.word(), b.word(), c.word(), d.word()));
}

Value detail::call_pushed(Value function, Value next_methods, P* base, int count) {
  // Both registers are set only now, as filling in the arguments may have made calls of its own.
  tregs->dispatched = 0;
  tregs->next_methods = next_methods.word();
  return Value::from_word(vob_call_at(tregs, 1, function.word(), base, count));
}

Value call_with(Value function, Value next_methods, Slots leading, Rest spread) {
  return call_filled(function, next_methods, leading.size() + spread.size(), [&](auto store) {
    // The index runs on through both loops, so `spread` follows directly after `leading`.
    int i = 0;
    for (Value x : leading) store(i++, x);
    for (Value x : spread) store(i++, x);
  });
}

Value Next::none_left() {
  // It captures nothing, so one function is made and reused; the method comes in as the first
  // argument.
  return closure({"met", "args..."}, [](Value method, Rest arguments) {
    return Value::from_word(Yno_next_methods_error)(method, arguments.list());
  });
}

Value detail::signal_expired_function() {
  // If a handler resumes the error, its value becomes the answer of the expired call.
  return Value::from_word(runtime::signal_error("Function called outside its extent."));
}

}  // namespace vob
