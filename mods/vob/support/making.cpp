/*
 * Stores into collections and builds them in place while the generics concerned are as the system
 * built them, and goes through those generics otherwise. A `Filler` settles its kind once, from
 * the target's class and setters, and keeps a cursor into a list target. A `SequenceBuilder`
 * settles its route from the model, gathers the elements, and on the flat route fills a new
 * collection of the final size through a `Filler`.
 */
#include "vob/support/making.h"

#include "vob/any.h"
#include "vob/cols/colx.h"
#include "vob/cols/range.h"
#include "vob/cols/tab.h"
#include "vob/support/props.h"

namespace vob {
namespace {

// The setters take the collection as their second argument.
bool fills_as_built(Value c) {
  return treats_as_built(fab_elt_setter, 1, c) && treats_as_built(elt_setter, 1, c) &&
         treats_as_built(low_elt_setter, 1, c);
}

bool converts_as_built() {
  return all_as_built(col_res, col_res_type, class_of, as, fab_into) && enumerates_as_built();
}

}  // namespace

Value ListPlaces::at(Value key) {
  if (rest_.is_null() || !key.is_fixnum()) return Value();
  const int index = key.int_value();
  if (index < 0) return False;
  // The walk resumes where the last one stopped. Asking for key 3 records four pairs, after which
  // key 1 is answered from `pairs_` without a step.
  for (; pairs_.size() <= index && !is_end(rest_); rest_ = tail_of(rest_)) pairs_.add(rest_);
  return index < pairs_.size() ? pairs_[index] : False;
}

bool ListPlaces::store(Value key, Value x) {
  const Value place = at(key);
  // Null and #f both end here, so in either case `store_by_key` leaves the key to
  // `fab_elt_setter`.
  if (place.is_null() || !place) return false;
  set_head(place, x);
  return true;
}

Filler::Filler(Value target) : target_(target), next_pair_(target) {
  const Kind kind = Storage(target) ? Kind::flat : target.is(Lst) ? Kind::list : Kind::other;
  if (kind != Kind::other && fills_as_built(target)) kind_ = kind;
  places_ = ListPlaces(target, kind_ == Kind::list);
}

bool Filler::take_table(Value source) {
  return kind_ == Kind::list && !table_into_list(target_, source).is_null();
}

Filler::Taken Filler::take_in_place(Value source) {
  Taken taken;
  if (kind_ == Kind::other || !enumerates_as_built()) return taken;
  // Each element is read, and stored, without a call, so the source stays as it is.
  const auto take_all = [&](auto store) {
    if (const Storage from(source); from) {
      while (taken.count < from.size() && store(from[taken.count])) ++taken.count;
      return taken.count == from.size();
    }
    Value rest = source;
    // A pair of another class, an unset slot or a refused store ends the walk before Nil, so the
    // answer is false while `count` still tells how many were stored.
    for (; rest != Nil && rest.has_boot_class(VOB_LST) && rest.slot(0) != Unset &&
           rest.slot(1) != Unset && store(rest.slot(0));
         rest = rest.slot(1)) {
      ++taken.count;
      safe_point();
    }
    return rest == Nil;
  };
  if (kind_ == Kind::flat) {
    const Storage to(target_);
    taken.all = take_all([&](Value x) { return to.store(taken.count, x); });
    return taken;
  }
  // The heads of the target's plain pairs, while only the system writes them.
  if (!head.as_built() || !head_setter.as_built() || next_index_ != 0) return taken;
  // The cursor and its index move together, so after three stores `store_by_key` finds key 3 at
  // `next_pair_`.
  taken.all = take_all([&](Value x) {
    const Value pair = next_pair_;
    if (pair == Nil || !pair.has_boot_class(VOB_LST) || pair.slot(1) == Unset) return false;
    set_head(pair, x);
    next_pair_ = pair.slot(1);
    ++next_index_;
    return true;
  });
  return taken;
}

void Filler::store_by_key(Value key, Value x) {
  // Keys in order need no search. With keys 0, 1, 5, 2, key 5 goes to `places_` and leaves the
  // cursor alone, so 2 still matches it.
  if (kind_ == Kind::list && key == Value(next_index_) && !is_end(next_pair_)) {
    set_head(next_pair_, x);
    next_pair_ = tail_of(next_pair_);
    ++next_index_;
    return;
  }
  if (!places_.store(key, x)) fab_elt_setter(x, target_, key);
}

SequenceBuilder::SequenceBuilder(Value model) : model_(model) {
  // The route then stays `conversion`, and `finish` calls `col_res`.
  if (!converts_as_built()) return;
  if (model.is_exactly(Lst) || model.is_exactly(Opts) || model.is_exactly(Range))
    route_ = Route::list;
  else if (Storage(model))
    route_ = Route::flat;
}

Value SequenceBuilder::finish() {
  if (route_ != Route::flat) return finish(model_, way(), list_.list());
  const Value result = fab(model_.klass(), buffer_.size());
  Filler filler(result);
  for (int i = 0; i < buffer_.size(); ++i) filler.store(i, buffer_[i]);
  return result;
}

Value SequenceBuilder::finish(Value model, int way, Value elements) {
  switch (static_cast<Route>(way)) {
    case Route::list: return elements;
    case Route::conversion: return col_res(model, elements);
    default: break;
  }
  // `fab` needs the size first, hence two walks. Both read slots directly, so `elements` must be
  // plain pairs ending in Nil.
  int count = 0;
  for (Value rest = elements; rest != Nil; rest = rest.slot(1)) ++count;
  const Value result = fab(model.klass(), count);
  Filler filler(result);
  int i = 0;
  for (Value rest = elements; rest != Nil; rest = rest.slot(1)) filler.store(i++, rest.slot(0));
  return result;
}

bool yields_plain_strings(Value c) {
  return c.is_str() && converts_as_built() && all_as_built(fab, fab_elt_setter);
}

}  // namespace vob
