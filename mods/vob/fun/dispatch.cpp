// The code of every generic. A hit links no frame: the chosen method takes the generic's place in
// the caller's, and a prop's accessor is not entered at all.
#include "vob/class.h"
#include "vob/fun/generics.h"
#include "vob/support/inspection.h"

namespace vob {
namespace {

Rest arguments_below(const P* top) { return {top - 3, static_cast<int>(top[-2])}; }

// The leaf for these arguments; #f or `Unexplored` if the cache has none.
[[gnu::always_inline]] inline Value gen_lookup(Value generic, Rest arguments) {
  Value branch = slots<GenSlots>(generic).cache;
  while (branch.has_boot_class(VOB_GEN_CACHE)) {
    const GenCacheSlots& node = slots<GenCacheSlots>(branch);
    const Value argument = arguments[node.arg_pos.int_value()];
    branch = table_value(node.singletons, argument);
    if (branch) continue;
    if (VOB_UNLIKELY(!node.missable) && argument.is(Class)) break;
    branch = table_value(node.classes, argument.klass());
  }
  return branch;
}

[[gnu::always_inline]] inline P enter_first(REGS* regs, Value methods) {
  const P method = methods.slot(0).word();
  regs->sp[-1] = method;
  regs->next_methods = methods.slot(1).word();
  return VOB_CODE_OF(method)(regs);
}

[[gnu::noinline]] P dispatch_slowly(REGS* regs, Value leaf) {
  LINK_STACK();
  const Value generic = Value::from_word(vob_self);
  const Rest arguments = arguments_below(vob_fp);
  if (leaf.is_fixnum() && arguments.size() == 1)
    QRET(read_slot(arguments[0], leaf.int_value()).word());
  // Every list ends in `nil`, so it is written nowhere.
  if (leaf.is_fixnum()) QRET(no_applicable_methods_error(generic, arguments.opts()).word());

  const Value methods = slots<GenSlots>(generic).mets;
  const Value sorted = applicable_methods(generic, arguments);
  if (sorted == Nil) QRET(no_applicable_methods_error(generic, arguments.opts()).word());
  if (leaf != Uncached) extend_cache(generic, methods, sorted, arguments);
  UNLINK_STACK();
  return enter_first(regs, sorted);
}

P dispatch(REGS* regs) {
  const Rest arguments = arguments_below(regs->sp);
  const Value leaf = gen_lookup(Value::from_word(regs->sp[-1]), arguments);
  if (leaf.is_fixnum()) {
    regs->next_methods = Ynil;
    if (arguments.size() == 1) {
      const Value value = arguments[0].slot(leaf.int_value());
      if (VOB_LIKELY(value != Unset)) return value.word();
    } else if (VOB_LIKELY(arguments[1] != Nil)) {
      return (arguments[1].slot(leaf.int_value()) = arguments[0]).word();
    }
  } else if (VOB_LIKELY(leaf.has_boot_class(VOB_LST))) {
    return enter_first(regs, leaf);
  }
  return dispatch_slowly(regs, leaf);
}

Value init_function_at(Value object, int position) {
  return slots<PropSlots>(item_at(class_slots(object.klass()).props, position)).init;
}

// Wraps `access` so that it only ever meets a slot that the object has.
template <class Access>
Value with_slot(Value object, int position, Access access) {
  if (has_slot(object, position)) return access();
  return property_not_found_error(position, object);
}

}  // namespace

Value read_slot(Value object, int position) {
  if (object.slot(position) != Unset) return object.slot(position);
  const unsigned stand_ins = inspection.stand_ins;
  const Value initial = init_function_at(object, position)(object);
  return inspection.stand_ins == stand_ins ? object.slot(position) = initial : initial;
}

bool is_slot_bound(Value object, int position) {
  return object.slot(position) != Unset ||
         init_function_at(object, position) != sys_prop_unbound_error;
}

void define_dispatcher() {
  // A generic without methods, so that calling it ends in a condition.
  const P sig = make_signature({"args..."}, Any).word();
  const P info = YPfun_info("%dispatch"_sym.word(), parameter_names({"args"}).word(),
                            source_location({}).word(), YPfalse, YPib(0), YPfalse);
  define_alias(sys_dispatch, Value::from_word(runtime::make_generic(dispatch, sig, info)));

  define_function(prop_value_at, {"object", "offset"}, [](Value object, int i) {
    return with_slot(object, i, [=] { return read_slot(object, i); });
  });
  define_function(prop_bound_at_p, {"object", "offset"}, [](Value object, int i) {
    return with_slot(object, i, [=] { return is_slot_bound(object, i); });
  });
  define_function(prop_value_at_setter, {"z", "object", "offset"},
                  [](Value z, Value object, int i) {
                    return with_slot(object, i, [=] { return object.slot(i) = z; });
                  });
}

}  // namespace vob
