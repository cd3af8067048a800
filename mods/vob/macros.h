// The standard macros: next methods and application, places, conditionals, loops and definitions.
//
// Nearly every module uses this one, and it is entered straight after the boot module. So it also
// owns the variables that expanders and their expansions call, which later modules fill.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/macros", uses("vob/boot"));

VOB_EXPORT_MACRO("sup", "app-sup", "app", "renew");
VOB_EXPORT_MACRO("incf", "decf", "pushf", "swapf", "rotf", "popf", "opf", "or/set");
VOB_EXPORT_MACRO("unless", "when", "or", "and", "cond", "case-by", "case", "match", "assert");
VOB_EXPORT_MACRO("for", "while", "until", "dlet", "without-prop-unbound-errors");
VOB_EXPORT_MACRO("def-fun-var", "need-implementation", "pub", "exported");

VOB_EXPORT(Function, at_checked_next_methods, "@checked-next-methods");
VOB_EXPORT(Function, lift_place_subforms, "lift-place-subforms");
VOB_PRIVATE(Function, do_case_by, "do-case-by");

VOB_REEXPORT("error", "tup");

// Filled by vob/log and the collections.
VOB_EXPORT(Function, eq_eq, "==");
VOB_EXPORT(Function, first, "1st");
VOB_EXPORT(Function, second, "2nd");
VOB_EXPORT(Function, cat, "cat");
VOB_EXPORT(Function, do_, "do");
VOB_EXPORT(Function, elt, "elt");
VOB_EXPORT(Function, last, "last");
VOB_EXPORT(Function, map, "map");
VOB_EXPORT(Function, map2, "map2");
VOB_EXPORT(Function, nul_p, "nul?");
VOB_EXPORT(Function, pair, "pair");
VOB_EXPORT(Function, rev_bang, "rev!");

// Filled by vob/app and vob/conditions.
VOB_EXPORT(Function, napp, "napp");
VOB_EXPORT(Function, macro_error, "macro-error");

// Filled by vob/late-macros.
VOB_EXPORT(Function, cat_sym, "cat-sym");
VOB_EXPORT(Function, gensym, "gensym");
VOB_EXPORT(Function, fab_setter_name, "fab-setter-name");
VOB_EXPORT(Function, var_name, "var-name");
VOB_EXPORT(Function, var_type, "var-type");
VOB_EXPORT(Function, match_atom, "match-atom");
VOB_EXPORT(Function, match_nul_list, "match-nul-list");
VOB_EXPORT(Function, match_sublist, "match-sublist");
VOB_EXPORT(Function, match_unquote, "match-unquote");

}  // namespace vob
