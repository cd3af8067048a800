// Lists: chains of pairs, each ended by the empty value of some list class. A chain may mix
// classes, so its end is where `nul?` says and not necessarily `nil`. Line lists are the family
// whose pairs carry the source line at which a form was read.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/lst", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                                "vob/any", "vob/log", "vob/chr", "vob/mag", "vob/math",
                                "vob/cols/col", "vob/cols/colx", "vob/cols/seq", "vob/cols/seqx"));

// Making and searching lists. `<list>` and `list` are second names of `<lst>` and `lst`.
VOB_EXPORT(Value, List, "<list>");
VOB_EXPORT(Function, lst, "lst");
VOB_EXPORT(Function, list, "list");
VOB_EXPORT(Function, lst_star, "lst*");
VOB_EXPORT(Function, assq, "assq");
VOB_EXPORT(Function, assqn, "assqn");

// The enumerator: the rest of the list still to visit, and the index of its head.
VOB_PRIVATE(Class, LstEnum, "<lst-enum>");
VOB_PRIVATE(Accessor, lst_sys_dat, "%dat");
VOB_PRIVATE(Function, lst_sys_dat_setter, "%dat-setter");
VOB_PRIVATE(Accessor, lst_sys_key, "%key");
VOB_PRIVATE(Function, lst_sys_key_setter, "%key-setter");

// Defines a typed list family: a subclass of `<lst>` with its own empty value and pair maker.
VOB_EXPORT_MACRO("def-list");

// Line lists. `<line-list>` is a second name of `<line-pah>`.
VOB_EXPORT(Class, Line, "<line>");
VOB_PRIVATE(Class, LinePah, "<line-pah>");
VOB_EXPORT(Value, LineList, "<line-list>");
VOB_PRIVATE(Value, k_line_pah_nul, "$line-pah-nul");
VOB_EXPORT(Accessor, line_of, "line-of");
VOB_PRIVATE(Function, line_pah, "line-pah");
VOB_EXPORT(Function, line_pair, "line-pair");
VOB_EXPORT(Function, line_list, "line-list");
VOB_EXPORT(Function, line_list_of, "line-list-of");

VOB_REEXPORT("<lst>", "nil", "head", "head-setter", "tail", "tail-setter", "pair");

}  // namespace vob
