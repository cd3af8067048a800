/*
 * Makes sequences that never end and compute each element by calling a function without arguments
 * when it is read. Enumerators hold the sequence and, for the kind with two functions, a flag that
 * tells whether the first element is still current. No result is stored, so reading one position
 * twice calls the function twice.
 */
#include "vob/cols/step.h"

#include "define/define.h"
#include "vob/boot.h"
#include "vob/class.h"
#include "vob/cols/col.h"

namespace vob {
namespace {

void define_steps() {
  define_class(Step, {Seq});
  define_prop(step_first, Step, Fun);
  define_prop(step_then, Step, Fun);
  define_default(first_then, {{"first", Fun}, {"then", Fun}}, Any, [](Value first, Value then) {
    return new_(Step, step_first, first, step_then, then);
  });

  define_class(StepEnum, {Enum});
  define_prop(step_sys_dat, StepEnum, Step);
  // A new enumerator starts out at the first element, and `nxt` clears the flag for good. The
  // reads of a walk thus call `first`, `then`, `then` and so on.
  define_prop(sys_first_p, sys_first_p_setter, StepEnum, Log, True);

  define_method(enum_, {{"x", Step}}, StepEnum,
                [](Value step) { return new_(StepEnum, step_sys_dat, step); });
  // Walks over these sequences need a bound of their own, such as an index or a shorter partner.
  define_method(fin_p, {{"e", StepEnum}}, [](Value) { return false; });
  define_method(nxt, {{"e", StepEnum}}, [](Value e) {
    // The enumerator itself is changed and returned, so whoever else holds it moves on as well.
    sys_first_p_setter(False, e);
    return e;
  });
  define_method(now, {{"e", StepEnum}}, [](Value e) {
    const Value step = step_sys_dat(e);
    return (sys_first_p(e) ? step_first(step) : step_then(step))();
  });
}

void define_eaches() {
  define_class(Each, {Seq});
  define_prop(each_fun, Each, Fun);
  define_default(each, {{"f", Fun}}, Any, [](Value f) { return new_(Each, each_fun, f); });

  define_class(EachEnum, {Enum});
  define_prop(step_sys_dat, EachEnum, Each);

  define_method(enum_, {{"x", Each}}, EachEnum,
                [](Value each) { return new_(EachEnum, step_sys_dat, each); });
  define_method(fin_p, {{"e", EachEnum}}, [](Value) { return false; });
  // With one function for all elements there is no position to record, so the enumerator comes
  // back unchanged.
  define_method(nxt, {{"e", EachEnum}}, [](Value e) { return e; });
  define_method(now, {{"e", EachEnum}}, [](Value e) { return each_fun(step_sys_dat(e))(); });
}

}  // namespace

VOB_MAIN("vob/cols/step") {
  define_steps();
  define_eaches();
}

}  // namespace vob
