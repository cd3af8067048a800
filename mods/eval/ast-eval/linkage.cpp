// How code that is compiled and loaded on the fly reaches the bindings of the running system. It
// names each in a `VOB_DLVAR`, whose binding is looked up at the first use.
#include "dlvrt.h"
#include "eval/ast-eval/internal.h"
#include "vob/support/text.h"

// A primitive of this module, under its C name.
#define PRIMITIVE(name) YevalSast_evalYP##name

namespace vob::interpreter {
namespace {

// Records, strings and bindings cross the C boundary as plain machine words, so `address` must be
// that of a live `VOB_DLVAR`.
VOB_DLVAR& record_at(P address) { return *reinterpret_cast<VOB_DLVAR*>(address); }

Value symbol_at(P name) { return intern(c_string(name)); }

Value environment_at(P module_name) {
  return unchecked_runtime_environment(symbol_at(module_name));
}

}  // namespace

extern "C" {

P PRIMITIVE(dlvar_nam)(P record) { return P(record_at(record).name); }
P PRIMITIVE(dlvar_mod)(P record) { return P(record_at(record).module); }
// Zero means that the binding has not been looked up yet; `dlvar` relies on this.
P PRIMITIVE(dlvar_binding)(P record) { return record_at(record).binding; }
P PRIMITIVE(dlvar_setter)(P binding, P record) { return record_at(record).binding = binding; }

P PRIMITIVE(lookup_binding)(P module_name, P name) {
  return find_binding(symbol_at(name), environment_at(module_name)).word();
}

P PRIMITIVE(define_binding)(P module_name, P name) {
  return ast_define_binding(environment_at(module_name), symbol_at(name), False, "global"_sym)
      .word();
}

// An existing binding is preferred whatever its kind; only when the lookup gives False is a new
// global one defined.
P PRIMITIVE(ensure_binding)(P module_name, P name) {
  const P found = PRIMITIVE(lookup_binding)(module_name, name);
  return found != YPfalse ? found : PRIMITIVE(define_binding)(module_name, name);
}

// The binding is stored in the record, so later uses skip the lookup by name. It is the binding
// that is kept and not its value, so later assignments are still seen.
P PRIMITIVE(dlvar)(P record) {
  if (const P known = PRIMITIVE(dlvar_binding)(record)) return known;
  const P binding =
      PRIMITIVE(ensure_binding)(PRIMITIVE(dlvar_mod)(record), PRIMITIVE(dlvar_nam)(record));
  return PRIMITIVE(dlvar_setter)(binding, record);
}

P PRIMITIVE(binding_value_of)(P binding) { return read_binding(Value::from_word(binding)).word(); }

P PRIMITIVE(binding_value_of_setter)(P value, P binding) {
  return write_binding(Value::from_word(value), Value::from_word(binding)).word();
}

// The test for False comes first because `has_value` expects a binding. The fallback is returned
// both when there is no binding and when the binding has no value.
P PRIMITIVE(binding_value_or_of)(P binding, P fallback) {
  const bool bound = binding != YPfalse && has_value(Value::from_word(binding));
  return bound ? PRIMITIVE(binding_value_of)(binding) : fallback;
}

P PRIMITIVE(binding_value)(P record) {
  return PRIMITIVE(binding_value_of)(PRIMITIVE(dlvar)(record));
}

P PRIMITIVE(binding_value_setter)(P value, P record) {
  return PRIMITIVE(binding_value_of_setter)(value, PRIMITIVE(dlvar)(record));
}

// Going through `dlvar` means that merely asking can define the binding in the module.
P PRIMITIVE(binding_value_or)(P record, P fallback) {
  return PRIMITIVE(binding_value_or_of)(PRIMITIVE(dlvar)(record), fallback);
}

}  // extern "C"

}  // namespace vob::interpreter
