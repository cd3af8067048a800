// Tables and sets in the collection protocol: making, looking up, storing and deleting.
#include "vob/any.h"
#include "vob/class.h"
#include "vob/cols/colx.h"
#include "vob/cols/map.h"
#include "vob/cols/tab/internal.h"
#include "vob/macros.h"
#include "vob/support/elements.h"
#include "vob/support/props.h"
#include "vob/support/sizes.h"
#include "vob/types.h"

namespace vob {
namespace tables {

// What a plain table's guard vouches for. The functions that hash and compare keys must have only
// the system's methods, since a key may be of any class.
constinit const GuardSet plain_guards({&key_test, &tab_hash, &sys_vector, &tab_growth_threshold,
                                       &sys_secondary_modulus, &sys_n_buckets, &sys_bucket_depth,
                                       &sys_data},
                                      {&id_hash, &eq_eq, &address_of, &sys_count, &sys_count_setter,
                                       &sys_vacated, &sys_vacated_setter});

constinit Layout plain_layout;

namespace {

// A store's own count of vacated cells, like the props of its table, lies in a fixed slot.
constexpr int vacated_slot = 0;

void add_to_prop(const AccessorVariable& getter, const FunctionVariable& setter, Value object,
                 int slot, int change, bool plain) {
  const Value value = as_int(prop_of(getter, object, slot, plain)) + change;
  if (plain && object.slot(slot) != Unset)
    publish(object.slot(slot), value);
  else
    set_prop(getter, setter, object, value);
}

void add_to_count(Value table, int change, bool plain = false) {
  add_to_prop(sys_count, sys_count_setter, table, plain_layout.count, change, plain);
}

void add_to_vacated(const Store& store, int change, bool plain = false) {
  add_to_prop(sys_vacated, sys_vacated_setter, store.object(), vacated_slot, change,
              store.is_plain(plain));
}

// Whether the table may take another entry in `store`, or must first grow or drop its vacated
// cells.
enum class Room { enough, to_grow, to_rehash };

Room room_in(const Store& store, Value table, bool plain) {
  const float slots = float(store.slots());
  const Value threshold =
      prop_of(tab_growth_threshold, table, plain_layout.growth_threshold, plain);
  const float limit = slots * as_float(threshold);
  const float count = float(as_int(prop_of(sys_count, table, plain_layout.count, plain)));
  const float vacated =
      float(as_int(prop_of(sys_vacated, store.object(), vacated_slot, store.is_plain(plain))));
  // Just below the limit a large table would otherwise be rebuilt after every other deletion.
  const float tolerated = store.depth() > 1 ? (slots - limit) / 8 : 0;

  if (count >= limit) return Room::to_grow;
  if (count + vacated > limit && vacated > tolerated) return Room::to_rehash;
  return Room::enough;
}

Value new_table(Value type, int capacity) {
  if (capacity < 0) return size_error(capacity);
  const Value store = store_for_capacity(capacity);
  const Value table = new_(type);
  sys_vector_setter(store, table);
  return table;
}

Value remove(Value table, Value key) {
  const Store store = Store::of(table);
  if (Value* const cell = KeyRules(table).find(key, store).found) {
    *cell = k_vacated_cell_marker;
    add_to_count(table, -1);
    add_to_vacated(store, 1);
  }
  return table;
}

Value remove_all(Value table) {
  clr_bang(sys_vector(table), k_nul_cell_marker);
  sys_count_setter(0, table);
  return table;
}

Value select(Value collection, Value keys) {
  const Value table = fab(Tab, len(keys));
  for (Value key : elements(keys)) elt_setter(elt(collection, key), table, key);
  return col_res(collection, table);
}

[[gnu::flatten]] Value lookup(Value table, Value key, Value missing, bool plain) {
  const Store store = Store::of(table, plain);
  Value* const cell = (plain ? KeyRules::plain() : KeyRules(table)).find(key, store).found;
  return cell ? store.value(cell) : missing;
}

// Stores into a store with room.
Value store_into(const Store& store, Value x, Value table, Value key, bool plain) {
  const KeyRules rules = plain ? KeyRules::plain() : KeyRules(table);
  // Integers are often stored in ascending runs, as when a sequence becomes a table, and in a
  // large store each would wait for its bucket. The bucket of the one three places on is asked for,
  // so that its wait overlaps with more than one store.
  if (plain && store.is_large() && key.is_fixnum() && key.int_value() < max_fixnum - 3)
    store.prefetch(rules.probe_hash(key.int_value() + 3, store));
  const auto [found, free] = rules.find(key, store);
  if (found) return store.value(found) = x;
  if (!free) return table_full_error();
  if (*free == k_vacated_cell_marker) add_to_vacated(store, -1, plain);
  store.put(free, key, x);
  add_to_count(table, 1, plain);
  return x;
}

[[gnu::noinline]] Value store_after_making_room(Room room, Value x, Value table, Value key,
                                                bool plain) {
  if (room == Room::to_grow)
    grow_table(table);
  else
    rehash_table(table);
  return store_into(Store::of(table, plain), x, table, key, plain);
}

// The table keeps one view of its store throughout, and a new one only once it has made room.
[[gnu::flatten]] Value store(Value x, Value table, Value key, bool plain) {
  const Store store = Store::of(table, plain);
  if (const Room room = room_in(store, table, plain); VOB_UNLIKELY(room != Room::enough))
    return store_after_making_room(room, x, table, key, plain);
  return store_into(store, x, table, key, plain);
}

}  // namespace
}  // namespace tables

Value table_lookup(Value table, Value key, Value missing) {
  return tables::lookup(table, key, missing, tables::is_plain(table));
}

Value table_store(Value x, Value table, Value key) {
  return tables::store(x, table, key, tables::is_plain(table));
}

namespace {

// Whether a call of `callee` on `table` may be left out: the callee is the system's generic with
// the system's methods alone, and the table a plain one with a store.
bool opens(P callee, const FunctionVariable& generic, P table) {
  const Value t = Value::from_word(table);
  return callee == generic.untouched.word() && tables::is_plain(t) &&
         t.slot(tables::plain_layout.vector) != Unset;
}

}  // namespace

// Compiled code opens `elt`, `elt-or` and `elt-setter` on a table into these, which answer PNUL
// where the call must be made after all.
extern "C" {

P vob_table_elt_or(P callee, P table, P key, P missing) {
  if (!opens(callee, elt_or, table)) return PNUL;
  return tables::lookup(Value::from_word(table), Value::from_word(key), Value::from_word(missing),
                        true)
      .word();
}

P vob_table_elt(P callee, P table, P key) {
  if (!opens(callee, elt, table) || !elt_or.as_built()) return PNUL;
  const Value x =
      tables::lookup(Value::from_word(table), Value::from_word(key), k_elt_default, true);
  return x == k_elt_default ? PNUL : x.word();
}

P vob_table_elt_setter(P callee, P x, P table, P key) {
  if (!opens(callee, elt_setter, table)) return PNUL;
  return tables::store(Value::from_word(x), Value::from_word(table), Value::from_word(key), true)
      .word();
}
}

VOB_MAIN("vob/cols/tab") {
  using namespace tables;

  define_class(Tab, {Map, ColBang});
  define_class(Set, {Tab});
  define_class(StrTab, {Tab});
  define_stores();
  define_prop(tab_growth_factor, Tab, Flo, 2.0f);
  define_prop(tab_growth_threshold, Tab, Flo, 0.8f);
  define_prop(tab_shrink_threshold, Tab, Flo, 0.5f);
  define_prop(sys_count, sys_count_setter, Tab, Int, 0);
  define_prop(sys_vector, sys_vector_setter, Tab, TabVec);
  the_debug_tables_p = False;
  plain_layout = {position_of_prop(Tab, sys_vector), position_of_prop(Tab, sys_count),
                  position_of_prop(Tab, tab_growth_threshold)};
  for (Value klass : {Value(Tab), Value(Set)})
    if (position_of_prop(klass, sys_vector) != plain_layout.vector ||
        position_of_prop(klass, sys_count) != plain_layout.count ||
        position_of_prop(klass, tab_growth_threshold) != plain_layout.growth_threshold)
      internal_error("A table's props are not where they were expected");

  define_keys();
  define_enumerator();

  define_method(fab, {{"type", t_lt(Tab)}, {"size", Int}}, Tab, new_table);
  define_method(len, {{"t", Tab}}, Int, [](Value table) { return sys_count(table); });
  define_method(elt_or, {{"t", Tab}, "key", "default"}, table_lookup);
  define_method(elt_setter, {"value", {"t", Tab}, "key"}, table_store);
  define_method(del_bang, {{"t", Tab}, "key"}, Tab, tables::remove);
  define_method(del, {{"t", Tab}, "key"}, Tab,
                [](Value table, Value key) { return del_bang(dup(table), key); });
  define_method(zap_bang, {{"t", Tab}}, Tab, remove_all);
  define_method(elts, {{"x", Col}, {"keys", Seq}}, Col, tables::select);

  define_method(add_bang, {{"s", Set}, "x"}, Set, [](Value set, Value x) {
    elt_setter(True, set, x);
    return set;
  });
  define_method(mem_p, {{"s", Set}, "x"}, Log,
                [](Value set, Value x) { return elt_or(set, x, False); });
}

}  // namespace vob
