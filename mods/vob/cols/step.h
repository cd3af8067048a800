// Endless sequences whose elements are the results of calling functions: a `<step>` has one
// function for its first element and another for the rest, an `<each>` one for all.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/step", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/math",
                                 "vob/cols/col", "vob/cols/seq"));

VOB_EXPORT(Class, Step, "<step>");
VOB_EXPORT(Function, first_then, "first-then");
VOB_PRIVATE(Accessor, step_first, "step-first");
VOB_PRIVATE(Accessor, step_then, "step-then");

VOB_EXPORT(Class, Each, "<each>");
VOB_EXPORT(Function, each, "each");
VOB_PRIVATE(Accessor, each_fun, "each-fun");

VOB_PRIVATE(Class, StepEnum, "<step-enum>");
VOB_PRIVATE(Class, EachEnum, "<each-enum>");
VOB_PRIVATE(Accessor, step_sys_dat, "%dat");
VOB_PRIVATE(Accessor, sys_first_p, "%first?");
VOB_PRIVATE(Function, sys_first_p_setter, "%first?-setter");

}  // namespace vob
