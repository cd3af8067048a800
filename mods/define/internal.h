// What the kernel modules, which carry out the definitions, share with the layer.
#pragma once

#include "define/define.h"

namespace vob {

Value make_signature(Parameters parameters, Value result_type);
Value parameter_names(Parameters parameters);
Value source_location(SourceLine where);

// Stops the process: a native definition is wrong.
[[noreturn]] void refuse_definition(const char* problem, SourceLine where);

// Clears the guards of the variables that hold `generic`, to which a program has added a method.
void drop_guards(Value generic, bool applies_to_built_ins);

}  // namespace vob
