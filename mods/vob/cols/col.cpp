/*
 * Defines the generics of the collection protocol and the default methods that answer them by
 * walking an enumerator. Reading methods step through `Elements` and stop as soon as the answer is
 * known; making methods fabricate a target with `fab` and store into it by key through `Filler`.
 * Mapping joins the two: results go into a table, which `col_res` turns into the wanted kind. The
 * definitions run once, in the order given at the end, and the two marker values made there must
 * exist before a lookup runs.
 */
#include "vob/cols/col.h"

#include "vob/cols/seq.h"
#include "vob/cols/tab.h"
#include "vob/support/making.h"
#include "vob/support/operators.h"
#include "vob/types.h"

namespace vob {

// Assigned in `define_iteration` from what `define_default` returns, so they name no method until
// this module's main part has run.
Value fold_on_collections;
Value do_on_collections;
Value any_on_collections;
Value all_on_collections;
Value find_on_collections;

namespace {

// A new list of `item(position)` for each position of `c`.
template <class Item>
Value list_of_positions(Value c, Item item) {
  ListBuilder list;
  for (Elements e(c); e; ++e) list.add(item(e));
  return list.list();
}

// A collection of the kind of `c` that holds `item(position)` under the key of each position.
template <class Item>
Value map_positions(Value c, Item item) {
  // A table can take the results under whatever keys the enumerator gives, so `c` need not be
  // indexed by integers.
  const Value table = fab(Tab, 0);
  for (Elements e(c); e; ++e) {
    const Value x = item(e);
    fab_elt_setter(x, table, e.key());
  }
  // With the default methods the result is fabricated with the table's length and filled by key,
  // in the class that `col_res_type` answers for `c`.
  return col_res(c, table);
}

// Storage is read directly only when it has the key and the four generics named here are as built.
// Otherwise the lookup must go through a call, or a program's own method would be passed over.
Value element_at(Value c, Value key) {
  const Storage storage(c);
  if (storage.has_key(key) && all_as_built(elt_or, low_elt, len, range_check_p))
    return storage[key.int_value()];
  // The private marker is the default here, so a stored false still counts as an element and only
  // a missing key leads to `range_error`.
  const Value element = c.is_exactly(Tab) && elt_or.as_built(key)
                            ? table_lookup(c, key, k_elt_default)
                            : elt_or(c, key, k_elt_default);
  return element == k_elt_default ? range_error(c, key) : element;
}

// Membership goes by identity, so an equal but distinct object is not found. If `any_p` is not as
// built, the question is put to it as a closure, which lets a program's own `any?` decide `mem?`
// too.
Value has_element(Value c, Value x) {
  if (!any_p.as_built(c))
    return any_p(closure({"e"}, [=](Value element) { return is_identical(element, x); }), c);
  for (Value element : elements(c))
    if (is_identical(element, x)) return true;
  return false;
}

// Elements are matched by key and not by order of enumeration. Unequal lengths settle the answer
// before the loop; without that test, entries 1, 2 would equal 1, 2, 3, because only the keys of
// `c1` are looked up.
bool have_equal_entries(Value c1, Value c2) {
  const bool own = treats_as_built(elt_or, 0, c2);
  // A null answer means that the shortcut did not decide, and the general comparison below goes
  // on.
  if (own && c2.is(Lst))
    if (const Value answer = table_matches_list(c1, c2); !answer.is_null()) return bool(answer);
  if (length_of(c1) != length_of(c2)) return false;
  ListPlaces places(c2, own);
  for (Elements e(c1); e; ++e) {
    const Value key = e.key(), place = places.at(key);
    // A null place means that `elt_or` must be asked, a false one that the key has no element, and
    // any other is a pair whose head is the element.
    const Value other = place.is_null() ? elt_or(c2, key, k_eq_nul)
                        : place         ? head_of(place)
                                        : k_eq_nul;
    // The marker is ruled out first, so `is_equal` is never asked about a missing element.
    if (other == k_eq_nul || !is_equal(*e, other)) return false;
  }
  return true;
}

void define_enumerators() {
  // The class comes first because the parameter lists below refer to it.
  define_class(Enum, {Any});

  const Parameters enumerator = {{"e", Enum}};
  define_generic(enum_, {"x"}, Enum);
  define_generic(fin_p, enumerator, Log);
  define_generic(nxt, enumerator, Enum);
  define_generic(now, enumerator);
  define_generic(now_key, enumerator);
  define_generic(now_setter, {"v", {"e", Enum}});

  // An enumerator answers itself, so one that is already under way can be passed where a
  // collection is enumerated, and goes on from its position.
  define_method(enum_, {{"x", Enum}}, [](Value e) { return e; });
}

void define_description() {
  const Parameters collection = {{"x", Col}};

  // These defaults promise the least: any element, any key, keys compared by `eq_eq`, and false
  // for a missing element. A class that knows more defines its own methods.
  define_default(elt_type, collection, Type, [](Value) { return Value(Any); });
  define_default(key_type, collection, Type, [](Value) { return Value(Any); });
  define_default(key_test, collection, Fun, [](Value) { return Value(eq_eq); });
  define_default(elt_default, collection, Any, [](Value) { return False; });
  define_default(col_res_type, {{"c", Col}}, Type, [](Value c) { return class_of(c); });
}

void define_access() {
  define_class(EltDefault, {Any});
  k_elt_default = new_(EltDefault);
  k_eq_nul = form("eq-nul"_sym);

  define_generic(elt_or, {{"x", Col}, "k", "default"});
  define_generic(low_elt, {{"x", Col}, "k"});
  define_generic(elts, {{"x", Col}, {"keys", Col}}, Col);

  // The index past the last element is the count: three elements have indexes 0, 1 and 2, and the
  // walk ends at 3. An enumerator that never finishes keeps this loop running.
  define_default(len, {{"x", Col}}, Int, [](Value c) {
    Elements e(c);
    while (e) ++e;
    return e.index();
  });
  define_default(nul_p, {{"x", Col}}, Log, [](Value c) { return length_of(c) == 0; });
  define_alias(empty_p, nul_p);

  inlineable(define_default(elt, {{"x", Col}, "k"}, Any, element_at));
  define_default(mem_p, {{"x", Col}, "y"}, Log, has_element);
  define_method(eq, {{"c1", Col}, {"c2", Col}}, Log, have_equal_entries);

  define_default(keys, {{"c", Col}}, Seq, [](Value c) {
    return list_of_positions(c, [](const Elements& e) { return e.key(); });
  });
  // The elements a and b of a sequence give the tuples (0, a) and (1, b).
  define_default(items, {{"c", Col}}, Seq, [](Value c) {
    return list_of_positions(c, [](const Elements& e) {
      const Value key = e.key();
      return tuple_of(key, *e);
    });
  });
}

void define_making() {
  // The makers take a class as their first argument, not a collection of that class.
  const Value col_class = t_lt(Col);

  define_generic(fab, {{"t", col_class}, {"s", Int}}, Col);
  define_generic(fab_elt_setter, {"v", {"x", Col}, "k"});
  define_generic(col, {{"t", col_class}, "key-vals..."});
  define_generic(add, {{"x", Col}, "y"}, Col);
  define_generic(del, {{"x", Col}, "key"}, Col);

  define_default(nul, {{"x", col_class}}, Col, [](Value type) { return fab(type, 0); });
  define_alias(empty, nul);
  // The answer is a new empty collection of the same class; `c` keeps its elements.
  define_default(zap, {{"x", Col}}, Col, [](Value c) { return nul(class_of(c)); });

  // The target must already have been fabricated with room for the source, as the callers here do.
  // Two shortcuts are tried before the elements are stored one at a time.
  define_default(fab_into, {{"x", Col}, {"y", Col}}, Col, [](Value target, Value source) {
    Filler filler(target);
    if (filler.take_table(source)) return target;
    const auto [taken, all] = filler.take_in_place(source);
    if (all) return target;
    for (Elements e(source); e; ++e) {
      // Positions that the shortcut has stored are stepped over: with 2 of 5 taken, indexes 0 and
      // 1 are skipped and storing starts at 2.
      if (e.index() < taken) continue;
      // Reading the element in a statement of its own fixes the order, element before key, which
      // C++ leaves open between the arguments of a call.
      const Value x = *e;
      filler.store(e.key(), x);
    }
    return target;
  });
  // The keys come from `c` itself, so existing positions are overwritten and an empty collection
  // stays empty.
  define_default(fab_fill_bang, {{"x", Col}, "y"}, Col, [](Value c, Value x) {
    Filler filler(c);
    for (Elements e(c); e; ++e) filler.store(e.key(), x);
    return c;
  });

  define_default(fabs, {{"x", col_class}, "elts..."}, Col, [](Value type, Rest elts) {
    return fab_into(fab(type, elts.size()), elts.opts());
  });
  define_default(dup, {{"x", Col}}, Col,
                 [](Value c) { return fab_into(fab(class_of(c), length_of(c)), c); });
  // A `<col.>` is its own duplicate, so a caller cannot count on `dup` to give a distinct object.
  define_method(dup, {{"x", ColDot}}, [](Value c) { return c; });
  define_default(fill, {{"x", Col}, "val"}, Col,
                 [](Value c, Value x) { return fab_fill_bang(dup(c), x); });

  // Only an exact match of class returns `c` itself, uncopied; an instance of a subclass of `type`
  // is converted.
  define_method(as, {{"t", col_class}, {"x", Col}}, Col, [](Value type, Value c) {
    return c.klass() == type ? c : fab_into(fab(type, length_of(c)), c);
  });
  define_default(col_res, {{"c", Col}, {"x", Col}}, Col,
                 [](Value model, Value c) { return as(col_res_type(model), c); });
}

void define_iteration() {
  const Parameters function_and_collection = {{"f", Fun}, {"x", Col}};

  do_on_collections = define_default(do_, function_and_collection, Any, [](Value f, Value c) {
    for (Value x : elements(c)) f(x);
  });
  define_default(do_keyed, function_and_collection, Any, [](Value f, Value c) {
    for (Elements e(c); e; ++e) e.call_keyed(f);
  });
  define_default(map, function_and_collection, Col, [](Value f, Value c) {
    return map_positions(c, [=](const Elements& e) { return f(*e); });
  });
  define_default(map_keyed, function_and_collection, Col, [](Value f, Value c) {
    return map_positions(c, [=](const Elements& e) { return e.call_keyed(f); });
  });

  // Combines from the left: subtraction with init 10 over 1, 2 gives 9, then 7. An empty
  // collection answers init unchanged.
  fold_on_collections = define_default(fold, {{"combine", Fun}, "init", {"x", Col}}, Any,
                                       [](Value combine, Value result, Value c) {
                                         for (Value x : elements(c)) result = combine(result, x);
                                         return result;
                                       });
  // The first element takes the place of init, so 10, 1, 2 under subtraction gives 7. An empty
  // collection has no start value and ends in a range error for key 0.
  define_default(fold_plus, {{"combine", Fun}, {"x", Col}}, Any, [](Value combine, Value c) {
    Elements e(c);
    if (!e) return range_error(c, 0);
    Value result = *e;
    for (++e; e; ++e) result = combine(result, *e);
    return result;
  });

  // Stops at the first element that passes and answers true, not the value of the test. Empty
  // collections answer false here and true in `all?` below.
  any_on_collections = define_default(any_p, function_and_collection, Log, [](Value test, Value c) {
    for (Value x : elements(c))
      if (test(x)) return true;
    return false;
  });
  all_on_collections = define_default(all_p, function_and_collection, Log, [](Value test, Value c) {
    for (Value x : elements(c))
      if (!test(x)) return false;
    return true;
  });

  // The answer is the key of the first match, not the element.
  find_on_collections = define_default(find_or, {{"f", Fun}, {"x", Col}, "default"}, Any,
                                       [](Value test, Value c, Value otherwise) {
                                         for (Elements e(c); e; ++e)
                                           if (test(*e)) return e.key();
                                         return otherwise;
                                       });
  // The marker keeps a key that is itself false apart from a failed search.
  define_default(find, function_and_collection, Any, [](Value test, Value c) {
    const Value key = find_or(test, c, k_elt_default);
    return key == k_elt_default ? range_error(c, test) : key;
  });
}

}  // namespace

VOB_MAIN("vob/cols/col") {
  define_enumerators();
  define_description();
  define_access();
  define_making();
  define_iteration();
}

}  // namespace vob
