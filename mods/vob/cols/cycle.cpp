/*
 * Enumerates the elements of a tuple round and round by keeping an index that wraps at the tuple's
 * length. `now` reads the tuple at that index and `nxt` advances it in the same enumerator, so
 * whoever holds that enumerator sees it move.
 */
#include "vob/cols/cycle.h"

#include "define/define.h"
#include "vob/boot.h"
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/macros.h"

namespace vob {

VOB_MAIN("vob/cols/cycle") {
  define_class(Cycle, {Seq});
  define_prop(cycle_elts, Cycle, Tup);
  define_default(cycle, {"elts..."}, Cycle,
                 [](Rest elts) { return new_(Cycle, cycle_elts, elts.tuple()); });

  define_class(CycleEnum, {Enum});
  define_prop(cycle_sys_key, cycle_sys_key_setter, CycleEnum, Int, 0);
  define_prop(cycle_sys_len, CycleEnum, Int);
  define_prop(cycle_sys_dat, CycleEnum, Cycle);

  define_method(enum_, {{"x", Cycle}}, CycleEnum, [](Value cycle) {
    return new_(CycleEnum, cycle_sys_dat, cycle, cycle_sys_len, len(cycle_elts(cycle)));
  });
  define_method(fin_p, {{"e", CycleEnum}}, [](Value) { return false; });
  define_method(nxt, {{"e", CycleEnum}}, [](Value e) {
    const int length = as_int(cycle_sys_len(e));
    // This must come before the remainder below, which would divide by zero for an empty cycle.
    if (length == 0) return range_error(cycle_elts(cycle_sys_dat(e)), 0);
    // With length 3 the index runs 0, 1, 2 and then 0 again.
    cycle_sys_key_setter((as_int(cycle_sys_key(e)) + 1) % length, e);
    return e;
  });
  define_method(now, {{"e", CycleEnum}},
                [](Value e) { return elt(cycle_elts(cycle_sys_dat(e)), cycle_sys_key(e)); });
}

}  // namespace vob
