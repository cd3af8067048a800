// The start of the process, and what programs may ask about it.
#include <cstdlib>

#include "platform/process.h"
#include "runtime.h"

namespace vob::runtime {
namespace {

int argument_count;
char** arguments;

}  // namespace

extern "C" {

void YPinit_world(int argc, char** argv) {
  // Stored before the branch, so that a program started there sees this process's arguments.
  argument_count = argc;
  arguments = argv;
  // If the registers exist already, the setup below is skipped: the program runs and the process
  // exits here.
  if (main_regs) {
    vob_call0(tregs, 1, YPTstart_running_atT);
    std::exit(EXIT_SUCCESS);
  }
  start_collector();
  tregs = main_regs = fab_regs();
  envnul = allocate_env(0);
  install_interrupt_handler();
}

P YPapp_filename() { return text(argument_count > 0 ? arguments[0] : ""); }

P YPapp_args() {
  P last_first = Ynil;
  // Each argument goes in front of the earlier ones, so `prog a b` gives (b a).
  for (int i = 1; i < argument_count; ++i) last_first = YPpair(text(arguments[i]), last_first);
  return last_first;
}

P YPunexec(P) {
  signal_error("Cannot unexec.");
  return YPfalse;
}

P process_id() { return platform::process_number(); }

void phase_hook(const char*) {}

P unbound() { return 0; }
}

}  // namespace vob::runtime
