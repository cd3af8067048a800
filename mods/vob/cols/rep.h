// Raw vectors, the stores of vectors and tables. A raw vector is not itself a collection.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/rep",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/any", "vob/log",
                "vob/chr", "vob/mag", "vob/math", "vob/cols/col", "vob/cols/seq", "vob/cols/flat"));

VOB_REEXPORT("<rep>");

VOB_EXPORT(Function, rep_nul, "rep-nul");
VOB_EXPORT(Function, rep_fab, "rep-fab");
VOB_EXPORT(Function, rep_len, "rep-len");
VOB_EXPORT(Function, rep_elt, "rep-elt");
VOB_EXPORT(Function, rep_elt_setter, "rep-elt-setter");
VOB_EXPORT(Function, rep_fill_bang, "rep-fill!");
VOB_EXPORT(Function, rep_into_bang, "rep-into!");

}  // namespace vob
