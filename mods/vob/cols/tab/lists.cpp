// A table's entries beside the elements of a list at their keys.
//
// A table is enumerated in the order of its buckets, which has nothing to do with the order of its
// keys, so finding each entry's place in a long list would jump about the list's pairs. Where
// neither walk can run a program's code, these walk the table and the list each in its own order
// and meet in a vector indexed by the keys, whose accesses need not wait for one another.
#include "vob/any.h"
#include "vob/cols/tab/internal.h"
#include "vob/support/elements.h"
#include "vob/support/operators.h"
#include "vob/support/props.h"
#include "vob/support/sizes.h"

namespace vob {
namespace tables {
namespace {

// Whether the table's walk runs the system's code alone.
bool walks_quietly(Value table) { return is_plain(table) && enumerates_as_built(); }

// Whether `=` compares the two without a call.
bool compares_quietly(Value x, Value y) {
  const bool immediate = are_fixnums(x, y) ? contagion_as_built() : x.is_chr() && y.is_chr();
  return immediate && all_as_built(eq) && eq_eq.as_built(x, y);
}

}  // namespace
}  // namespace tables

Value table_matches_list(Value table, Value list) {
  using namespace tables;
  if (!walks_quietly(table)) return Value();
  // A list of another length is unequal; one that runs on past the table's count is left to the
  // generic way, which would count it.
  const int count = as_int(prop_of(sys_count, table, plain_layout.count, true));
  ValueBuffer heads;
  if (!heads.reserve(count)) return Value();
  for (Value rest = list; rest != Nil; rest = rest.slot(1)) {
    if (!is_plain_pair(rest) || heads.size() == count) return Value();
    heads.add(rest.slot(0));
  }
  if (heads.size() != count) return False;

  // The entries are compared in the enumerator's order, so the first that differs gives the
  // answer, as it would there. One whose comparison would call leaves all to the generic way.
  bool differs = false;
  const bool decided = Store::of(table, true)
                           .every_ahead(
                               [&](Value key, Value) {
                                 if (key.is_fixnum() && is_index(key.int_value(), count))
                                   __builtin_prefetch(&heads[key.int_value()]);
                                 return 0;
                               },
                               [&](Value key, Value x, int) {
                                 if (!key.is_fixnum()) return false;
                                 if (!is_index(key.int_value(), count))
                                   return differs = true, false;
                                 const Value y = heads[key.int_value()];
                                 if (!compares_quietly(x, y)) return false;
                                 differs = !is_identical(x, y);
                                 return !differs;
                               });
  if (differs) return False;
  return decided ? True : Value();
}

Value table_into_list(Value list, Value table) {
  using namespace tables;
  if (!walks_quietly(table) || !all_as_built(head, head_setter)) return Value();

  // Every key must be a place of the list before anything is stored. The commonest table's keys
  // are the places of a list of its count; any other is left to the generic way, which walks the
  // list only as far as the keys reach.
  const int count = as_int(prop_of(sys_count, table, plain_layout.count, true));
  ValueBuffer entries;
  if (!entries.reserve(count)) return Value();
  while (entries.size() < count) entries.add(Value());
  const auto is_place = [&](Value key) {
    return key.is_fixnum() && is_index(key.int_value(), count);
  };
  const bool indexed = Store::of(table, true)
                           .every_ahead(
                               [&](Value key, Value) {
                                 if (is_place(key)) __builtin_prefetch(&entries[key.int_value()]);
                                 return 0;
                               },
                               [&](Value key, Value x, int) {
                                 if (!is_place(key)) return false;
                                 entries[key.int_value()] = x;
                                 return true;
                               });
  if (!indexed) return Value();

  // Each entry trades places with the head that it replaces, so that a pair that is not plain,
  // or the end of the list, can have the old heads back.
  Value rest = list;
  for (int i = 0; i < entries.size(); ++i, rest = rest.slot(1)) {
    if (!is_plain_pair(rest)) {
      rest = list;
      for (int j = 0; j < i; ++j, rest = rest.slot(1))
        if (!entries[j].is_null()) std::swap(rest.slot(0), entries[j]);
      return Value();
    }
    if (!entries[i].is_null()) {
      const Value head = rest.slot(0);
      publish(rest.slot(0), entries[i]);
      entries[i] = head;
    }
  }
  return True;
}

}  // namespace vob
