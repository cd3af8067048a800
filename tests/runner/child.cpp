/*
 * Runs a shell command in a forked child, with one pipe to its input and another that gathers both
 * its outputs. Text queued by send leaves while await polls, so a child blocked on printing cannot
 * block the writer. After await reports the end, status reaps the process and clears the pid,
 * which leaves the destructor nothing to kill.
 */
#include "child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <system_error>

namespace transcript {
namespace {

int checked(int result, const char* call) {
  if (result < 0) throw std::system_error(errno, std::generic_category(), call);
  return result;
}

}  // namespace

Child::Child(const std::string& command, const std::filesystem::path& directory,
             const Environment& environment) {
  int to_child[2], from_child[2];
  checked(pipe2(to_child, O_CLOEXEC), "pipe");
  checked(pipe2(from_child, O_CLOEXEC), "pipe");
  pid_ = checked(fork(), "fork");
  if (pid_ == 0) {
    // A group of its own lets a hung child be killed together with whatever it started.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Ignored signals stay ignored across exec, and the runner ignores SIGPIPE, so the command
    // gets the default back.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    dup2(to_child[0], STDIN_FILENO);
    dup2(from_child[1], STDOUT_FILENO);
    dup2(from_child[1], STDERR_FILENO);
    for (const char* name : {"VOB_ROOT", "VOB_BUILD_ROOT", "MAKEFLAGS", "MAKELEVEL"})
      unsetenv(name);
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    if (chdir(directory.c_str()) == 0) execl("/bin/sh", "sh", "-c", command.c_str(), nullptr);
    _exit(127);
  }
  // Were the parent to keep this write end of the output pipe open, read would never report the
  // end.
  close(to_child[0]);
  close(from_child[1]);
  input_ = to_child[1];
  output_ = from_child[0];
  fcntl(input_, F_SETFL, O_NONBLOCK);
}

Child::~Child() {
  close_input();
  close(output_);
  if (pid_ == 0) return;
  // The negative pid addresses the whole group; the second call reaches a child that has not yet
  // run setpgid.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void Child::close_input() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

void Child::interrupt() const { kill(pid_, SIGINT); }

Child::Event Child::await(std::string& output, Clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return Event::timed_out;
    // poll skips a negative descriptor, so an idle writable pipe does not wake the loop.
    pollfd pipes[] = {{output_, POLLIN, 0}, {unsent_.empty() ? -1 : input_, POLLOUT, 0}};
    if (poll(pipes, 2, static_cast<int>(left)) <= 0) continue;
    if (pipes[1].revents) {
      const ssize_t sent = write(input_, unsent_.data(), unsent_.size());
      // EPIPE means that nobody reads the input any more, so the rest is dropped; after EAGAIN it
      // is kept for another try.
      if (sent >= 0 || errno == EPIPE) unsent_.erase(0, sent >= 0 ? sent : unsent_.size());
    }
    if (pipes[0].revents) {
      char buffer[1 << 16];
      const ssize_t length = read(output_, buffer, sizeof buffer);
      if (length <= 0) return Event::ended;
      output.append(buffer, length);
      return Event::printed;
    }
  }
}

std::string Child::status() {
  int status = 0;
  checked(waitpid(pid_, &status, 0), "waitpid");
  pid_ = 0;
  return WIFEXITED(status) ? std::to_string(WEXITSTATUS(status)) : strsignal(WTERMSIG(status));
}

}  // namespace transcript
