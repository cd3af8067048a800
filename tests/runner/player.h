// Plays the steps of one transcript against the top level, a prompt at a time.
#pragma once

#include <memory>

#include "child.h"
#include "script.h"

namespace transcript {

class Player {
 public:
  Player(std::filesystem::path directory, const std::string& mode);

  // Performs a step and answers what came of it. Throws a Failure when the child hangs.
  Outcome play(const Step& step);

  // Ends the process, if one runs, by closing its input. It must go quietly, with status 0.
  void finish(int line);

 private:
  Outcome start(const Step& step, const std::string& arguments);
  Outcome type(const Step& step);
  Outcome run_shell(const Step& step);
  Outcome await_prompt(const Step& step);
  void ensure_started(int line);
  void write_file(const Step& step) const;

  std::filesystem::path directory_;
  Environment environment_;
  std::chrono::seconds timeout_{30};
  bool keep_builds_ = false;

  std::unique_ptr<Child> top_level_;
  std::string unread_;  // printed, but belonging to a later step
  std::string prompt_;  // the module and level at which the top level waits
};

}  // namespace transcript
