#include "platform/environment.h"

#include <fcntl.h>
#include <spawn.h>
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

// Answers an error number.
int spawn(pid_t& child, const char* const* arguments) {
  // The child must not eat the forms that wait on our standard input.
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);

  // Nor does it inherit the signals that the calling thread blocks.
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);

  const std::lock_guard hold(environment_guard);
  const int status = posix_spawnp(&child, arguments[0], &files, &attributes,
                                  const_cast<char* const*>(arguments), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  return status;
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

ProgramOutcome run_program(const char* const* arguments) {
  pid_t child;
  if (const int refusal = spawn(child, arguments)) {
    errno = refusal;
    return ProgramOutcome::not_started;
  }
  int status;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return ProgramOutcome::failed;
  }
  const bool succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return succeeded ? ProgramOutcome::succeeded : ProgramOutcome::failed;
}

}  // namespace vob::platform
