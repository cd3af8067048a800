// A shell command run as a child process, with pipes to its input and from both its outputs.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>

namespace transcript {

using Clock = std::chrono::steady_clock;
using Environment = std::map<std::string, std::string>;

class Child {
 public:
  Child(const std::string& command, const std::filesystem::path& directory,
        const Environment& environment);
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child();

  void send(const std::string& text) { unsent_ += text; }
  void close_input();
  void interrupt() const;

  // Feeds the child until it prints something, which is appended to `output`.
  enum class Event { printed, ended, timed_out };
  Event await(std::string& output, Clock::time_point deadline);

  // Once the output has ended: the exit status, or the name of the signal that killed the child.
  std::string status();

 private:
  pid_t pid_ = 0;
  int input_ = -1;
  int output_ = -1;
  std::string unsent_;
};

}  // namespace transcript
