// Changeable collections. A `!` operation answers the changed collection: the argument itself where
// its class changes in place, otherwise the result of the operation without the `!`. Callers
// therefore always continue with the answer.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/colx", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                 "vob/math", "vob/cols/col"));

VOB_REEXPORT("<col!>", "into");

VOB_EXPORT(Function, elt_setter, "elt-setter");
VOB_EXPORT(Function, low_elt_setter, "low-elt-setter");
VOB_EXPORT(Function, elt_bang, "elt!");
VOB_EXPORT(Function, add_bang, "add!");
VOB_EXPORT(Function, del_bang, "del!");
VOB_EXPORT(Function, zap_bang, "zap!");
VOB_EXPORT(Function, fill_bang, "fill!");
VOB_EXPORT(Function, len_setter, "len-setter");
VOB_EXPORT(Function, len_slash_fill_setter, "len/fill-setter");

VOB_PRIVATE(Value, k_not_found, "$not-found");

}  // namespace vob
