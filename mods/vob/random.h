// Pseudo-random numbers. A generator remembers its last 54 values, and each new one is the
// exclusive or of four of them. It is repeatable and fast, and of no use for secrets.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/random", uses("vob", "vob/boot", "vob/system"));

VOB_EXPORT(Function, random, "random");
VOB_EXPORT(Function, random_unit, "random-unit");
VOB_EXPORT(Function, random_using, "random-using");
VOB_EXPORT(Function, random_unit_using, "random-unit-using");
VOB_EXPORT(Function, fab_random, "fab-random");

VOB_PRIVATE(Class, Random, "<random>");
VOB_PRIVATE(Accessor, recent, "recent");
VOB_PRIVATE(Function, recent_setter, "recent-setter");
VOB_PRIVATE(Accessor, recent_index, "recent-index");
VOB_PRIVATE(Function, recent_index_setter, "recent-index-setter");
VOB_PRIVATE(Value, k_recent_size, "$recent-size");
VOB_PRIVATE(Value, k_default_random, "$default-random");

VOB_PRIVATE(Function, default_random_seed, "default-random-seed");
VOB_PRIVATE(Function, lcg_rand, "lcg-rand");
VOB_PRIVATE(Function, fab_random_from, "fab-random-from");
VOB_PRIVATE(Function, random_29, "random-29");

}  // namespace vob
