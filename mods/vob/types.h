// The types that are not classes (singletons, subclass types, unions, products and the bottom
// type), and the rules that compare types with each other and with values.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/types", uses("vob/boot", "vob/fun", "vob/class", "vob/macros"));

VOB_EXPORT(Class, Bot, "<bot>");
VOB_EXPORT(Value, k_bot, "$bot");
VOB_EXPORT(Function, t_plus, "t+");
VOB_EXPORT(Function, t_eq, "t=");
VOB_EXPORT(Function, t_lt, "t<");
VOB_EXPORT(Function, t_p, "t?");

VOB_REEXPORT("t*", "subtype?", "isa?", "order-specs", "may-isa?");

}  // namespace vob
