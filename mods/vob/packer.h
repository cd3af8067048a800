// Accumulators. A packer receives values one at a time and at the end answers a result built from
// them; the packing macros let code collect values without naming the packer.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/packer", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types",
                              "vob/math", "vob/cols/col", "vob/cols/seq"));

VOB_EXPORT(Class, Packer, "<packer>");
VOB_EXPORT(Function, packer, "packer");
VOB_EXPORT(Function, packer_add, "packer-add");
VOB_EXPORT(Function, packer_res, "packer-res");
VOB_EXPORT(Function, packer_fab, "packer-fab");

// A fold: the value so far, the function that adds to it, and the one that finishes it.
VOB_PRIVATE(Class, SimPacker, "<sim-packer>");
VOB_PRIVATE(Accessor, packer_value, "packer-value");
VOB_PRIVATE(Function, packer_value_setter, "packer-value-setter");
VOB_PRIVATE(Accessor, packer_adder, "packer-adder");
VOB_PRIVATE(Accessor, packer_reser, "packer-reser");

VOB_EXPORT_MACRO("packing-with", "packing-in", "packing", "packing-as", "pack-in", "pack",
                 "packed");

}  // namespace vob
