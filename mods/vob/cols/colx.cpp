/*
 * Defines the setters of changeable collections and the fallback methods of the `!` operations.
 * Most fallbacks hand over to the operation without the `!`, while `elt!`, `fill!` and `into`
 * store through setters, so a class that supplies `elt_setter` gets much of the rest.
 */
#include "vob/cols/colx.h"

#include "vob/cols/tab.h"
#include "vob/support/elements.h"
#include "vob/support/fast_paths.h"
#include "vob/support/making.h"

namespace vob {

VOB_MAIN("vob/cols/colx") {
  define_generic(elt_setter, {"v", {"x", ColBang}, "k"});
  define_generic(low_elt_setter, {"v", {"x", Col}, "k"});
  define_generic(len_setter, {{"new-len", Int}, {"c", ColBang}});
  define_generic(len_slash_fill_setter, {{"new-len", Int}, {"c", ColBang}, "default"});

  // Both lower setters lead to `elt_setter` unless a class defines faster ones.
  for (FunctionVariable* setter : {&fab_elt_setter, &low_elt_setter})
    inlineable(define_method(*setter, {"value", {"c", ColBang}, "key"},
                             [](Value x, Value c, Value key) { return elt_setter(x, c, key); }));

  define_default(add_bang, {{"c", ColBang}, "x"}, ColBang,
                 [](Value c, Value x) { return add(c, x); });
  define_default(del_bang, {{"c", ColBang}, "x"}, ColBang,
                 [](Value c, Value key) { return del(c, key); });
  define_default(zap_bang, {{"c", ColBang}}, ColBang, [](Value c) { return zap(c); });

  k_not_found = form("not found");
  // `f` is called only when the key is missing, and its value is then stored under that key.
  define_default(elt_bang, {{"c", ColBang}, "k", {"f", Fun}}, Any, [](Value c, Value key, Value f) {
    const Value element = elt_or(c, key, k_not_found);
    return element == k_not_found ? elt_setter(f(), c, key) : element;
  });

  define_default(fill_bang, {{"c", ColBang}, "x"}, ColBang, [](Value c, Value x) {
    for (Value e = enum_(c); !fin_p(e); e = nxt(e)) now_setter(x, e);
    return c;
  });

  // Stores by key: a source of 2 elements changes positions 0 and 1 of a list of 5 and leaves the
  // others.
  define_default(into, {{"x", ColBang}, {"y", Col}}, Col, [](Value target, Value source) {
    const bool own = treats_as_built(elt_setter, 1, target);
    if (own && target.is(Lst) && !table_into_list(target, source).is_null()) return target;
    ListPlaces places(target, own);
    for (Elements e(source); e; ++e) {
      const Value x = *e, key = e.key();
      // A store that `places` declines goes through the generic setter.
      if (!places.store(key, x)) elt_setter(x, target, key);
    }
    return target;
  });
}

}  // namespace vob
