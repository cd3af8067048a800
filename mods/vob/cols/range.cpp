#include "vob/cols/range.h"

#include "vob/functional.h"
#include "vob/support/fast_paths.h"
#include "vob/support/operators.h"
#include "vob/support/props.h"
#include "vob/types.h"

namespace vob {
namespace {

Value make_range(Value first, Value test, Value limit, Value step) {
  return new_instance(
      Range, {{range_from, first}, {range_in_p, test}, {range_lim, limit}, {range_nxt, step}});
}

bool has_ended(Value e) {
  const Value range = range_sys_dat(e), value = range_sys_val(e);
  const Value test = range_in_p(range), limit = range_lim(range);
  return test == lt ? !is_less(value, limit) : !test(value, limit);
}

Value advance(Value e) {
  const Value step = range_nxt(range_sys_dat(e)), value = range_sys_val(e);
  const Value next = step == one_plus && one_plus.as_built() ? sum_of(value, 1) : step(value);
  if (next.is(Num))
    set_prop(range_sys_val, range_sys_val_setter, e, next);
  else
    range_sys_val_setter(next, e);
  set_prop(range_sys_key, range_sys_key_setter, e, as_int(range_sys_key(e)) + 1);
  return e;
}

void define_ranges() {
  define_class(Range, {Seq});
  define_prop(range_from, Range, Num, 0);
  define_prop(range_in_p, Range, Fun, [](Value) { return Value(lt); });
  define_prop(range_lim, Range, t_p(Num), False);
  define_prop(range_nxt, Range, Fun, [](Value) { return Value(one_plus); });

  define_default(range, {{"from", Num}, {"test", Fun}, {"lim", Num}}, Range,
                 [](Value first, Value test, Value limit) {
                   return make_range(first, test, limit, one_plus);
                 });
  define_default(range_by, {{"from", Num}, {"test", Fun}, {"lim", Num}, {"step", Fun}}, Range,
                 make_range);
  define_default(from, {{"n", Num}}, Range,
                 [](Value first) { return make_range(first, always(true), False, one_plus); });
  define_default(below, {{"n", Num}}, Range,
                 [](Value limit) { return make_range(0, lt, limit, one_plus); });

  define_method(fab, {{"class", t_eq(Range)}, {"n", Int}}, Range,
                [](Value, Value size) { return make_range(0, lt, size, one_plus); });
  define_method(col_res_type, {{"x", Range}}, [](Value) { return Value(Lst); });
}

void define_enumerator() {
  define_class(RangeEnum, {Enum});
  define_prop(range_sys_dat, RangeEnum, Range);
  define_prop(range_sys_val, range_sys_val_setter, RangeEnum, Num);
  define_prop(range_sys_key, range_sys_key_setter, RangeEnum, Int);

  const Parameters enumerator = {{"e", RangeEnum}};

  define_method(enum_, {{"x", Range}}, RangeEnum, [](Value range) {
    return new_instance(
        RangeEnum,
        {{range_sys_dat, range}, {range_sys_val, range_from(range)}, {range_sys_key, 0}});
  });
  define_method(fin_p, enumerator, has_ended);
  define_method(nxt, enumerator, RangeEnum, advance);
  define_method(now, enumerator, Num, [](Value e) { return range_sys_val(e); });
  define_method(now_key, enumerator, Int, [](Value e) { return range_sys_key(e); });
}

}  // namespace

VOB_MAIN("vob/cols/range") {
  define_ranges();
  define_enumerator();
}

}  // namespace vob
