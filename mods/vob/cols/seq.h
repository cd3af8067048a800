// Sequences: collections whose keys are 0, 1, 2 ... in enumeration order. Every generic here has a
// default written in terms of the collection protocol. None changes its arguments, and a new
// sequence has the kind (`col-res-type`) of the first sequence given.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/seq",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/any", "vob/log", "vob/chr",
                "vob/mag", "vob/math", "vob/types", "vob/cols/col"));

VOB_REEXPORT("<seq>", "<seq.>", "1st", "2nd", "last", "map2", "cat");

// Access and search.
VOB_EXPORT(Function, third, "3rd");
VOB_EXPORT(Function, pos, "pos");
VOB_EXPORT(Function, finds, "finds");
VOB_EXPORT(Function, prefix_p, "prefix?");
VOB_EXPORT(Function, suffix_p, "suffix?");
VOB_EXPORT(Function, range_check, "range-check");
VOB_EXPORT(Function, range_check_p, "range-check?");

// Walking several sequences side by side, or one in pairs.
VOB_EXPORT(Function, do2, "do2");
VOB_EXPORT(Function, do3, "do3");
VOB_EXPORT(Function, any2_p, "any2?");
VOB_EXPORT(Function, all2_p, "all2?");
VOB_EXPORT(Function, do_key_vals, "do-key-vals");

// New sequences from old.
VOB_EXPORT(Function, rev, "rev");
VOB_EXPORT(Function, cat2, "cat2");
VOB_EXPORT(Function, sub, "sub");
VOB_EXPORT(Function, sub_star, "sub*");
VOB_EXPORT(Function, ins, "ins");
VOB_EXPORT(Function, push, "push");
VOB_EXPORT(Function, pop, "pop");
VOB_EXPORT(Function, pick, "pick");
VOB_EXPORT(Function, reject, "reject");
VOB_EXPORT(Function, del_vals, "del-vals");
VOB_EXPORT(Function, del_dups, "del-dups");
VOB_EXPORT(Function, sort, "sort");
VOB_EXPORT(Function, sort_by, "sort-by");
VOB_EXPORT(Function, repeat, "repeat");
VOB_EXPORT(Function, split, "split");
VOB_EXPORT(Function, join, "join");
VOB_EXPORT(Function, vals_to_str, "vals-to-str");
VOB_PRIVATE(Function, add_new, "add-new");

VOB_PRIVATE(Function, at_t_p, "@t?");

}  // namespace vob
