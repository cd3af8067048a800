// Growing a generic's dispatch cache by the path of one call.
//
// A node is made for each position at which the candidates, the methods still possible on the path,
// differ. Its keys settle every specializer there: the object of each singleton is a key from the
// start, a class is its own key if there is a subclass type, and anything else goes by its class.
// Other threads may be walking the tree, so each change is one store of something complete.
#include "vob/fun/cache.h"

#include "vob/class.h"

namespace vob {
namespace {

// ---- Specializers ----

// Calls `visit` on the type, or on each member if it is a union.
template <class Visit>
void for_each_member(Value type, Visit visit) {
  if (!type.is_exactly(Union) || !type.slot(0).is(Lst)) return visit(type);
  for (Value member : list_items(type.slot(0))) visit(member);
}

bool is_keyed_singleton(Value type) { return type.is_exactly(Singleton) && type.slot(0) != Unset; }

bool is_settled_by_keys(Value type) {
  bool settled = true;
  for_each_member(type, [&](Value member) {
    settled &= is_plain_class(member) || is_keyed_singleton(member) || member.is_exactly(Subclass);
  });
  return settled;
}

bool may_apply(Value type, Value argument) {
  if (is_settled_by_keys(type)) return is_instance(argument, type);
  return !type.is_exactly(Product) || argument.is_exactly(Tup);
}

// ---- Tables ----

void put_entry(Value table, Value key, Value value) {
  Value* const entry = find_entry(table, key);
  entry[0] = key;
  entry[1] = value;
}

// ---- Slots ----

// Lets callers of a getter read the slot without entering the dispatcher, and callers of a setter
// that takes any value write it. The object is the last argument, and the only one tested.
void note_slot(Value generic, Value root, Rest arguments) {
  const int position = arguments.size() - 1;
  if (position > 1 || !root.is_exactly(GenCache)) return;
  const GenCacheSlots& node = slots<GenCacheSlots>(root);
  if (node.arg_pos != position || !node.missable || block_length(node.singletons) > 0) return;
  const Value object = arguments[position];
  const Value leaf = table_value(node.classes, object.klass());
  if (!leaf.is_fixnum() || leaf.int_value() >= 255) return;

  unsigned char*& place =
      position ? slots<GenSlots>(generic).write_table : slots<GenSlots>(generic).slot_table;
  unsigned char* table = place;
  if (!table)
    table =
        static_cast<unsigned char*>(__builtin_memset(allocate_atomic(max_classes), 0, max_classes));
  table[class_slots(object.klass()).id.int_value()] =
      static_cast<unsigned char>(1 + leaf.int_value());
  __atomic_store_n(&place, table, __ATOMIC_RELEASE);
}

}  // namespace

Value make_table(int entry_count) {
  int size = 4;
  while (size < 4 * entry_count) size *= 2;
  const Value table = make_tup(size, False);
  for (int i = 0; i < size; i += 2) slots_of(table)[i] = Unset;
  return table;
}

Value specializers_at(Value methods, int position) {
  return map_items(methods, [=](Value method) { return specializer_at(method, position); });
}

bool are_unspecialized_at(Value methods, int position) {
  return all_items(methods, [=](Value method) { return specializer_at(method, position) == Any; });
}

bool is_table(Value table) {
  if (!table.is_exactly(Tup)) return false;
  const Slots entries = slots_of(table);
  if (entries.size() & (entries.size() - 1)) return false;
  for (int i = 0; i + 1 < entries.size(); i += 2)
    if (entries[i] == Unset) return true;
  return entries.size() == 0;
}

Value table_with(Value table, Value key, Value value) {
  const Slots old = slots_of(table);
  int count = 1;
  for (int i = 0; i + 1 < old.size(); i += 2) count += old[i] != Unset;
  const Value larger = make_table(count);
  for (int i = 0; i + 1 < old.size(); i += 2)
    if (old[i] != Unset) put_entry(larger, old[i], old[i + 1]);
  put_entry(larger, key, value);
  return larger;
}

Value node_for(Value existing, Value methods, int position) {
  if (existing.is_exactly(GenCache)) {
    const GenCacheSlots& own = slots<GenCacheSlots>(existing);
    if (own.arg_pos == position && is_table(own.singletons) && is_table(own.classes))
      return existing;
  }

  ValueBuffer objects;
  bool has_subclass_type = false;
  for (Value type : list_items(specializers_at(methods, position)))
    for_each_member(type, [&](Value member) {
      if (is_keyed_singleton(member)) objects.add(member.slot(0));
      has_subclass_type |= member.is_exactly(Subclass);
    });

  const Value singletons = objects.empty() ? make_tup(0) : make_table(objects.size());
  for (Value object : objects) put_entry(singletons, object, Unexplored);
  return boot_object(VOB_GEN_CACHE, !has_subclass_type, position, singletons, make_tup(0));
}

Value accessor_position(Value method, Rest arguments) {
  const Value prop = slots<MetSlots>(method).env;
  if (!prop.is_exactly(Prop) || arguments.empty()) return False;
  if (arguments.size() > 1 && is_checked_on_write(prop)) return False;
  const Value klass = arguments[arguments.size() - 1].klass();
  const int position = position_of_prop(klass, slots<PropSlots>(prop).getter);
  return position >= 0 && is_slot_in_every_instance(klass, position) ? position : False;
}

Value Miss::leaf(Value candidates) const {
  const bool settled = all_items(candidates, [](Value method) {
    return all_items(signature_of(method).specs, is_settled_by_keys);
  });
  if (!settled) return Uncached;
  const Value position = accessor_position(head_of(sorted), arguments);
  return position ? position : sorted;
}

Value Miss::extend(Value existing, Value candidates, int i) const {
  const int arity = signature_of(generic).arity.int_value();
  while (i < arity && are_unspecialized_at(candidates, i)) ++i;
  if (i >= arity) return leaf(candidates);

  const Value node = node_for(existing, candidates, i), argument = arguments[i];
  GenCacheSlots& own = slots<GenCacheSlots>(node);
  const bool by_identity =
      table_value(own.singletons, argument) || (!own.missable && argument.is(Class));
  if (!by_identity && class_slots(argument.klass()).forward)
    update_instance_for_changed_class(argument);

  const Value remaining = pick_items(
      candidates, [&](Value method) { return may_apply(specializer_at(method, i), argument); });
  Value& table = by_identity ? own.singletons : own.classes;
  publish(table, extend_table(table, by_identity ? argument : argument.klass(), remaining, i));
  return node;
}

Value Miss::extend_table(Value table, Value key, Value candidates, int i) const {
  check_stack();
  const Value existing = table_value(table, key);
  const Value branch = extend(existing, candidates, i + 1);
  if (!existing) return table_with(table, key, branch);
  publish(find_entry(table, key)[1], branch);
  return table;
}

void extend_cache(Value generic, Value methods, Value sorted, Rest arguments) {
  GenSlots& own = slots<GenSlots>(generic);
  // A method may have been added meanwhile, by another thread or by a program's own type rules.
  if (own.mets != methods) return;
  const Value old_root = own.cache;
  const Value root = Miss{generic, sorted, arguments}.extend(old_root, methods, 0);
  if (own.mets == methods) {
    publish(own.cache, root);
    note_slot(generic, root, arguments);
    if (root != old_root) start_memo(generic, root, methods, arguments);
  }
  // Whoever added one just now may have emptied the cache before these stores.
  __atomic_thread_fence(__ATOMIC_SEQ_CST);
  if (own.mets != methods) empty_cache(generic);
}

}  // namespace vob
