// Growable vectors: a length, and a store whose capacity is a power of two. The module also holds
// the sort of every sequence that has none of its own.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/vec",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/any", "vob/log", "vob/chr",
                "vob/mag", "vob/math", "vob/types", "vob/cols/col", "vob/cols/colx", "vob/cols/seq",
                "vob/cols/seqx", "vob/cols/lst", "vob/cols/flat", "vob/cols/rep"));
VOB_EXPORT(Class, Vec, "<vec>");
VOB_EXPORT(Function, vec, "vec");
VOB_PRIVATE(Accessor, vec_len, "vec-len");
VOB_PRIVATE(Function, vec_len_setter, "vec-len-setter");
VOB_PRIVATE(Accessor, vec_dat, "vec-dat");
VOB_PRIVATE(Function, vec_dat_setter, "vec-dat-setter");

// Sorting the elements between two inclusive indices.
VOB_PRIVATE(Function, quicksort_bang, "quicksort!");
VOB_PRIVATE(Function, partition_bang, "partition!");

}  // namespace vob
