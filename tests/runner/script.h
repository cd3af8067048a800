// A transcript file as a list of steps. tests/README.md describes the format.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace transcript {

// What a step did, or must do.
struct Outcome {
  std::optional<std::string> output, value, error, restarts, prompt, status;
};

struct Step {
  enum class Kind { type, start, eof, shell, file, env, timeout, builds };

  Kind kind = Kind::type;
  int line = 0;
  std::string argument;  // what follows a directive's name
  std::string text;      // the input to type, or the contents of a file
  bool interrupt = false;
  Outcome expected;
};

// Something that ends a transcript at once: a malformed line, a crash, a hang.
struct Failure : std::runtime_error {
  Failure(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  int line;
};

// The steps that apply in the evaluation mode.
std::vector<Step> parse_script(std::string_view text, std::string_view mode);

}  // namespace transcript
