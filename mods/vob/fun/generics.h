// What the sources of vob/fun share with each other and with vob/class.
#pragma once

#include "vob/boot/layout.h"
#include "vob/fun.h"

namespace vob {

// `NotFound` beyond the last one, and for what is no working function.
inline Value specializer_at(Value method, int position) {
  if (!runtime::is_callable(method.word())) return NotFound;
  return item_at(signature_of(method).specs, position);
}

// Whether `function` is a working method or generic; if not, `error` has been resumed.
bool require_callable(Value function);

// Adds to the variable's generic, which is made first if need be.
void add_native_method(FunctionVariable& generic, Value method, SourceLine where);
void empty_cache(Value generic);
// Makes the dispatchers forget what they remember of their trees, one of which has been edited.
void note_node_edit();
// Gives a generic a memo for the root of a tree that was built from these methods alone.
void start_memo(Value generic, Value root, Value methods, Rest arguments);
// Whether the generic's memo answers a call with these arguments without the tree.
bool is_remembered(Value generic, Rest arguments);
// For `forward-class`, which must empty the caches that know a class.
void record_on_classes(Value generic, Value method);

// The methods that apply, most specific first, without the ambiguous ones.
Value applicable_methods(Value generic, Rest arguments);

// The slot's value, which the prop's init function supplies if it is unset.
Value read_slot(Value object, int position);
bool is_slot_bound(Value object, int position);

// Supplied by vob/class: whether every instance of the class has this slot.
bool is_slot_in_every_instance(Value klass, int position);
// Supplied by vob/class: makes `new` work out again where the props of each class are, since a
// list of props or a prop may have changed.
void note_props_change();

// A cache is a tree of nodes, each of which looks at one argument. Its leaves are lists of methods,
// positions of slots, or `Uncached` where the path does not settle which methods apply.
inline constexpr Value Uncached = True;
// In a table: a key that is known to matter, but with which no call has come yet.
inline constexpr Value Unexplored = NotFound;

// A node's tables are tuples of keys and values in turn, hashed by address and never full. Answers
// the place of the key, or else the free one for it.
inline Value* find_entry(Value table, Value key) {
  const Slots entries = slots_of(table);
  const unsigned mask = entries.size() - 2;
  unsigned i = (key.word() * 0x9E3779B97F4A7C15ul) >> 40;
  while (entries[i & mask] != key && entries[i & mask] != Unset) i += 2;
  return &entries[i & mask];
}

// An empty table with room for that many entries.
Value make_table(int entry_count);

// #f for a missing key.
inline Value table_value(Value table, Value key) {
  return block_length(table) == 0 ? False : find_entry(table, key)[1];
}

// Enters the path of these arguments, to which the `sorted` methods apply.
void extend_cache(Value generic, Value methods, Value sorted, Rest arguments);

void define_function_readers();
void define_applicability();
void define_cache_functions();
void define_dispatcher();
void define_generic_makers();

}  // namespace vob
