// The symbol table. Once tables exist it takes over from the list in which the first symbols were
// interned; from then on names that differ only in case give one symbol.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/sym",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/math", "vob/types",
                "vob/app", "vob/cols/col", "vob/cols/colx", "vob/cols/seq", "vob/cols/seqx",
                "vob/cols/opts", "vob/cols/lst", "vob/cols/tup", "vob/cols/vec", "vob/cols/tab"));
VOB_PRIVATE(Value, symbols, "symbols");
VOB_PRIVATE(Function, booted_fab_sym, "booted-fab-sym");
VOB_PRIVATE(Function, boot_symbols, "boot-symbols");

}  // namespace vob
