// Making lists, reading them, and looking up associations.
#include "vob/any.h"
#include "vob/chr.h"
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/lst/internal.h"
#include "vob/cols/seq.h"
#include "vob/cols/seqx.h"
#include "vob/macros.h"
#include "vob/support/operators.h"
#include "vob/support/sizes.h"
#include "vob/types.h"

namespace vob::lists {

Value new_pair(Value klass, Value first, Value rest) {
  if (all_as_built(new_) && rest.is(Lst)) {
    if (klass == Lst) return cons(first, rest);
    if (klass == LinePah) return line_pah_instance(first, rest, Unset);
  }
  return new_(klass, head, first, tail, rest);
}

namespace {

Value empty_value(Value klass) {
  if (all_as_built(nul)) {
    if (klass == Lst) return Nil;
    if (klass == LinePah) return k_line_pah_nul;
  }
  return nul(klass);
}

// The pair at `index`, or #f if the list has none there.
Value pair_at(Value list, int index) {
  if (index < 0) return False;
  for (; index > 0 && !is_end(list); --index) list = tail_of(list);
  return is_end(list) ? False : list;
}

Value in_front(Value klass, Rest objects, Value list) {
  for (int i = objects.size() - 1; i >= 0; --i) list = new_pair(klass, objects[i], list);
  return list;
}

Value add_in_front(Value c, Value x) {
  return pair.as_built(x, c) ? new_pair(Lst, x, c) : pair(x, c);
}

void define_makers() {
  // A subclass that brings no empty value of its own ends in `nil`.
  inlineable(define_method(nul, {{"x", t_lt(Lst)}}, Lst, [](Value) { return Nil; }));

  define_method(fab, {{"t", t_lt(Lst)}, {"n", Int}}, Lst, [](Value klass, int count) {
    if (count > max_block_length) return size_error(count);
    const bool plain = klass == Lst || klass == LinePah;
    Value list = empty_value(klass);
    for (; count > 0; --count) list = plain ? new_pair(klass, Nil, list) : new_(klass, tail, list);
    return list;
  });

  define_method(fabs, {{"t", t_lt(Lst)}, "objects..."}, Lst, [](Value klass, Rest objects) {
    return in_front(klass, objects, empty_value(klass));
  });

  define_default(lst, {"objects..."}, Lst, [](Rest objects) {
    return all_as_built(fabs) ? in_front(Lst, objects, empty_value(Lst)) : fabs(Lst, objects);
  });
  define_alias(list, lst);

  define_default(lst_star, {"elts..."}, Lst, [](Rest elts) {
    const int last = elts.size() - 1;
    if (last < 0) return range_error(elts.opts(), last);
    return in_front(Lst, elts.take(last), check_type(elts[last], Lst));
  });

  define_default(pair, {"x", {"y", Lst}}, Lst,
                 [](Value x, Value y) { return new_pair(Lst, x, y); });
  define_method(add, {{"c", Lst}, "x"}, Lst, add_in_front);
  define_method(push_bang, {{"c", Lst}, "x"}, Lst, add_in_front);
}

void define_access() {
  inlineable(define_method(nul_p, {{"c", Lst}}, Log,
                           [](Value c) { return is_identical(c, empty_value(c.klass())); }));

  define_method(len, {{"x", Lst}}, Int, [](Value x) { return count_items(x); });

  define_method(elt_or, {{"x", Lst}, {"key", Int}, "default"}, [](Value x, int key, Value missing) {
    const Value place = pair_at(x, key);
    return place ? head_of(place) : missing;
  });

  define_method(elt_setter, {"v", {"x", Lst}, {"key", Int}}, [](Value v, Value x, int key) {
    const Value place = pair_at(x, key);
    if (!place) return range_error(x, key);
    set_head(place, v);
    return v;
  });

  define_method(last, {{"x", Lst}}, [](Value x) {
    for (; !is_end(tail_of(x)); x = tail_of(x)) safe_point();
    return head_of(x);
  });

  define_method(pop_bang, {{"c", Lst}}, t_star(Lst, Any),
                [](Value c) { return tuple_of(tail_of(c), head_of(c)); });

  define_method(to_str, {{"x", Lst}}, Str,
                [](Value x) { return joined("(", as_text(vals_to_str(x)), ")"); });
}

// The first entry whose key is `x`, or #f. `lookup` is the generic at work: once a program has
// extended it, it is asked again about every tail.
template <class KeyOf, class... More>
Value find_entry(const FunctionVariable& lookup, KeyOf key_of, Value x, Value entries,
                 More... more) {
  while (!is_end(entries)) {
    const Value entry = head_of(entries);
    if (is_identical(key_of(entry), x)) return entry;
    entries = tail_of(entries);
    if (!lookup.as_built(x, entries)) return lookup(x, entries, more...);
    safe_point();
  }
  return False;
}

void define_associations() {
  define_default(assq, {"x", {"l", Lst}}, Any,
                 [](Value x, Value entries) { return find_entry(assq, head_of, x, entries); });

  define_default(assqn, {"x", {"l", Lst}, {"pos", Int}}, Any,
                 [](Value x, Value entries, Value position) {
                   const auto key_of = [=](Value entry) { return elt(entry, position); };
                   return find_entry(assqn, key_of, x, entries, position);
                 });
}

}  // namespace
}  // namespace vob::lists

namespace {

using vob::is_plain_pair;
using vob::Value;

// Plain pairs with their props set, read in place; enough of them for the walks of compiled code,
// which make no safe point.
constexpr int most_pairs_in_place = 64;

}  // namespace

// Compiled code opens `len` and `elt` of a plain list into these, which answer PNUL where the call
// must be made after all, which also signals what is wrong.
extern "C" {

P vob_list_len(P callee, P list) {
  if (callee != vob::len.intact.word()) return PNUL;
  int count = 0;
  Value rest = Value::from_word(list);
  for (; rest != vob::Nil && count < most_pairs_in_place && is_plain_pair(rest); ++count)
    rest = rest.slot(1);
  return rest == vob::Nil ? Value(count).word() : PNUL;
}

P vob_list_elt(P callee, P list, P key) {
  const Value k = Value::from_word(key);
  if (callee != vob::elt.intact.word() || !vob::elt_or.as_built_for_built_ins() || !k.is_fixnum() ||
      k.int_value() < 0 || k.int_value() >= most_pairs_in_place)
    return PNUL;
  Value rest = Value::from_word(list);
  for (int i = k.int_value(); i > 0 && is_plain_pair(rest); --i) rest = rest.slot(1);
  return is_plain_pair(rest) ? rest.slot(0).word() : PNUL;
}
}

namespace vob {

VOB_MAIN("vob/cols/lst") {
  List = Lst;
  lists::define_makers();
  lists::define_access();
  lists::define_associations();
  lists::define_enumerator();
  lists::define_destructive_operations();
  lists::define_families();
}

}  // namespace vob
