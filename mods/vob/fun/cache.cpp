// Growing a generic's dispatch cache by the path of one call.
//
// A node is made for each position at which the candidates, the methods still possible on the path,
// differ. Its keys settle every specializer there: the object of each singleton is a key from the
// start, a class is its own key if there is a subclass type, and anything else goes by its class.
// Other threads may be walking the tree, so each change is one store of something complete.
#include "vob/class.h"
#include "vob/fun/generics.h"

namespace vob {
namespace {

// ---- Specializers ----

bool is_precise(Value type) {
  check_stack();
  return type.is(Singleton) || type.is(Subclass) ||
         (type.is(Union) && any_item(union_elts(type), is_precise));
}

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

Value specializers_at(Value methods, int position) {
  return map_items(methods, [=](Value method) { return specializer_at(method, position); });
}

Value specializers_of_class(Value methods, int position, Value klass) {
  return pick_items(specializers_at(methods, position), [=](Value type) { return type.is(klass); });
}

bool are_unspecialized_at(Value methods, int position) {
  return all_items(methods, [=](Value method) { return specializer_at(method, position) == Any; });
}

// ---- Tables ----

void put_entry(Value table, Value key, Value value) {
  Value* const entry = find_entry(table, key);
  entry[0] = key;
  entry[1] = value;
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

// ---- The tree ----

Value node_for(Value existing, Value methods, int position) {
  if (existing.is_exactly(GenCache) && slots<GenCacheSlots>(existing).arg_pos == position)
    return existing;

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

// The position of the slot that `method` reads or writes, if it is an accessor; else #f.
Value accessor_position(Value method, Rest arguments) {
  const Value prop = slots<MetSlots>(method).env;
  if (!prop.is_exactly(Prop) || arguments.empty()) return False;
  const Value klass = arguments[arguments.size() - 1].klass();
  const int position = position_of_prop(klass, slots<PropSlots>(prop).getter);
  return position >= 0 && is_slot_in_every_instance(klass, position) ? position : False;
}

// One miss: the arguments, and the methods that apply to them.
struct Miss {
  Value generic;
  Value sorted;
  Rest arguments;

  Value leaf(Value candidates) const {
    const bool settled = all_items(candidates, [](Value method) {
      return all_items(signature_of(method).specs, is_settled_by_keys);
    });
    if (!settled) return Uncached;
    const Value position = accessor_position(head_of(sorted), arguments);
    return position ? position : sorted;
  }

  // The tree for the positions from `i` on: `existing` with the new path, or a fresh one.
  Value extend(Value existing, Value candidates, int i) const {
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

  // The table with the path from position `i` + 1 on under `key`.
  Value extend_table(Value table, Value key, Value candidates, int i) const {
    check_stack();
    const Value existing = table_value(table, key);
    const Value branch = extend(existing, candidates, i + 1);
    if (!existing) return table_with(table, key, branch);
    publish(find_entry(table, key)[1], branch);
    return table;
  }
};

// Lets callers of a getter read the slot without entering the dispatcher.
void note_slot(Value generic, Value root, Value object) {
  if (!root.is_exactly(GenCache)) return;
  const GenCacheSlots& node = slots<GenCacheSlots>(root);
  if (!node.missable || block_length(node.singletons) > 0) return;
  const Value leaf = table_value(node.classes, object.klass());
  if (!leaf.is_fixnum() || leaf.int_value() >= 255) return;

  unsigned char* table = slots<GenSlots>(generic).slot_table;
  if (!table)
    table =
        static_cast<unsigned char*>(__builtin_memset(allocate_atomic(max_classes), 0, max_classes));
  table[class_slots(object.klass()).id.int_value()] =
      static_cast<unsigned char>(1 + leaf.int_value());
  __atomic_store_n(&slots<GenSlots>(generic).slot_table, table, __ATOMIC_RELEASE);
}

void define_specializer_tests() {
  define_function(at_singleton_spec_p, {"x"}, Log, [](Value x) { return x.is(Singleton); });
  define_function(at_subclass_spec_p, {"x"}, Log, [](Value x) { return x.is(Subclass); });
  define_function(at_union_spec_p, {"x"}, Log, [](Value x) { return x.is(Union); });
  define_function(at_precise_spec_p, {"x"}, Log, is_precise);

  const Parameters at_position = {{"mets", Lst}, {"pos", Fixnum}};
  define_function(at_mets_unspecialized_at_p, at_position, Log, are_unspecialized_at);
  define_function(at_mets_specs_at, at_position, Lst, specializers_at);
  define_function(at_mets_singletons_at, at_position, Lst,
                  [](Value mets, int pos) { return specializers_of_class(mets, pos, Singleton); });
  define_function(at_mets_subclasses_at, at_position, Lst,
                  [](Value mets, int pos) { return specializers_of_class(mets, pos, Subclass); });
  define_function(requires_singleton_prec, {"mets", "pos"}, Log,
                  [](Value mets, Value pos) { return at_mets_subclasses_at(mets, pos) != Nil; });
  define_function(at_prune_mets_by_type_at, {{"mets", Lst}, {"type", Type}, {"pos", Fixnum}}, Lst,
                  [](Value mets, Value type, int pos) {
                    return pick_items(mets, [=](Value met) {
                      return is_subtype(type, specializer_at(met, pos));
                    });
                  });
}

void define_node_accessor(FunctionVariable& getter, FunctionVariable& setter,
                          Value GenCacheSlots::*slot) {
  define_function(getter, {{"x", GenCache}},
                  [=](Value x) { return slots<GenCacheSlots>(x).*slot; });
  define_function(setter, {"z", {"x", GenCache}},
                  [=](Value z, Value x) { return slots<GenCacheSlots>(x).*slot = z; });
}

// The steps of a miss, one by one. Like the `@` functions, they trust their caller.
void define_miss_steps() {
  define_function(at_cache_add, {{"t", Tup}, "k", "v"}, Tup, table_with);

  define_function(at_specd_args, {{"args", Opts}, {"i", Fixnum}, "arg"}, Opts,
                  [](Value args, int i, Value arg) {
                    const Value copy = Rest::of(args).opts();
                    if (i >= 0 && i < Rest::of(args).size())
                      copy.slot(0).address<Value>()[-i] = arg;
                    return copy;
                  });

  define_function(
      method_accessor_offset, {{"gen", Gen}, {"met", Met}, {"args", Opts}},
      [](Value, Value met, Value args) { return accessor_position(met, Rest::of(args)); });

  const Parameters level = {{"gen", Gen},         "cache",       {"mets", Lst},
                            {"sorted-mets", Lst}, {"i", Fixnum}, {"args", Opts}};
  define_function(
      ensure_singleton_cache, level,
      [](Value, Value cache, Value mets, Value, int i, Value) { return node_for(cache, mets, i); });
  define_function(gen_lookup_miss_1, level,
                  [](Value gen, Value cache, Value mets, Value sorted, int i, Value args) {
                    return Miss{gen, sorted, Rest::of(args)}.extend(cache, mets, i);
                  });

  define_function(gen_lookup_miss_1_using,
                  {"key",
                   "instance",
                   {"all-assocs", Fun},
                   {"all-assocs-setter", Fun},
                   {"gen", Gen},
                   "cache",
                   {"mets", Lst},
                   {"sorted-mets", Lst},
                   {"i", Fixnum},
                   {"args", Opts}},
                  [](Value key, Value, Value get_table, Value set_table, Value gen, Value cache,
                     Value mets, Value sorted, int i, Value args) {
                    const Value node = node_for(cache, mets, i);
                    const Miss miss{gen, sorted, Rest::of(args)};
                    set_table(miss.extend_table(get_table(node), key, mets, i), node);
                    return node;
                  });

  define_function(gen_lookup_miss, {{"gen", Gen}, {"args", Opts}}, [](Value gen, Value args) {
    return gen_lookup_miss_1(gen, fun_cache(gen), fun_mets(gen), choose_methods(gen, args), 0,
                             args);
  });
}

}  // namespace

Value make_table(int entry_count) {
  int size = 4;
  while (size < 4 * entry_count) size *= 2;
  const Value table = make_tup(size, False);
  for (int i = 0; i < size; i += 2) slots_of(table)[i] = Unset;
  return table;
}

void extend_cache(Value generic, Value methods, Value sorted, Rest arguments) {
  GenSlots& own = slots<GenSlots>(generic);
  // A method may have been added meanwhile, by another thread or by a program's own type rules.
  if (own.mets != methods) return;
  const Value root = Miss{generic, sorted, arguments}.extend(own.cache, methods, 0);
  if (own.mets != methods) return;
  publish(own.cache, root);
  if (arguments.size() == 1) note_slot(generic, root, arguments[0]);
}

void define_cache_functions() {
  k_nul_assocs = make_tup(0);
  k_missed_dispatch = cons(Nil, Nil);
  define_node_accessor(at_gen_cache_arg_pos, at_gen_cache_arg_pos_setter, &GenCacheSlots::arg_pos);
  define_node_accessor(at_gen_cache_singletons, at_gen_cache_singletons_setter,
                       &GenCacheSlots::singletons);
  define_node_accessor(at_gen_cache_classes, at_gen_cache_classes_setter, &GenCacheSlots::classes);
  define_specializer_tests();
  define_miss_steps();
}

}  // namespace vob
