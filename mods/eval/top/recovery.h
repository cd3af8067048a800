// Keeps the top level going when nesting another level is no answer: when the levels have used up
// the stack, when handlers overflow it, or when a program has replaced what the loop is made of.
// The cure is always to unwind to a fresh level 0.
#pragma once

#include "eval/top/internal.h"

namespace vob::top_level::recovery {

// Starts the watch anew, and gives the reason for the last retreat if that is still owed.
void begin_level_0();

// The exit that unwinds to a fresh level 0; null outside `top`.
extern Value exit_to_level_0;

// What the loop tells of its progress.
Value input_line();
void note_input_read();
void note_line_taken();
void note_form_reached();
void note_failure(Value condition);
void note_failed_report(Value condition);

// Whether the level is reading its next form or command.
void note_reading(bool reading);

// After a failed call of the level's own reading, puts back the input port if the program replaced
// it, and says whether it did; the level then goes on with the next line.
bool repair_failed_read(Value condition);

// If there is none, says so, and the caller must unwind to level 0.
bool make_room_for_level();

}  // namespace vob::top_level::recovery
