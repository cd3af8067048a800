// What macros need once the collections exist: the steps of pattern matching, the makers of
// symbols, and the partial application macro `op`. The functions fill variables of vob/macros.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/late-macros",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/any"));

VOB_EXPORT_MACRO("op");
VOB_EXPORT(Value, the_gensym_counter, "*gensym-counter*");

VOB_REEXPORT("cat-sym", "gensym", "fab-setter-name", "var-name", "var-type");
VOB_REEXPORT("match-atom", "match-nul-list", "match-sublist", "match-unquote");

}  // namespace vob
