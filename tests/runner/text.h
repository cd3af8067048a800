// Small operations on text, and the comparison of an expectation with what was printed.
#pragma once

#include <string>
#include <string_view>

namespace transcript {

std::string_view trim_left(std::string_view text);
std::string_view trim_right(std::string_view text);

// Removes the first line from `text` and answers it without its newline.
std::string_view take_line(std::string_view& text);

// Each line of `text` behind `prefix`, ending in a newline.
std::string prefix_lines(std::string_view prefix, std::string_view text);

// `<*>` in the pattern stands for any text. White space at the ends of lines does not count.
bool matches(std::string_view pattern, std::string_view text);

}  // namespace transcript
