// What the run-time offers to code that starts threads or waits.
#pragma once

#include "vrt.h"

extern "C" {

// A register block and language stack for the calling thread, which the collector must know, with
// a copy of the main thread's dynamic values. The caller stores it in `tregs`.
REGS* fab_regs();

// Gives a block back when its thread ends.
void vob_release_regs(REGS* regs);

// If not null, runs in the main thread before each stack overflow is signalled. Without room for
// that, the process stops unless the hook takes an exit.
extern void (*vob_overflow_hook)(bool room_left);

// Sees to it that the running function has `words` of language stack before an overflow, drawing on
// the reserve if need be. False if that would leave no room to handle the overflow. The function
// must leave by an exit, which gives the reserve back.
bool vob_make_room(long words);

// Whether an interrupt waits for the calling thread's next safe point. A long wait outside the
// language asks now and then, and gives up.
bool vob_interrupt_pending();

// Signals the overflow now if either stack would have one within the frames of `words` more.
// Answers as vob_trap does.
P vob_overflow_within(long words);
}
