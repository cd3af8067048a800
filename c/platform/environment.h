// The environment variables of the process, and the programs that it runs with them. These
// functions may be called from several threads at once.
#pragma once

namespace vob::platform {

inline constexpr const char* system_name = "linux";

// The empty string for a variable that is not set. The text stays valid when the variable changes.
const char* environment_value(const char* name);

// The empty value unsets the variable. Answers false, with errno set, when the system refuses.
bool set_environment_value(const char* name, const char* value);

enum class ProgramOutcome { succeeded, failed, not_started, stopped };

// Runs a program found along PATH, with no shell in between, and waits for it. The arguments begin
// with its name and end in null. Its error messages go to our standard output. When it could not be
// started, errno tells why.
//
// The program and all that it starts form a group of processes that never outlives the calling
// thread. While they run, `stop()` is asked whenever a signal arrives and a few times a second;
// when it answers true the group is killed, and the answer is `stopped`.
ProgramOutcome run_program(const char* const* arguments, bool (*stop)());

// Runs several programs at once in the same way, and waits for all of them. The answer is
// `succeeded` only if each of them succeeded, and `not_started` if any could not be started, in
// which case the others are killed.
inline constexpr int max_programs_at_once = 16;
ProgramOutcome run_programs(const char* const* const* commands, int count, bool (*stop)());

// How many processors this process may run on.
int available_processors();

}  // namespace vob::platform
