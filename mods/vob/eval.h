// What programs see of the evaluator and the top level.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/eval", uses("vob", "eval/top"));

VOB_REEXPORT("$", "$$", "$$$", "load", "load-file", "eval", "top", "save-image", "backtrace", "bt",
             "frame", "frame-var", "do-stack-frames");

}  // namespace vob
