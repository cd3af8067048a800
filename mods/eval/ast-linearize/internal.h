// The passes of eval/ast-linearize, one to a source.
#pragma once

#include "eval/ast-linearize.h"
#include "eval/support/trees.h"
#include "vob/vob.h"

namespace vob {

void define_boxing();
void define_closure_conversion();
void define_extraction();
void define_main_functions();
void define_temporaries();
void define_registers();

}  // namespace vob
