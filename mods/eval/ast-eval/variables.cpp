// Steps that read, assign and define variables.
#include "eval/ast-eval/translator.h"

namespace vob::interpreter {
namespace {

const Value* holder_slot(Value binding) {
  if (!binding.is_exactly(ModuleBinding) || binding_kind(binding) == "runtime"_sym) return nullptr;
  static constinit int index = -1;
  // The offset is looked up once and kept, which works because only exact `ModuleBinding` objects
  // get here.
  if (index < 0) index = as_int(prop_offset(binding, binding_info));
  return &binding.slot(index);
}

}  // namespace

Step local_reference_step(Translator& t, Value node) {
  Step read;
  return t.locate(node, read) ? read : t.deferred(node);
}

Step local_assignment_step(Translator& t, Value node) {
  Step read;
  // A deferred assignment takes its form along, so the form is translated only after this test.
  if (!t.locate(assignment_reference(node), read)) return t.deferred(node);
  const Step value = t.step(assignment_form(node));
  if (const SlotRead* slot = read.as<SlotRead>())
    return [value, index = slot->index](Activation& a) { return a.slots()[index] = value(a); };
  // `locate` makes nothing but slot and frame reads and never wraps them, so the pointer cannot be
  // null here. The right side of an assignment is evaluated first, so the place is found after the
  // value.
  return [value, variable = *read.as<FrameRead>()](Activation& a) {
    return variable.place(a) = value(a);
  };
}

Step module_reference_step(Translator&, Value node) {
  const Value binding = reference_binding(node);
  if (const Value* holder = holder_slot(binding)) return HolderRead{holder, binding};
  const Value locative = binding_locative(binding);
  // A runtime binding with a locative is read straight from its address; whatever is left goes
  // through `read_binding` on each run.
  if (locative.is_loc() && binding_kind(binding) == "runtime"_sym)
    return VariableRead{locative.address<Value>(), binding};
  return [binding](Activation&) { return read_binding(binding); };
}

Step module_assignment_step(Translator& t, Value node) {
  const Value binding = assignment_binding(node);
  const Value* const holder = holder_slot(binding);
  const Step new_value = t.step(assignment_form(node));
  return [=](Activation& a) {
    const Value value = new_value(a);
    // The place is looked up after the form has run, so a change the form makes to the holder is
    // seen. Runtime bindings have no holder and go through `write_binding`.
    if (Value* place = holder ? place_in_holder(a.regs, *holder) : nullptr)
      *place = value;
    else
      write_binding(value, binding);
    return value;
  };
}

Step definition_step(Translator& t, Value node) {
  const Value binding = assignment_binding(node);
  const Step new_value = t.step(assignment_form(node));
  return [=](Activation& a) {
    const Value value = new_value(a);
    env_define_binding_bang(binding, value);
    // The step answers the value itself, not the result of the definition call.
    return value;
  };
}

}  // namespace vob::interpreter
