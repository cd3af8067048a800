#include "platform/environment.h"

#include <fcntl.h>
#include <linux/futex.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef GC_THREADS
#define GC_THREADS
#endif
#include <gc.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>

namespace vob::platform {
namespace {

// Setting a variable may move the array that readers walk.
std::mutex environment_guard;

// What runs in the process that stands between us and a program. It shares our memory, which spares
// copying the map of it, but neither our threads, our descriptors nor our signal handlers; and it
// may call only what is safe in a signal handler. It shares the errno of the thread that started it
// too. So while that thread starts programs, reading errno after a failed call of its own, it waits
// for each launch with every signal blocked but the collector's, whose handler leaves errno as it
// found it, and the supervisors that it started before make no call that could fail until it is
// done. The program leads a group of its own, which ends when we
// ask, or when the thread that waits for us ends in whatever way; and what the group leaves behind
// is reaped here.
namespace supervisor {

constexpr std::size_t stack_bytes = 256 * 1024;

// What a supervisor's signal handler needs, found by its process id: all supervisors share one
// copy of every variable.
struct Watch {
  std::atomic<bool> taken;
  std::atomic<pid_t> owner;
  volatile std::sig_atomic_t program, ending;
  // Becomes 0 once the program was started or could not be, or when the supervisor ends, which the
  // system tells as it tells the end of a thread.
  std::atomic<pid_t> launching;
  // While set, the thread that started the supervisor is still starting others.
  std::atomic<bool> held;
};
constexpr int watch_count = 256;
Watch watches[watch_count];

// The stack of each slot's supervisor, mapped when the slot is first taken and kept for the next,
// which spares mapping it anew and the faults of its pages. Only the holder of the slot uses it.
void* stacks[watch_count];

// Null, with errno set, if there was no room.
void* stack_of(const Watch& watch) {
  void*& stack = stacks[&watch - watches];
  if (!stack) {
    void* const mapped = mmap(nullptr, stack_bytes, PROT_READ | PROT_WRITE,
                              MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
    if (mapped != MAP_FAILED) stack = mapped;
  }
  return stack;
}

Watch* take_watch() {
  for (Watch& watch : watches)
    if (!watch.taken.exchange(true)) {
      watch.owner = 0;
      watch.program = 0;
      watch.ending = 0;
      watch.launching = 1;
      watch.held = false;
      return &watch;
    }
  return nullptr;
}

void end_program(int) {
  const pid_t self = getpid();
  for (Watch& watch : watches)
    if (watch.owner.load() == self) {
      watch.ending = 1;
      if (watch.program > 0) kill(-watch.program, SIGKILL);
    }
}

// The wakes are not private to our process, as the system's at the end of the supervisor.
void tell_launched(Watch& watch) {
  watch.launching.store(0);
  syscall(SYS_futex, &watch.launching, FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

// Waits until the supervisor has started the program, or failed to, or ended. A wait also ends on
// the collector's signals, the only ones open, and then the word is looked at again.
void await_launch(Watch& watch) {
  for (pid_t value; (value = watch.launching.load()) != 0;)
    syscall(SYS_futex, &watch.launching, FUTEX_WAIT, value, nullptr, nullptr, 0);
}

// The sleep fails without setting errno.
void await_release(const Watch& watch) {
  constexpr timespec pause = {0, 100 * 1000};
  while (watch.held.load() && !watch.ending) clock_nanosleep(CLOCK_MONOTONIC, 0, &pause, nullptr);
}

// Keeps only the standard streams and `report`: a pipe that another thread had open as it started
// us, such as the report of another program, would not end while we run.
void close_other_files(int report) {
  if (report > STDERR_FILENO + 1) close_range(STDERR_FILENO + 1, report - 1, 0);
  close_range(std::max(report + 1, STDERR_FILENO + 1), ~0U, 0);
}

struct Start {
  pid_t parent;
  const char* const* arguments;
  int report;
  Watch* watch;
};

void prepare(const Start& start) {
  Watch& watch = *start.watch;
  watch.owner = getpid();
  close_other_files(start.report);
  setpgid(0, 0);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  struct sigaction action = {};
  action.sa_handler = end_program;
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != start.parent) watch.ending = 1;

  // The program must not eat the forms that wait on our standard input.
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0) {
    tell_launched(watch);
    _exit(127);
  }
  if (nothing != STDIN_FILENO) close(nothing);
}

// Writes the error number on `report` when the program could not be started.
int run(void* data) {
  // What `data` points to is gone once the program was started.
  const Start start = *static_cast<const Start*>(data);
  Watch& watch = *start.watch;
  prepare(start);
  volatile int refusal = 0;
  const pid_t started = vfork();
  if (started == 0) {
    setpgid(0, 0);
    execvp(start.arguments[0], const_cast<char* const*>(start.arguments));
    refusal = errno;
    _exit(127);
  }
  if (started < 0) refusal = errno;
  watch.program = started;
  tell_launched(watch);
  await_release(watch);
  if (watch.ending) end_program(0);

  siginfo_t outcome = {};
  while (started > 0 && waitid(P_PID, started, &outcome, WEXITED | WNOWAIT) < 0 && errno == EINTR)
    continue;
  // What the program left running ends with it. One that left the group is not waited for.
  if (started > 0) kill(-started, SIGKILL);
  while (started > 0 && (waitpid(-started, nullptr, 0) > 0 || errno == EINTR)) continue;
  if (refusal) {
    const int error_number = refusal;
    write(start.report, &error_number, sizeof error_number);
    _exit(127);
  }
  _exit(outcome.si_code == CLD_EXITED ? outcome.si_status : 128);
}

}  // namespace supervisor

// A supervisor that was started, and what it holds of ours until it has been reaped: its slot, and
// the slot's stack.
struct Supervision {
  pid_t supervisor;
  int report;
  supervisor::Watch* watch;
};

// Its slot must not keep naming the supervisor: a later process of the same id would take it
// for its own.
void release(Supervision& supervision) {
  supervision.watch->owner = 0;
  supervision.watch->taken = false;
}

// Answers the error number, or 0 when the supervisor runs. Its `report` is readable once it has
// ended, and then holds the error number if the program could not be started. Every signal but
// the collector's is blocked. A supervisor that is held makes no call that could fail until it is
// released.
int start(const char* const* arguments, bool held, Supervision& supervision) {
  supervision.watch = supervisor::take_watch();
  if (!supervision.watch) return EAGAIN;
  supervision.watch->held = held;
  void* const stack = supervisor::stack_of(*supervision.watch);
  int ends[2];
  if (!stack || pipe2(ends, O_CLOEXEC) < 0) {
    const int error_number = errno;
    release(supervision);
    return error_number;
  }
  supervisor::Start start = {getpid(), arguments, ends[1], supervision.watch};
  char* const top = static_cast<char*>(stack) + supervisor::stack_bytes;
  int error_number = 0;
  {
    // The program is started with the variables as they are now, and reads them as it starts. No
    // handler of ours runs in the supervisor before it has set its own.
    const std::lock_guard hold(environment_guard);
    supervision.supervisor = clone(supervisor::run, top, CLONE_VM | CLONE_CHILD_CLEARTID | SIGCHLD,
                                   &start, nullptr, nullptr, &supervision.watch->launching);
    if (supervision.supervisor < 0) error_number = errno;
    if (supervision.supervisor > 0) supervisor::await_launch(*supervision.watch);
  }
  close(ends[1]);
  if (supervision.supervisor < 0) {
    close(ends[0]);
    release(supervision);
    return error_number;
  }
  supervision.report = ends[0];
  return 0;
}

// Waits until every report is readable. False if `stop()` answered true first.
bool await_ends(const int* reports, int count, bool (*stop)()) {
  constexpr int milliseconds_between_looks = 100;
  for (int ended = 0; ended < count;) {
    if (stop()) return false;
    pollfd watch = {reports[ended], POLLIN, 0};
    if (poll(&watch, 1, milliseconds_between_looks) > 0) ++ended;
  }
  return true;
}

}  // namespace

const char* environment_value(const char* name) {
  const std::lock_guard hold(environment_guard);
  const char* const value = std::getenv(name);
  return value ? value : "";
}

bool set_environment_value(const char* name, const char* value) {
  const std::lock_guard hold(environment_guard);
  return (*value ? setenv(name, value, 1) : unsetenv(name)) == 0;
}

ProgramOutcome run_program(const char* const* arguments, bool (*stop)()) {
  return run_programs(&arguments, 1, stop);
}

ProgramOutcome run_programs(const char* const* const* commands, int count, bool (*stop)()) {
  Supervision supervisions[max_programs_at_once];
  int reports[max_programs_at_once];
  if (count > max_programs_at_once) {
    errno = E2BIG;
    return ProgramOutcome::not_started;
  }
  int started = 0, start_error = 0;
  // The collector's signals stay open: a collection stops every thread, and this one may be
  // waiting for a lock that a stopped thread holds.
  sigset_t all, kept;
  sigfillset(&all);
  sigdelset(&all, GC_get_suspend_signal());
  sigdelset(&all, GC_get_thr_restart_signal());
  pthread_sigmask(SIG_SETMASK, &all, &kept);
  for (; started < count; ++started) {
    start_error = start(commands[started], started + 1 < count, supervisions[started]);
    if (start_error) break;
    reports[started] = supervisions[started].report;
  }
  for (int i = 0; i < started; ++i) supervisions[i].watch->held = false;
  pthread_sigmask(SIG_SETMASK, &kept, nullptr);
  // A program that is not awaited must not go on running alone.
  const bool ended = started == count && await_ends(reports, count, stop);
  if (!ended)
    for (int i = 0; i < started; ++i) kill(supervisions[i].supervisor, SIGTERM);
  bool succeeded = true;
  for (int i = 0; i < started; ++i) {
    // The supervisors share this thread's errno, so an interrupted wait is told from the end of
    // the supervisor by whether it is still there; its stack is free only once it is gone. A
    // supervisor that was never reaped here counts as failed.
    const pid_t supervisor = supervisions[i].supervisor;
    int status = -1, refusal = 0;
    while (waitpid(supervisor, &status, 0) != supervisor)
      if (kill(supervisor, 0) != 0) break;
    release(supervisions[i]);
    const bool refused = read(reports[i], &refusal, sizeof refusal) == sizeof refusal;
    close(reports[i]);
    if (refused && !start_error) start_error = refusal;
    succeeded = succeeded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  if (started < count || (ended && start_error)) {
    errno = start_error;
    return ProgramOutcome::not_started;
  }
  if (!ended) return ProgramOutcome::stopped;
  return succeeded ? ProgramOutcome::succeeded : ProgramOutcome::failed;
}

int available_processors() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) < 0) return 1;
  return CPU_COUNT(&set);
}

}  // namespace vob::platform
