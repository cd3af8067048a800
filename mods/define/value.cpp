/*
 * Makes strings, tuples, reps and symbols through the run-time's own constructors, and holds the
 * slow path of the checked conversions.
 */
#include "define/value.h"

#include "runtime.h"

extern "C" P YPsnul, YPtnul, YPrnul;

namespace vob {

Value::Value(std::string_view text)
    : Value(from_word(YPsb_with_len(P(text.data()), text.size()))) {}

Value make_str(int length, char fill) {
  return Value::from_word(length == 0 ? YPsnul : YPPsfab(length, fill));
}

Value make_tup(int length, Value fill) {
  return Value::from_word(length == 0 ? YPtnul : YPPtfab(length, fill.word()));
}

Value make_rep(int length, Value fill) {
  return Value::from_word(length == 0 ? YPrnul : YPPrfab(length, fill.word()));
}

Value require_class(Value x, int boot_class_id, Value fallback) {
  const Value klass = Value::at(vob_boot_classes[boot_class_id]);
  const Value resumed = check_type(x, klass);
  // The exact class is demanded, because callers read the result unchecked.
  return resumed.is_exactly(klass) ? resumed : fallback;
}

bool is_instance(Value x, Value type) { return runtime::is_instance(x.word(), type.word()); }

Value intern(std::string_view name) {
  // Calls the function as built, so a program that assigns the variable does not change how names
  // are interned.
  return Value::from_word(vob_call1(tregs, 1, Yfab_sym[VOB_BUILT], Value(name).word()));
}

}  // namespace vob
