// Takes apart what the top level prints between two prompts, and holds it against an expectation.
#pragma once

#include "script.h"

namespace transcript {

struct Prompt {
  size_t start, end;             // the place in the text, with the newline before it
  std::string module_and_level;  // "vob/user 0"
};

// The first prompt that ends after `from`.
std::optional<Prompt> find_prompt(std::string_view text, size_t from);

// The text without the lines that announce the build of a compiled form.
std::string without_builds(std::string text);

// Splits the answer to something typed at `prompt` into output, value, error and restarts.
Outcome parse_reply(std::string_view reply, const std::string& prompt);

bool satisfies(const Outcome& actual, const Outcome& expected);

// The outcome as the lines of a transcript.
std::string describe(const Outcome& outcome);

}  // namespace transcript
