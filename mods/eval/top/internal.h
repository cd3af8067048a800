// What the sources of the top level share.
#pragma once

#include "eval/ast.h"
#include "eval/module.h"
#include "eval/top.h"
#include "vob/vob.h"

namespace vob::top_level {

// One activation of `%%top%%top-in`.
struct Level {
  int number;
  Value top_exit;    // unwinds every level and starts a fresh level 0
  Value quit_exit;   // leaves `top`
  Value leave_exit;  // leaves this level
  Value next_cycle;  // ends the cycle that is running
  Value env;
  bool shows_restarts;
  Value restarts;  // those that the level listed when it began, or #f
};

using Action = void (*)(Level& level, Value operands);

// Null if the form is no command.
Action action_of_command(Value form);

// Notes the library's functions, types and ports, and puts back those that were replaced since.
void remember_library();
bool repair_library();  // whether there were any
bool repair_input();
// Of print settings that the program assigned, or else may have bound.
bool repair_print_settings(bool assigned);

void define_runners();
void define_evaluation();
void define_levels();
void define_commands();
void define_backtraces();

}  // namespace vob::top_level
