// Walking a table: bucket by bucket and slot by slot, in the store it had when the walk began.
#include "vob/cols/tab/internal.h"
#include "vob/macros.h"
#include "vob/support/fast_paths.h"
#include "vob/support/lists.h"

namespace vob::tables {
namespace {

// Walks a table's entries, either through an enumerator object or by a direct pass over the store.
// An enumerator holds the store it began with, so later steps stay in that store even if the table
// gets another. Its operations build a view and a position from its props, and the position is
// checked against the store's bounds before a cell is touched. Stepping moves the same enumerator
// on, so whoever shares it sees it move.
struct Position {
  int bucket, slot;

  static Position of(Value e) { return {as_int(at_buc(e)), as_int(at_idx(e))}; }

  bool is_in(const Store& store) const {
    return is_index(bucket, store.buckets()) && is_index(slot, store.depth());
  }

  // Moves on to the next entry, and tells whether there is one.
  bool advance(const Store& store) {
    // Stepping the slot first leaves the current entry behind. With a depth of 4, bucket 2 and
    // slot 3 become slot 4, which ends the inner loop, and the search goes on at bucket 3, slot 0.
    for (++slot; bucket < store.buckets(); ++bucket, slot = 0)
      for (; slot < store.depth(); ++slot)
        if (Store::is_key(store.keys(bucket)[slot])) return true;
    return false;
  }
};

// Answers `use(store, position)` for an enumerator that stands on a slot.
template <class Use>
Value at_position(Value e, Use use) {
  const Store store(at_vec(e));
  const Position position = Position::of(e);
  return position.is_in(store) ? use(store, position)
                               : range_error(store.object(), position.bucket);
}

Value* key_cell(const Store& store, Position position) {
  return store.keys(position.bucket) + position.slot;
}

Value first_entry(Value table) {
  if (len(table) == Value(0)) return k_fin_enum;
  const Store store = Store::of(table);
  // Slot -1 lies just before the first key cell, so that advance looks at slot 0 as well.
  Position position = {0, -1};
  if (!position.advance(store)) return k_fin_enum;
  return new_instance(
      TabEnum, {{at_vec, store.object()}, {at_buc, position.bucket}, {at_idx, position.slot}});
}

Value next_entry(Value e) {
  return at_position(e, [=](const Store& store, Position position) {
    // At the end only the local position has moved; the enumerator itself still stands on the last
    // entry.
    if (!position.advance(store)) return k_fin_enum;
    set_prop(at_buc, at_buc_setter, e, position.bucket);
    set_prop(at_idx, at_idx_setter, e, position.slot);
    return e;
  });
}

}  // namespace

void define_enumerator() {
  define_class(TabEnum, {Enum});
  define_prop(at_vec, at_vec_setter, TabEnum, TabVec);
  define_prop(at_buc, at_buc_setter, TabEnum, Int);
  define_prop(at_idx, at_idx_setter, TabEnum, Int);
  define_prop(at_fin_p, TabEnum, Log, False);
  // Walks share this one end marker. It has no store or position, only the flag that fin_p reads.
  k_fin_enum = instance(TabEnum, Unset, Unset, Unset, True);

  define_method(enum_, {{"t", Tab}}, TabEnum, first_entry);
  define_method(nxt, {{"e", TabEnum}}, TabEnum, next_entry);
  define_method(fin_p, {{"e", TabEnum}}, Log, [](Value e) { return at_fin_p(e); });

  define_method(now_key, {{"e", TabEnum}}, [](Value e) {
    return at_position(e, [](const Store& store, Position at) { return *key_cell(store, at); });
  });
  define_method(now, {{"e", TabEnum}}, [](Value e) {
    return at_position(
        e, [](const Store& store, Position at) { return store.value(key_cell(store, at)); });
  });
  // The value cell is overwritten in place; the key and the table's count stay as they are.
  define_method(now_setter, {"value", {"e", TabEnum}}, [](Value x, Value e) {
    return at_position(
        e, [=](const Store& store, Position at) { return store.value(key_cell(store, at)) = x; });
  });

  define_method(do_keyed, {{"f", Fun}, {"t", Tab}}, [](Value f, Value table) {
    Store::of(table).for_each([=](Value key, Value x) { f(key, x); });
  });
  define_method(do_, {{"f", Fun}, {"t", Tab}}, [](Value f, Value table) {
    Store::of(table).for_each([=](Value, Value x) { f(x); });
  });

  define_method(tab_keys, {{"table", Tab}}, Lst, [](Value table) {
    ListBuilder result;
    // Going through do_keyed lets a table class with its own method decide which keys are listed.
    lend(
        {"key", "value"}, [&](Value key, Value) { result.add(key); },
        [=](Value collect) { do_keyed(collect, table); });
    return result.list();
  });
}

}  // namespace vob::tables
