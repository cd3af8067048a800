// What compiled code calls to reach its variables: the slow ways of c/genvrt.h and c/dlvrt.h.
#include "dlvrt.h"
#include "eval/ast-eval.h"
#include "eval/module/references.h"
#include "eval/v2c/internal.h"
#include "vob/support/raising.h"

namespace vob {
namespace {

// The caller that sets this also has the module on its stack, where the collector sees it.
thread_local Value expected_module = False;

// A table from names to the lists of referenced bindings that have them. A name alone can mislead:
// its module may have been removed, or an import may have taken its place there.
Value take_expected_bindings() {
  const Value by_name = fab(Tab, 0), module = expected_module;
  expected_module = False;
  if (!module) return by_name;
  return while_holding(references_lock, [&] {
    for (Value binding : elements(module_referenced_bindings(module))) {
      const Value name = binding_name(binding);
      elt_setter(cons(binding, elt_or(by_name, name, Nil)), by_name, name);
    }
    return by_name;
  });
}

void resolve(VOB_DLVAR& variable, Value expected) {
  for (Value binding : list_items(elt_or(expected, intern(variable.name), Nil)))
    if (binding_module_name(binding) == intern(variable.module)) variable.binding = binding.word();
  const Value binding = Value::from_word(YevalSast_evalYPdlvar(P(&variable)));
  // Something that is never a box, should the name have led to no binding.
  static const Value nothing = False;
  const Value& holder = binding.is(ModuleBinding)
                            ? binding.slot(as_int(prop_offset(binding, binding_info)))
                            : nothing;
  variable.holder = reinterpret_cast<const P*>(&holder);
}

// Opens the fast way, if the variable now has a box with a value in it.
P noting_box(VOB_DLVAR* variable, P value) {
  const Value box = Value::from_word(*variable->holder);
  if (box.is_exactly(GlobalBox) && box.slot(0) != Unset) variable->box = box.word();
  return value;
}

}  // namespace

void expect_library_of(Value module) { expected_module = module; }

extern "C" {

P vob_unbound_variable(const char* name) { return raise_unbound_variable(intern(name)).word(); }

void vob_resolve_dlvars(VOB_DLVAR* first, VOB_DLVAR* end) {
  const Value expected = take_expected_bindings();
  for (VOB_DLVAR* variable = first; variable != end; ++variable)
    if (!variable->holder) resolve(*variable, expected);
}

P vob_read_dlvar(VOB_DLVAR* variable) {
  return noting_box(variable, YevalSast_evalYPbinding_value(P(variable)));
}

P vob_write_dlvar(VOB_DLVAR* variable, P value) {
  YevalSast_evalYPbinding_value_setter(value, P(variable));
  return noting_box(variable, value);
}

P vob_define_dlvar(VOB_DLVAR* variable, P value) {
  env_define_binding_bang(Value::from_word(variable->binding), Value::from_word(value));
  return value;
}

P vob_peek_dlvar(VOB_DLVAR* variable) {
  return YevalSast_evalYPbinding_value_or(P(variable), PNUL);
}

P vob_write_runtime_variable(P* variable, P value) {
  *variable = value;
  interpreter::notice_changes();
  return value;
}
}

}  // namespace vob
