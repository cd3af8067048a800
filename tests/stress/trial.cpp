#include "trial.h"

#include <sys/mman.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#include "vob/support/handlers.h"

namespace vob::stress {
namespace {

constexpr int tick_microseconds = 4000;  // of processor time
constexpr int ticks_to_interrupt = 2, ticks_to_hang = 2500;
constexpr int seconds_to_block = 120;
constexpr int most_resumptions = 4;

// Shared with the batch's process.
struct Progress {
  char last_trial[8000];
  bool finished;
};

Progress* progress;
volatile std::sig_atomic_t ticks;

void tick(int) {
  ticks = ticks + 1;
  if (ticks > ticks_to_hang) std::raise(SIGALRM);
  if (ticks >= ticks_to_interrupt) std::raise(SIGINT);
}

[[noreturn]] void run_batch(const std::function<void()>& trials) {
  if (!std::freopen("/dev/null", "w", stdout)) _exit(1);
  std::signal(SIGPROF, tick);
  const itimerval timer{{0, tick_microseconds}, {0, tick_microseconds}};
  setitimer(ITIMER_PROF, &timer, nullptr);
  trials();
  progress->finished = true;
  _exit(0);
}

}  // namespace

bool survives(const std::function<void()>& trials) {
  if (!progress)
    progress = static_cast<Progress*>(
        mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  *progress = {};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) run_batch(trials);
  int status = 0;
  waitpid(child, &status, 0);
  if (progress->finished) return true;

  const char* const end = WIFEXITED(status)             ? "Exit"
                          : WTERMSIG(status) == SIGALRM ? "Hang"
                                                        : strsignal(WTERMSIG(status));
  std::fprintf(stderr, "%s in %s\n", end, progress->last_trial);
  return false;
}

void trial(std::string_view description, const std::function<void()>& work,
           const std::function<Value()>& resumption) {
  char* const note = progress->last_trial;
  note[description.copy(note, sizeof progress->last_trial - 1)] = '\0';
  alarm(seconds_to_block);
  ticks = 0;
  int resumptions = resumption ? most_resumptions : 0;
  escape([&](Exit leave) {
    const auto handle = [&](Value condition, Value resume) {
      if (!condition.is(Error) || resumptions-- <= 0) return leave(False);
      return resume(resumption());
    };
    return with_handler(Condition, handle, [&] { work(); });
  });
}

}  // namespace vob::stress
