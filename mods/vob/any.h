// What can be asked of any value: its address, its text and its conversion to a type.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/any",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/mag", "vob/types"));

VOB_EXPORT(Function, address_of, "address-of");
VOB_EXPORT(Function, as, "as");
VOB_EXPORT(Function, to_str, "to-str");

}  // namespace vob
