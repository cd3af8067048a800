/*
 * Compares expected text with printed text, and supplies the trimming and line splitting that this
 * needs. `matches` first normalizes both sides with `without_trailing_blanks`, which loops over
 * `take_line` and `trim_right`, then hands them to `matches_pieces`. The views returned here point
 * into the caller's text, which must outlive them.
 */
#include "text.h"

#include <algorithm>

namespace transcript {
namespace {

constexpr std::string_view kBlanks = " \t\n";
constexpr std::string_view kWildcard = "<*>";
constexpr size_t kNone = std::string_view::npos;

std::string without_trailing_blanks(std::string_view text) {
  std::string result;
  // Trimming the whole first drops blank lines at the end, so "a \n\nb\n\n" becomes "a\n\nb".
  for (text = trim_right(text); !text.empty();) {
    result += trim_right(take_line(text));
    if (!text.empty()) result += '\n';
  }
  return result;
}

// The first piece is anchored at the start and the last at the end; the others match leftmost.
bool matches_pieces(std::string_view pattern, std::string_view text) {
  size_t wildcard = pattern.find(kWildcard);
  if (wildcard == kNone) return pattern == text;
  if (!text.starts_with(pattern.substr(0, wildcard))) return false;
  // What a piece has matched is removed, so pieces cannot overlap: "ab<*>b" does not match "ab".
  text.remove_prefix(wildcard);
  for (;;) {
    pattern.remove_prefix(wildcard + kWildcard.size());
    wildcard = pattern.find(kWildcard);
    if (wildcard == kNone) return text.ends_with(pattern);
    const size_t found = text.find(pattern.substr(0, wildcard));
    if (found == kNone) return false;
    text.remove_prefix(found + wildcard);
  }
}

}  // namespace

std::string_view trim_left(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(kBlanks), text.size()));
}

std::string_view trim_right(std::string_view text) {
  // For all-blank text the search gives npos, and npos + 1 wraps to 0, an empty view.
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

std::string_view take_line(std::string_view& text) {
  const std::string_view line = text.substr(0, text.find('\n'));
  // The last line may lack a newline, hence the bound.
  text.remove_prefix(std::min(line.size() + 1, text.size()));
  return line;
}

std::string prefix_lines(std::string_view prefix, std::string_view text) {
  std::string result;
  while (!text.empty()) result.append(prefix).append(take_line(text)).append("\n");
  return result;
}

bool matches(std::string_view pattern, std::string_view text) {
  return matches_pieces(without_trailing_blanks(pattern), without_trailing_blanks(text));
}

}  // namespace transcript
