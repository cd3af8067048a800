// Adding props to classes, and reading and writing them by their getters.
#include "vob/class/internal.h"
#include "vob/support/inspection.h"

namespace vob {
namespace {

// ---- Reading and writing ----

// The position of the prop in this very object, or -1.
int locate_prop(Value object, Value getter) {
  if (VOB_UNLIKELY(class_slots(object.klass()).forward)) update_instance_for_changed_class(object);
  const int position = position_of_prop(object.klass(), getter);
  return has_slot(object, position) ? position : -1;
}

Value read_prop(Value object, Value getter) {
  const int position = locate_prop(object, getter);
  return position < 0 ? property_not_found_error(getter, object) : read_slot(object, position);
}

// Whether `x` is the function, or its signature.
bool is_function_or_signature(Value function, Value x) {
  return function == x || (function.is(Fun) && slots<MetSlots>(function).sig == x);
}

// `object` is a signature that is about to change, or a function about to get the signature
// `value`.
void prepare_signature_change(Value object, Value value) {
  if (object.is_exactly(Sig)) return runtime::check_every_call_against(object.word());
  runtime::check_every_call(object.word());
  // The checks read the slots directly, so these need their initial values now.
  if (value.is_exactly(Sig))
    for (int i = 0; has_slot(value, i); ++i) read_slot(value, i);
}

Value getter_of_running_method(P method) {
  return slots<PropSlots>(slots<MetSlots>(Value::from_word(method)).env).getter;
}

// ---- Adding ----

// Depth first, each class once and before its children.
template <class Visit>
void for_each_descendant(Value klass, bool (&visited)[max_classes], Visit visit) {
  if (has_id(klass) && std::exchange(visited[class_slots(klass).id.int_value()], true)) return;
  visit(klass);
  for (Value child : list_items(class_slots(klass).children))
    if (child.is(Class) && has_id(child)) for_each_descendant(child, visited, visit);
}

template <class Visit>
void for_each_descendant(Value klass, Visit visit) {
  bool visited[max_classes] = {};
  for_each_descendant(klass, visited, visit);
}

void refresh_props(Value klass) {
  if (!has_id(klass)) return;
  ClassSlots& own = class_slots(klass);
  Value props = ordered_props(klass);
  if (facts_of(klass).frozen_props >= 0) {
    const Value added = pick_items(props, [&](Value prop) { return !has_item(own.props, prop); });
    props = form(splice(own.props), splice(added));
  }
  publish(own.props, props);
  note_props_change();
  for (Value prop : list_items(props)) {
    empty_cache(slots<PropSlots>(prop).getter);
    empty_cache(slots<PropSlots>(prop).setter);
  }
}

void attach_prop(Value prop) {
  const Value owner = slots<PropSlots>(prop).owner;
  class_slots(owner).direct_props = form(splice(class_slots(owner).direct_props), prop);
  for_each_descendant(owner, refresh_props);
}

template <class Test>
Value find_method(Value generic, Value owner, Test test) {
  for (Value method : list_items(fun_mets(generic)))
    if (test(method)) return method;
  return property_not_found_error(generic, owner);
}

// The method's own body is given up, since its environment must make way for the prop.
void make_accessor(Value method, int arity, VOB_CODE code, Value prop) {
  if (!runtime::is_callable(method.word()) || !method.is_exactly(Met)) return;
  MetSlots& own = slots<MetSlots>(method);
  if (signature_of(method).arity != arity || signature_of(method).nary) return;
  own =
      slots<MetSlots>(Value::from_word(YPmet(code, own.sig.word(), own.info.word(), prop.word())));
}

Value add_program_prop(Value owner, Value getter, Value setter, Value type, Value init) {
  if (!require_finished(owner)) return False;
  if (class_slots(owner).id.int_value() < VOB_BOOT_CLASS_COUNT)
    return error("Cannot add a prop to %t, on whose layout the system depends.", owner);

  const Value prop = boot_object(VOB_PROP, owner, getter, setter, type, init);
  make_accessor(find_getter(owner, getter), 1, getter_method_code, prop);
  if (setter) make_accessor(find_setter(owner, type, setter), 2, setter_method_code, prop);
  // Native code knows where the slots of its classes are.
  for_each_descendant(owner, [](Value klass) {
    if (facts_of(klass).built_in) freeze_layout(klass);
  });
  attach_prop(prop);
  return prop;
}

void define_native_prop(FunctionVariable& getter, FunctionVariable* setter, Value owner, Value type,
                        Initial initial, SourceLine where) {
  if (type.is_null()) refuse_definition("the prop's type is not made yet", where);
  const Value init = initial.function.is_null() ? sys_prop_unbound_error : initial.function;
  const Value prop = boot_object(VOB_PROP, owner, False, False, type, init);
  add_native_method(getter, make_getter_method(name_of_variable(&getter), prop, Any, where), where);
  slots<PropSlots>(prop).getter = getter;
  if (setter) {
    add_native_method(*setter, make_setter_method(name_of_variable(setter), prop, where), where);
    slots<PropSlots>(prop).setter = *setter;
  }
  attach_prop(prop);
}

void define_prop_access() {
  k_getter_not_found = -1;
  the_report_prop_unbound_errors_p = True;

  define_function(prop_offset, {"object", {"getter", Fun}}, Fixnum, [](Value object, Value getter) {
    return position_of_prop(object.klass(), getter);
  });
  define_function(sys_prop_unbound_error, {"x"}, [](Value x) {
    if (inspection.depth == 0)
      return the_report_prop_unbound_errors_p ? property_unbound_error(x) : False;
    ++inspection.stand_ins;
    return False;
  });
  define_function(prop_value, {"object", {"getter", Fun}}, read_prop);
  define_function(prop_value_setter, {"z", "object", {"getter", Fun}}, write_prop);
  define_function(prop_bound_p, {"object", {"getter", Fun}}, Log,
                  [](Value object, Value getter) -> Value {
                    const int position = locate_prop(object, getter);
                    if (position < 0) return property_not_found_error(getter, object);
                    return is_slot_bound(object, position);
                  });
}

}  // namespace

bool is_slot_in_every_instance(Value klass, int position) {
  return position < facts_of(klass).frozen_props;
}

// The collector clears what a block has to spare, and no value is the null word.
bool has_slot(Value object, int index) {
  const Value klass = object.klass();
  if (index < 0 || index >= class_slots(klass).prop_len.int_value()) return false;
  return is_slot_in_every_instance(klass, index) ||
         (1 + index < runtime::capacity_in_words(object.word()) && !object.slot(index).is_null());
}

namespace {

// Where a class keeps what the run-time reads by position: how many props its instances have,
// its parents and ancestors, its props, and the id and row of every instance test.
enum ClassPosition { prop_len_at = 0, parents_at = 2, ancestors_at = 4, props_at = 5, id_at = 10 };

// A write that would leave a class unsound for the run-time, answered by an error; or the null
// value. Instances are made with `class-prop-len` words for props, which must therefore be the
// length of `class-props`; and an instance that exists keeps its props where they were.
Value refuse_class_write(Value klass, int position, Value getter, Value value) {
  if (position >= id_at) return error("Only init-class gives a class its id and row.");
  const bool layout = position == prop_len_at || position == parents_at ||
                      position == ancestors_at || position == props_at;
  // A class made by new is of no use before init-class, which works these out again.
  if (!layout || !has_id(klass)) return Value();
  // Native code builds and reads the instances of these classes by the positions of their props.
  if (facts_of(klass).built_in)
    return error("Cannot change the props or ancestors of %t, on which the system depends.", klass);
  const ClassSlots& own = class_slots(klass);
  const int count = own.prop_len.int_value();
  if (position == prop_len_at) {
    const int props = count_items(own.props);
    if (value.int_value() != props)
      return error("%t has %d props, not %d.", klass, props, value.int_value());
    return Value();
  }
  const bool of_props = position == props_at;
  const Value type = of_props ? Value(Prop) : Value(Class);
  if (is_endless(value)) return property_type_error(getter, value, type);
  int index = 0;
  Value old = own.props;
  for (Value item : list_items(value)) {
    if (!is_early_instance(item, type)) return property_type_error(getter, item, type);
    if (!of_props) continue;
    if (index == count) return error("%t has %d props, not more.", klass, count);
    if (index < facts_of(klass).frozen_props && item != head_of(old))
      return error("The instances of %t have their props already.", klass);
    old = tail_of(old);
    ++index;
  }
  if (of_props && index != count) return error("%t has %d props, not %d.", klass, count, index);
  return Value();
}

// Dispatch enters the methods of a generic without looking at them again.
Value refuse_methods(Value getter, Value value) {
  if (is_endless(value)) return property_type_error(getter, value, Met);
  for (Value item : list_items(value)) {
    if (!item.is(Met)) return property_type_error(getter, item, Met);
    if (!require_callable(item)) return False;
  }
  return Value();
}

}  // namespace

Value write_prop(Value value, Value object, Value getter) {
  const int position = locate_prop(object, getter);
  if (position < 0) return property_not_found_error(getter, object);
  const Value prop = item_at(class_slots(object.klass()).props, position);
  if (object == Nil) {
    // Every list ends in it, so it is written nowhere.
    const P arguments[] = {object.word(), value.word()};
    return no_applicable_methods_error(slots<PropSlots>(prop).setter,
                                       Rest(arguments + 1, 2).opts());
  }
  const Value type = slots<PropSlots>(prop).type;
  if (!is_instance(value, type)) return property_type_error(getter, value, type);
  if (slots<PropSlots>(prop).owner == Class)
    if (const Value refused = refuse_class_write(object, position, getter, value);
        !refused.is_null())
      return refused;
  const bool of_generic = slots<PropSlots>(prop).owner == Gen;
  if (of_generic && getter == Value(fun_mets))
    if (const Value refused = refuse_methods(getter, value); !refused.is_null()) return refused;
  if (describes_calls(prop)) {
    // The system's own code calls these as they were made.
    if (any_built_function(is_function_or_signature, object))
      return error("Cannot change the signature of a function on which the system depends.");
    prepare_signature_change(object, value);
  }
  object.slot(position) = value;
  const Value owner = slots<PropSlots>(prop).owner;
  if (owner == Class || owner == Prop) note_props_change();
  // What was found for the old methods is no answer for the new, and the cache is the system's.
  if (of_generic) {
    empty_cache(object);
    drop_guards(object, true);
  }
  return value;
}

P getter_method_code(REGS* regs) {
  LINK_STACK();
  QRET(read_prop(Value::from_word(vob_fp[-3]), getter_of_running_method(vob_self)).word());
}

P setter_method_code(REGS* regs) {
  LINK_STACK();
  const Rest arguments(vob_fp - 3, 2);
  QRET(write_prop(arguments[0], arguments[1], getter_of_running_method(vob_self)).word());
}

Value ordered_props(Value klass) {
  // The run-time reads a class's own slots by position, so no other parent may move them.
  ListBuilder first, others;
  for (Value ancestor : list_items(reversed_items(class_slots(klass).ancestors))) {
    // A class made by `new` has whatever lists it was given.
    if (!is_early_instance(ancestor, Class)) continue;
    for (Value prop : list_items(class_slots(ancestor).direct_props))
      if (is_early_instance(prop, Prop) && !has_item(others.list(), prop))
        (ancestor == Class ? first : others).add(prop);
  }
  const Value props = first.list(others.list());
  class_slots(klass).prop_len = count_items(props);
  return props;
}

void define_prop(FunctionVariable& getter, const ClassVariable& owner, Value type, Initial initial,
                 SourceLine where) {
  define_native_prop(getter, nullptr, owner, type, initial, where);
}

void define_prop(FunctionVariable& getter, FunctionVariable& setter, const ClassVariable& owner,
                 Value type, Initial initial, SourceLine where) {
  define_native_prop(getter, &setter, owner, type, initial, where);
}

void define_prop_functions() {
  define_prop_access();

  define_function(at_class_direct_props, {"x"}, [](Value x) { return class_direct_props(x); });
  define_function(class_ordered_props, {{"x", Class}}, Props, ordered_props);
  define_function(finalize_props, {{"class", Class}}, refresh_props);
  define_function(at_do_descendents, {"f", "x"}, [](Value f, Value x) {
    if (!x.is(Class)) return type_error(x, Class);
    for_each_descendant(x, f);
    return False;
  });

  define_function(
      find_getter, {{"owner", Class}, {"getter", Gen}}, Met, [](Value owner, Value getter) {
        return find_method(getter, owner,
                           [=](Value method) { return specializer_at(method, 0) == owner; });
      });
  define_function(find_setter, {{"owner", Class}, "type", {"zetter", Gen}}, Met,
                  [](Value owner, Value type, Value setter) {
                    return find_method(setter, owner, [=](Value method) {
                      return specializer_at(method, 1) == owner &&
                             is_same_type(specializer_at(method, 0), type);
                    });
                  });

  define_function(sys_prop,
                  {{"owner", Class}, {"getter", Gen}, "setter", {"type", Type}, {"init", Fun}},
                  add_program_prop);
  define_alias(add_prop, sys_prop);
}

}  // namespace vob
