/*
 * Runs each batch of trials in a forked child and learns its fate through memory shared with the
 * parent. `survives` forks, `run_batch` starts a processor-time timer and runs the trials, and
 * `slow_trial` notes its description before the work starts, so the parent can name the trial that
 * was under way at a death. The shared mappings must exist before the fork, or the child's writes
 * would stay its own.
 */
#include "trial.h"

#include <sys/mman.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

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
long* tallies;
volatile std::sig_atomic_t ticks, patience;

// From `patience` on, every tick raises SIGINT again, so work that swallows one interrupt meets
// another. Past 2500 ticks of 4 ms, 10 seconds of processor time, comes SIGALRM, which `survives`
// reports as a hang.
void tick(int) {
  ticks = ticks + 1;
  if (ticks > ticks_to_hang) std::raise(SIGALRM);
  if (ticks >= patience) std::raise(SIGINT);
}

namespace fs = std::filesystem;

// Those of the libraries that are loaded.
std::set<fs::path> compiled_form_directories() {
  std::set<fs::path> directories;
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    // A mapping without a path has no slash and gives an empty path.
    const fs::path file = line.substr(std::min(line.find('/'), line.size()));
    if (file.filename().string().starts_with("exp-") &&
        file.parent_path().filename().string().starts_with("vob-"))
      directories.insert(file.parent_path());
  }
  return directories;
}

void remove_directories(const std::set<fs::path>& directories, const std::set<fs::path>& kept) {
  std::error_code ignored;
  for (const fs::path& directory : directories)
    if (!kept.contains(directory)) fs::remove_all(directory, ignored);
}

[[noreturn]] void run_batch(const std::function<void()>& trials) {
  if (!std::freopen("/dev/null", "w", stdout)) _exit(1);
  std::signal(SIGPROF, tick);
  const itimerval timer{{0, tick_microseconds}, {0, tick_microseconds}};
  setitimer(ITIMER_PROF, &timer, nullptr);
  // Libraries loaded before the fork belong to the parent, and later batches may still call them,
  // so their directories are kept.
  const std::set<fs::path> inherited = compiled_form_directories();
  trials();
  remove_directories(compiled_form_directories(), inherited);
  // Set only here, so a trial that exits the process itself counts as a death, even with status 0.
  progress->finished = true;
  _exit(0);
}

template <class T>
T* shared(size_t count = 1) {
  return static_cast<T*>(
      mmap(nullptr, count * sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
}

}  // namespace

void remove_compiled_forms() { remove_directories(compiled_form_directories(), {}); }

long& tally(Count which) {
  // Anonymous mappings start zeroed, so the counts need no initialization.
  if (!tallies) tallies = shared<long>(counts);
  return tallies[which];
}

void fault(std::string_view what) {
  std::fprintf(stderr, "%.*s\n", int(what.size()), what.data());
  ++tally(faults);
}

bool survives(const std::function<void()>& trials) {
  if (!progress) progress = shared<Progress>();
  tally(faults);  // shared before the fork
  *progress = {};
  // Otherwise the child would inherit buffered output and write it a second time.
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
  slow_trial(description, work, ticks_to_interrupt, resumption);
}

void slow_trial(std::string_view description, const std::function<void()>& work,
                int ticks_before_interrupt, const std::function<Value()>& resumption) {
  if (!progress) progress = shared<Progress>();
  char* const note = progress->last_trial;
  note[description.copy(note, sizeof progress->last_trial - 1)] = '\0';
  // The ticks count processor time only; this limit in real time catches work that blocks.
  alarm(seconds_to_block);
  ticks = 0;
  patience = ticks_before_interrupt;
  int resumptions = resumption ? most_resumptions : 0;
  escape([&](Exit leave) {
    const auto handle = [&](Value condition, Value resume) {
      // Only errors use up resumptions: the first four are resumed, and the fifth, or a condition
      // of another kind, leaves the trial.
      if (!condition.is(Error) || resumptions-- <= 0) return leave(False);
      return resume(resumption());
    };
    return with_handler(Condition, handle, [&] { work(); });
  });
  alarm(0);
}

}  // namespace vob::stress
