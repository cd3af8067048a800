// The root of the module tree. Entering it enters the whole system; its main then prints the
// banner, loads the start-up files and runs the top level.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/main", uses("vob", "vob/eval", "vob/system", "eval/ast", "eval/top", "eval/v2c",
                             "time/threads", "time/lock", "time/event", "vob/random", "vob/user"));

VOB_PRIVATE(Value, the_vob_version, "*vob-version*");
VOB_PRIVATE(Value, the_vob_date, "*vob-date*");

}  // namespace vob
