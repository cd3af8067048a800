// Changeable sequences. Most defaults forward to the operation without the `!` and leave their
// argument alone; lists and vectors have methods that work in place.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/seqx", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/any",
                                 "vob/log", "vob/chr", "vob/mag", "vob/math", "vob/types",
                                 "vob/cols/col", "vob/cols/colx", "vob/cols/seq"));

VOB_REEXPORT("<seq!>", "rev!");

VOB_EXPORT(Function, cat_bang, "cat!");
VOB_EXPORT(Function, push_bang, "push!");
VOB_EXPORT(Function, pop_bang, "pop!");
VOB_EXPORT(Function, ins_bang, "ins!");
VOB_EXPORT(Function, del_vals_bang, "del-vals!");
VOB_EXPORT(Function, del_dups_bang, "del-dups!");
VOB_EXPORT(Function, sort_bang, "sort!");
VOB_EXPORT(Function, sort_by_bang, "sort-by!");

// Overwriting elements.
VOB_EXPORT(Function, alter, "alter");
VOB_EXPORT(Function, sub_setter, "sub-setter");
VOB_EXPORT(Function, sub_star_setter, "sub*-setter");

}  // namespace vob
