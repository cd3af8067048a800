// The programs that the process runs, and what stands between them and us.
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/environment.h"
#include "support.h"

namespace vob {
namespace {

using platform::ProgramOutcome;

bool never() { return false; }

ProgramOutcome run_shell(const std::string& script) {
  const char* const arguments[] = {"sh", "-c", script.c_str(), nullptr};
  return platform::run_program(arguments, never);
}

// What watches over a program is the program's parent. A pipe that another thread opened while
// it started, such as the report of another thread's program, would keep that thread waiting
// until this program ends if it stayed open there.
TEST(Programs, TheirSupervisorHoldsOnlyTheStandardStreamsAndItsReport) {
  int ends[2];
  ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
  EXPECT_EQ(run_shell("test \"$(ls /proc/$PPID/fd | wc -l)\" = 4"), ProgramOutcome::succeeded);
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(Programs, TellFailureAndAProgramThatCouldNotBeStarted) {
  EXPECT_EQ(run_shell("exit 3"), ProgramOutcome::failed);
  const char* const missing[] = {"/nonexistent/program", nullptr};
  errno = 0;
  EXPECT_EQ(platform::run_program(missing, never), ProgramOutcome::not_started);
  EXPECT_EQ(errno, ENOENT);
}

}  // namespace
}  // namespace vob
