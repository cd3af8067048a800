// Making and copying instances.
#include "vob/class/internal.h"

namespace vob {
namespace {

Value allocate_instance(Value klass) {
  freeze_layout(klass);
  return Value::from_word(YPobject_of(klass.word(), class_slots(klass).prop_len.int_value()));
}

// Stores the value if the prop is there and takes it, in one walk over the props of a fresh object.
bool store_quickly(Value value, Value object, Value getter) {
  Value* slot = &object.slot(0);
  for (Value props = class_slots(object.klass()).props; props != Nil;
       props = props.slot(1), ++slot) {
    const PropSlots& prop = slots<PropSlots>(props.slot(0));
    if (prop.getter != getter) continue;
    if (prop.type != Value::at(vob_boot_classes[VOB_ANY]) && !is_instance(value, prop.type))
      return false;
    *slot = value;
    return true;
  }
  return false;
}

// Every instance test trusts a class's id and row.
bool gives_id_or_row(Rest arguments) {
  for (int i = 0; i < arguments.size(); i += 2)
    if (1 + position_of_prop(Class, arguments[i]) >= VOB_CLASS_ID) return true;
  return false;
}

Value make_instance(Value klass, Rest arguments) {
  if (!has_id(klass) && !require_finished(klass)) return False;
  if (facts_of(klass).raw) return error("Cannot make an instance of %t with new.", klass);
  if (arguments.size() % 2 != 0) return arity_error(new_, cons(klass, arguments.list()));

  const Value object = allocate_instance(klass);
  if (VOB_UNLIKELY(object.is(Class))) {
    clear_class(object);
    if (gives_id_or_row(arguments)) return error("Only init-class gives a class its id and row.");
  }
  const bool direct = prop_value_setter.as_built() && !class_slots(klass).forward;
  for (int i = 0; i < arguments.size(); i += 2) {
    const Value getter = arguments[i], value = arguments[i + 1];
    if (!direct || !store_quickly(value, object, getter)) prop_value_setter(value, object, getter);
  }
  return object;
}

}  // namespace

Value blank_instance(const ClassVariable& klass) { return allocate_instance(klass); }

void define_instance_functions() {
  define_function(class_of, {"x"}, [](Value x) { return x.klass(); });
  define_function(props_of, {"x"}, Lst, [](Value x) { return class_slots(x.klass()).props; });

  define_function(clone, {"x"}, [](Value x) {
    // The copy of a class shares its id, so the two must agree on where the slots are.
    if (x.is(Class) && has_id(x)) freeze_layout(x);
    return Value::from_word(YPclone(x.word()));
  });

  const auto make = [](Value klass, Rest arguments) { return make_instance(klass, arguments); };
  define_generic(new_, {{"parent", Type}, "props..."});
  define_function(at_new, {{"parent", Class}, "props..."}, make);
  define_method(new_, {{"parent", Class}, "props..."}, make);
}

}  // namespace vob
