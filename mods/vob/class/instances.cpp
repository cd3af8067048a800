// Making and copying instances.
#include <algorithm>

#include "vob/class/internal.h"

namespace vob {

// What `new` knows of a class's first props, kept while no list of props or prop changes: their
// getters, as far as each is the first prop with its getter and takes any value. A value given for
// each of them in turn goes to the slot at the same place, as the walk over the props would store
// it.
struct PropPlan {
  static constexpr int most = 8;
  unsigned changes;
  Value props;
  int count;
  Value getters[most];
};

namespace {

unsigned props_changes = 1;

const PropPlan* make_plan(Value klass) {
  auto* const plan = static_cast<PropPlan*>(allocate(sizeof(PropPlan)));
  plan->changes = __atomic_load_n(&props_changes, __ATOMIC_ACQUIRE);
  plan->props = class_slots(klass).props;
  plan->count = 0;
  for (Value prop : list_items(plan->props)) {
    const PropSlots& own = slots<PropSlots>(prop);
    const Value* const begin = plan->getters;
    const Value* const end = begin + plan->count;
    if (plan->count == PropPlan::most || own.type != Value::at(vob_boot_classes[VOB_ANY]) ||
        std::find(begin, end, own.getter) != end)
      break;
    plan->getters[plan->count++] = own.getter;
  }
  return plan;
}

[[gnu::noinline]] const PropPlan* remake_plan(Value klass, ClassFacts& facts) {
  const PropPlan* const plan = make_plan(klass);
  __atomic_store_n(&facts.plan, plan, __ATOMIC_RELEASE);
  return plan;
}

// The class's plan, made again if its props are not those it was made from.
[[gnu::always_inline]] inline const PropPlan* plan_of(Value klass, ClassFacts& facts) {
  const PropPlan* plan = __atomic_load_n(&facts.plan, __ATOMIC_ACQUIRE);
  if (VOB_LIKELY(plan && plan->changes == __atomic_load_n(&props_changes, __ATOMIC_RELAXED) &&
                 plan->props == class_slots(klass).props))
    return plan;
  return remake_plan(klass, facts);
}

[[gnu::always_inline]] inline Value allocate_instance(Value klass) {
  freeze_layout(klass);
  return Value::from_word(vob_object_of(klass.word(), class_slots(klass).prop_len.int_value()));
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

// A fresh instance whose first `count` slots hold `value(i)` and the rest `nul-prop`. Each slot is
// written once: the reads of the instance that soon follow are slower after a slot written twice.
template <class ValueAt>
Value filled_object(Value klass, ClassFacts& facts, int slots, int count, ValueAt value) {
  freeze_layout(klass, facts);
  P* const object = vob_allocate(tregs, 1 + slots);
  object[0] = klass.word();
  for (int i = 0; i < count; ++i) object[1 + i] = value(i).word();
  for (int i = count; i < slots; ++i) object[1 + i] = P(vob_nul_prop);
  return Value::from_word(P(object));
}

// A fresh instance of a class whose instances are neither classes nor generics, if the props are
// given in the order of the class's first props, which the plan knows; else the null value, and
// nothing is made.
Value made_quickly(Value klass, ClassFacts& facts, Rest arguments) {
  const int count = arguments.size() / 2, slots = class_slots(klass).prop_len.int_value();
  const PropPlan& plan = *plan_of(klass, facts);
  if (count > plan.count || count > slots) return Value();
  for (int i = 0; i < count; ++i)
    if (arguments[2 * i] != plan.getters[i]) return Value();
  return filled_object(klass, facts, slots, count, [&](int i) { return arguments[2 * i + 1]; });
}

// Every instance test trusts a class's id and row.
bool gives_id_or_row(Rest arguments) {
  for (int i = 0; i < arguments.size(); i += 2)
    if (1 + position_of_prop(Class, arguments[i]) >= VOB_CLASS_ID) return true;
  return false;
}

Value make_instance(Value klass, Rest arguments) {
  if (!has_id(klass) && !require_finished(klass)) return False;
  ClassFacts& facts = facts_of(klass);
  if (facts.raw) return error("Cannot make an instance of %t with new.", klass);
  if (arguments.size() % 2 != 0) return arity_error(new_, cons(klass, arguments.list()));

  const bool direct = prop_value_setter.as_built() && !class_slots(klass).forward;
  if (direct && klass != Gen && !vob_is_subclass(klass.word(), Value(Class).word()))
    if (const Value object = made_quickly(klass, facts, arguments); !object.is_null())
      return object;

  const Value object = allocate_instance(klass);
  if (VOB_UNLIKELY(object.is(Class))) {
    clear_class(object);
    if (gives_id_or_row(arguments)) return error("Only init-class gives a class its id and row.");
  }
  for (int i = 0; i < arguments.size(); i += 2) {
    const Value getter = arguments[i], value = arguments[i + 1];
    if (!direct || !store_quickly(value, object, getter)) prop_value_setter(value, object, getter);
  }
  return object;
}

}  // namespace

void note_props_change() { __atomic_fetch_add(&props_changes, 1, __ATOMIC_RELEASE); }

Value blank_instance(const ClassVariable& klass) { return allocate_instance(klass); }

Value filled_instance(const ClassVariable& klass, const Value* values, int count) {
  return filled_object(klass, facts_of(klass), class_slots(klass).prop_len.int_value(), count,
                       [&](int i) { return values[i]; });
}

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
