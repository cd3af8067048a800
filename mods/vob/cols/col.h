// The collection protocol: the generics that every collection answers, and default methods that
// express nearly all of them through enumeration. A concrete class supplies an enumerator, `fab`, a
// way to be filled, and usually `len` and `elt-or`.
//
// An enumerator denotes a position. While `fin?` answers false, `now`, `now-key` and `now-setter`
// read, name and write the element there; callers always continue with the value of `nxt`.
#pragma once

#include "define/module.h"
#include "vob/chr.h"

namespace vob {

VOB_MODULE("vob/cols/col", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                "vob/any", "vob/log", "vob/chr", "vob/math"));

VOB_REEXPORT("<col>", "<col.>", "do", "elt", "map", "nul?");

// Size, access and description.
VOB_EXPORT(Function, len, "len");
VOB_EXPORT(Function, elt_or, "elt-or");
VOB_EXPORT(Function, low_elt, "low-elt");
VOB_EXPORT(Function, elts, "elts");
VOB_EXPORT(Function, keys, "keys");
VOB_EXPORT(Function, items, "items");
VOB_EXPORT(Function, mem_p, "mem?");
VOB_EXPORT(Function, empty_p, "empty?");
VOB_EXPORT(Function, elt_type, "elt-type");
VOB_EXPORT(Function, key_type, "key-type");
VOB_EXPORT(Function, key_test, "key-test");
VOB_EXPORT(Function, elt_default, "elt-default");
VOB_EXPORT(Function, col_res_type, "col-res-type");

// Making collections.
VOB_EXPORT(Function, fab, "fab");
VOB_EXPORT(Function, fab_elt_setter, "fab-elt-setter");
VOB_EXPORT(Function, nul, "nul");
VOB_EXPORT(Function, empty, "empty");
VOB_REEXPORT("fabs");
VOB_EXPORT(Function, fab_into, "fab-into");
VOB_EXPORT(Function, fab_fill_bang, "fab-fill!");
VOB_EXPORT(Function, dup, "dup");
VOB_EXPORT(Function, fill, "fill");
VOB_EXPORT(Function, col, "col");
VOB_EXPORT(Function, col_res, "col-res");
VOB_EXPORT(Function, add, "add");
VOB_EXPORT(Function, del, "del");
VOB_EXPORT(Function, zap, "zap");

// Iteration.
VOB_EXPORT(Function, do_keyed, "do-keyed");
VOB_EXPORT(Function, map_keyed, "map-keyed");
VOB_EXPORT(Function, fold, "fold");
VOB_EXPORT(Function, fold_plus, "fold+");
VOB_EXPORT(Function, any_p, "any?");
VOB_EXPORT(Function, all_p, "all?");
VOB_EXPORT(Function, find_or, "find-or");
VOB_EXPORT(Function, find, "find");
// The methods of `fold`, `do`, `any?`, `all?` and `find-or` for any collection, whose frames
// compiled code makes where it runs the method's loop in place.
extern Value fold_on_collections __asm__("vob_fold_on_collections");
extern Value do_on_collections __asm__("vob_do_on_collections");
extern Value any_on_collections __asm__("vob_any_on_collections");
extern Value all_on_collections __asm__("vob_all_on_collections");
extern Value find_on_collections __asm__("vob_find_on_collections");

// Enumerators.
VOB_EXPORT(Class, Enum, "<enum>");
VOB_EXPORT(Function, enum_, "enum");
VOB_EXPORT(Function, fin_p, "fin?");
VOB_EXPORT(Function, nxt, "nxt");
VOB_EXPORT(Function, now, "now");
VOB_EXPORT(Function, now_key, "now-key");
VOB_EXPORT(Function, now_setter, "now-setter");

// Filled by vob/cols/colx and vob/cols/tab.
VOB_EXPORT(Function, into, "into");
VOB_EXPORT(Class, Tab, "<tab>");

// Markers that stand for a missing element; they are only ever compared by identity.
VOB_PRIVATE(Class, EltDefault, "<elt-default>");
VOB_PRIVATE(Value, k_elt_default, "$elt-default");
VOB_PRIVATE(Value, k_eq_nul, "$eq-nul");

}  // namespace vob
