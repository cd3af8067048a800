/*
 * Walks indexed sequences with an enumerator that holds the sequence and an integer index. `nxt`
 * changes the index in place and answers the same enumerator, while reads and writes go to the
 * sequence at the current index.
 */
#include "vob/cols/flat.h"

#include "vob/cols/colx.h"
#include "vob/support/fast_paths.h"
#include "vob/support/props.h"

namespace vob {

VOB_MAIN("vob/cols/flat") {
  define_class(FlatEnum, {Enum});
  define_prop(flat_sys_dat, FlatEnum, Flat);
  define_prop(flat_sys_key, flat_sys_key_setter, FlatEnum, Int, 0);

  const Parameters enumerator = {{"e", FlatEnum}};

  define_method(enum_, {{"x", Flat}}, FlatEnum, [](Value c) {
    return new_instance(FlatEnum, {{flat_sys_dat, c}, {flat_sys_key, 0}});
  });
  // The test is `>=` because the sequence may shrink below the index: at index 4 with length cut
  // to 2, the walk ends.
  define_method(fin_p, enumerator,
                [](Value e) { return as_int(flat_sys_key(e)) >= length_of(flat_sys_dat(e)); });
  define_method(nxt, enumerator, FlatEnum, [](Value e) {
    set_prop(flat_sys_key, flat_sys_key_setter, e, as_int(flat_sys_key(e)) + 1);
    return e;
  });
  define_method(now, enumerator, [](Value e) {
    const Value c = flat_sys_dat(e), key = flat_sys_key(e);
    const Storage storage(c);
    // Storage is read directly only if it has the index and `low_elt` is as built; otherwise the
    // generic is called.
    return storage.has_key(key) && all_as_built(low_elt) ? storage[key.int_value()]
                                                         : low_elt(c, key);
  });
  define_method(now_setter, {"v", {"e", FlatEnum}}, [](Value x, Value e) {
    return low_elt_setter(x, flat_sys_dat(e), flat_sys_key(e));
  });
  define_method(now_key, enumerator, Int, [](Value e) { return flat_sys_key(e); });
}

}  // namespace vob
