/*
 * Splits the raw text of the top level into an Outcome and judges it against the expected one. A
 * reply is cut from its end backwards: the restarts and the error before them, or else the value,
 * and what remains is the output. The same Outcome type serves both sides, so describe can print
 * either in the notation of a transcript.
 */
#include "reply.h"

#include <algorithm>
#include <cctype>

#include "text.h"

namespace transcript {
namespace {

constexpr size_t kNone = std::string_view::npos;
constexpr std::string_view kPromptEnd = "<= ";
constexpr std::string_view kErrorLabel = "ERROR: ";
constexpr std::string_view kRestartHeading = "\nType \",restart N\" to restart execution:\n";

// The level is read as hexadecimal digits: `vob/user 0` and `vob/user 1f` pass, `vob/user ` and `
// 0` do not.
bool is_module_and_level(std::string_view text) {
  const size_t blank = text.find(' ');
  if (blank == 0 || blank == kNone || blank + 1 == text.size()) return false;
  return std::ranges::all_of(text.substr(blank + 1), [](unsigned char c) { return isxdigit(c); });
}

// Moves the report that opened a nested level from the end of `text` into the outcome.
void take_error(std::string_view& text, Outcome& outcome) {
  for (const std::string_view report : {"BREAK", "<RECURSIVE ERROR ABORTING...>"}) {
    if (!text.ends_with(report)) continue;
    outcome.error = report;
    text.remove_suffix(report.size());
    return;
  }
  const size_t label = text.rfind(kErrorLabel);
  // Without a label the error is empty but still set, so the step counts as failed, and the whole
  // text stays as output.
  outcome.error = label == kNone ? "" : text.substr(label + kErrorLabel.size());
  text = text.substr(0, label);
}

bool field_matches(const std::optional<std::string>& actual,
                   const std::optional<std::string>& expected) {
  return !expected || (actual && matches(*expected, *actual));
}

}  // namespace

std::optional<Prompt> find_prompt(std::string_view text, size_t from) {
  // Steps back by the length of the marker, because an earlier read may have ended in the middle
  // of it: from 10 the search restarts at 7. The minimum keeps a small offset from wrapping below
  // zero.
  from -= std::min(from, kPromptEnd.size());
  for (size_t at = text.find(kPromptEnd, from); at != kNone; at = text.find(kPromptEnd, at + 1)) {
    const size_t start = text.rfind('\n', at);
    if (start == kNone) continue;
    const std::string_view head = text.substr(start + 1, at - start - 1);
    if (is_module_and_level(head)) return Prompt{start, at + kPromptEnd.size(), std::string(head)};
  }
  return std::nullopt;
}

std::string without_builds(std::string text) {
  for (size_t at = 0; (at = text.find("Executing ", at)) != kNone;) {
    std::string_view rest = std::string_view(text).substr(at);
    const bool is_build = take_line(rest).find("exp-") != kNone;
    if (!is_build) {
      ++at;
      continue;
    }
    if (rest.starts_with("Loading ")) take_line(rest);
    // The length erased is what take_line has removed from `rest`. `at` stays put, since another
    // build may now begin there.
    text.erase(at, text.size() - rest.size() - at);
  }
  return text;
}

Outcome parse_reply(std::string_view reply, const std::string& prompt) {
  Outcome outcome;
  const std::string result_label = prompt + "=> ";
  if (const size_t heading = reply.rfind(kRestartHeading); heading != kNone) {
    outcome.restarts = reply.substr(heading + kRestartHeading.size());
    reply = reply.substr(0, heading);
    take_error(reply, outcome);
  } else if (const size_t label = reply.rfind(result_label); label != kNone) {
    // At `vob/user 0`, the reply `hi`, newline, `vob/user 0=> 3` gives the output `hi` and the
    // value `3`. The last label counts, so an earlier lookalike remains output.
    outcome.value = reply.substr(label + result_label.size());
    reply = reply.substr(0, label);
  }
  outcome.output = reply;
  return outcome;
}

bool satisfies(const Outcome& actual, const Outcome& expected) {
  if (actual.error && !expected.error) return false;
  if (actual.status != expected.status) return false;
  // A step that expects a value or an error but no output has its output held against the empty
  // text, so stray printing fails it. A step that expects none of the three accepts any output.
  const bool output_counts = expected.output || expected.value || expected.error;
  return (!output_counts || field_matches(actual.output, expected.output.value_or(""))) &&
         field_matches(actual.value, expected.value) &&
         field_matches(actual.error, expected.error) &&
         field_matches(actual.restarts, expected.restarts) &&
         field_matches(actual.prompt, expected.prompt);
}

std::string describe(const Outcome& outcome) {
  const auto lines = [](std::string_view marker, const std::optional<std::string>& text) {
    return prefix_lines(marker, text.value_or(""));
  };
  return lines(">> ", outcome.output) + lines("=> ", outcome.value) + lines("!! ", outcome.error) +
         lines(">> ", outcome.restarts) + lines("<= ", outcome.prompt) +
         lines("@exit ", outcome.status);
}

}  // namespace transcript
