// Tables and sets in the collection protocol: making, looking up, storing and deleting.
#include "vob/class.h"
#include "vob/cols/colx.h"
#include "vob/cols/map.h"
#include "vob/cols/tab/internal.h"
#include "vob/macros.h"
#include "vob/support/elements.h"
#include "vob/support/sizes.h"
#include "vob/types.h"

namespace vob {
namespace tables {
namespace {

void add_to_count(Value table, int change) {
  set_prop(sys_count, sys_count_setter, table, as_int(sys_count(table)) + change);
}

void add_to_vacated(const Store& store, int change) {
  const Value tab_vec = store.object();
  set_prop(sys_vacated, sys_vacated_setter, tab_vec, as_int(sys_vacated(tab_vec)) + change);
}

// The table's store, after growing the table or dropping its vacated cells if it is too full.
Store store_with_room(Value table) {
  const Store store = Store::of(table);
  const float slots = float(store.slots());
  const float limit = slots * as_float(tab_growth_threshold(table));
  const float count = float(as_int(sys_count(table)));
  const float vacated = float(as_int(sys_vacated(store.object())));
  // Just below the limit a large table would otherwise be rebuilt after every other deletion.
  const float tolerated = store.depth() > 1 ? (slots - limit) / 8 : 0;

  if (count >= limit)
    grow_table(table);
  else if (count + vacated > limit && vacated > tolerated)
    rehash_table(table);
  else
    return store;
  return Store::of(table);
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

}  // namespace
}  // namespace tables

Value table_lookup(Value table, Value key, Value missing) {
  const auto store = tables::Store::of(table);
  Value* const cell = tables::KeyRules(table).find(key, store).found;
  return cell ? store.value(cell) : missing;
}

Value table_store(Value x, Value table, Value key) {
  const auto store = tables::store_with_room(table);
  const auto [found, free] = tables::KeyRules(table).find(key, store);
  if (found) return store.value(found) = x;
  if (!free) return tables::table_full_error();
  if (*free == k_vacated_cell_marker) tables::add_to_vacated(store, -1);
  store.put(free, key, x);
  tables::add_to_count(table, 1);
  return x;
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
