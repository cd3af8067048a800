#include "platform/environment.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>

namespace vob::platform {
namespace {

// Setting a variable may move the array that readers walk.
std::mutex environment_guard;

// What runs in the process that stands between us and a program. It may call only what is safe in
// a signal handler, since the threads of the process it was copied from are gone. The program
// leads a group of its own, which ends when we ask, or when the thread that waits for us ends in
// whatever way; and what the group leaves behind is reaped here.
namespace supervisor {

volatile std::sig_atomic_t program, ending;

void end_program(int) {
  ending = 1;
  if (program > 0) kill(-program, SIGKILL);
}

void prepare(pid_t parent) {
  setpgid(0, 0);
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  struct sigaction action = {};
  action.sa_handler = end_program;
  for (const int signal : {SIGHUP, SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGHUP);
  if (getppid() != parent) ending = 1;

  // The program must not eat the forms that wait on our standard input.
  const int nothing = open("/dev/null", O_RDONLY);
  if (nothing < 0 || dup2(nothing, STDIN_FILENO) < 0 || dup2(STDOUT_FILENO, STDERR_FILENO) < 0)
    _exit(127);
  if (nothing != STDIN_FILENO) close(nothing);
}

// Writes the error number on `report` when the program could not be started.
[[noreturn]] void run(pid_t parent, const char* const* arguments, int report) {
  prepare(parent);
  volatile int refusal = 0;
  const pid_t started = vfork();
  if (started == 0) {
    setpgid(0, 0);
    execvp(arguments[0], const_cast<char* const*>(arguments));
    refusal = errno;
    _exit(127);
  }
  if (started < 0) refusal = errno;
  program = started;
  if (ending) end_program(0);

  siginfo_t outcome = {};
  while (started > 0 && waitid(P_PID, started, &outcome, WEXITED | WNOWAIT) < 0 && errno == EINTR)
    continue;
  // What the program left running ends with it. One that left the group is not waited for.
  if (started > 0) kill(-started, SIGKILL);
  while (started > 0 && (waitpid(-started, nullptr, 0) > 0 || errno == EINTR)) continue;
  if (refusal) {
    const int error_number = refusal;
    write(report, &error_number, sizeof error_number);
    _exit(127);
  }
  _exit(outcome.si_code == CLD_EXITED ? outcome.si_status : 128);
}

}  // namespace supervisor

// Answers the id of the supervisor, or -1 with errno set. `report` is readable once it has ended,
// and then holds the error number if the program could not be started.
pid_t start(const char* const* arguments, int& report) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) < 0) return -1;
  const pid_t parent = getpid();
  pid_t supervisor;
  {
    const std::lock_guard hold(environment_guard);
    supervisor = fork();
  }
  if (supervisor == 0) {
    close(ends[0]);
    supervisor::run(parent, arguments, ends[1]);
  }
  const int error_number = errno;
  close(ends[1]);
  if (supervisor < 0) {
    close(ends[0]);
    errno = error_number;
    return -1;
  }
  report = ends[0];
  return supervisor;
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
  pid_t supervisors[max_programs_at_once];
  int reports[max_programs_at_once];
  if (count > max_programs_at_once) {
    errno = E2BIG;
    return ProgramOutcome::not_started;
  }
  int started = 0, start_error = 0;
  for (; started < count; ++started) {
    supervisors[started] = start(commands[started], reports[started]);
    if (supervisors[started] < 0) {
      start_error = errno;
      break;
    }
  }
  // A program that is not awaited must not go on running alone.
  const bool ended = started == count && await_ends(reports, count, stop);
  if (!ended)
    for (int i = 0; i < started; ++i) kill(supervisors[i], SIGTERM);
  bool succeeded = true;
  for (int i = 0; i < started; ++i) {
    int status, refusal = 0;
    while (waitpid(supervisors[i], &status, 0) < 0 && errno == EINTR) continue;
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
