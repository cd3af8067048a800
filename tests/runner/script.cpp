/*
 * Parses a transcript into steps, each carrying its input and the outcome expected of it. The
 * parser consumes the text from the front, and what stands there decides whether a comment, a
 * directive, an expectation or a form is read. Expectations, `@exit` and `@interrupt` complete the
 * step begun last. Steps meant for the other mode are parsed into a scratch step, so their syntax
 * is still checked but they are not returned.
 */
#include "script.h"

#include <algorithm>
#include <map>

#include "text.h"

namespace transcript {
namespace {

bool starts_with_marker(std::string_view text) {
  // A marker has to stand alone, so a symbol such as `=>x` is not taken for one.
  if (text.size() > 2 && text[2] != ' ' && text[2] != '\n') return false;
  return std::ranges::any_of(std::initializer_list<const char*>{"=>", ">>", "!!", "<=", "<<"},
                             [&](const char* marker) { return text.starts_with(marker); });
}

size_t length_through(std::string_view text, std::string_view end, size_t from) {
  const size_t found = text.find(end, from);
  return found == text.npos ? text.size() : found + end.size();
}

// The length of the string, character or comment that `text` starts with, else 1.
size_t lexeme_length(std::string_view text) {
  // Three characters cover `#\(`, whose bracket must not count; the rest of a longer character
  // name is passed over as plain letters.
  if (text.starts_with("#\\")) return 3;
  if (text.starts_with("#\"")) return length_through(text, "\"#", 2);
  if (text.starts_with("#/")) return length_through(text, "/#", 1);
  // Stops short of the newline, which may be what ends the form.
  if (text.starts_with(';')) return std::min(text.find('\n'), text.size());
  if (!text.starts_with('"')) return 1;
  size_t at = 1;
  while (at < text.size() && text[at] != '"') at += text[at] == '\\' ? 2 : 1;
  return at + 1;
}

// The length of the inline C that `text` starts with, else 0. Only braces count in it.
size_t inline_c_length(std::string_view text) {
  // The brace follows `#` directly, or comes after `#e` and one more character.
  const size_t brace = text.starts_with("#e") ? 3 : 1;
  if (!text.starts_with('#') || text.size() <= brace || text[brace] != '{') return 0;
  size_t at = brace + 1;
  for (int depth = 1; depth > 0 && at < text.size(); ++at) {
    depth += (text[at] == '{') - (text[at] == '}');
  }
  return at;
}

// A form ends at the first newline or marker outside all brackets.
std::optional<size_t> form_length(std::string_view text) {
  // In `(f 1) => 2` the blank at 2 lies inside the bracket, while the one at 5 is outside and
  // precedes a marker. The form is thus 5 long, and `=> 2` is left to be read as an expectation.
  int depth = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (depth <= 0 && (c == '\n' || (c == ' ' && starts_with_marker(text.substr(at + 1))))) {
      return at;
    }
    depth += (c == '(' || c == '[' || c == '{') - (c == ')' || c == ']' || c == '}');
    // Strings, comments and inline C are jumped over whole, so brackets in them do not change the
    // depth. An unterminated one may carry `at` past the end, which stops the loop without a
    // result.
    at += std::max(inline_c_length(text.substr(at)), lexeme_length(text.substr(at)));
  }
  return std::nullopt;
}

class Parser {
 public:
  Parser(std::string_view text, std::string_view mode) : rest_(text), mode_(mode) {}

  std::vector<Step> parse() {
    for (skip_blanks(); !rest_.empty(); skip_blanks()) {
      if (rest_.starts_with(';')) {
        next_line();
      } else if (rest_.starts_with('@')) {
        parse_directive();
      } else if (starts_with_marker(rest_)) {
        parse_expectation();
      } else {
        parse_form();
      }
    }
    return std::move(steps_);
  }

 private:
  std::string_view take(size_t length) {
    const std::string_view taken = rest_.substr(0, length);
    // Everything consumed passes through here, which keeps `line_` right for steps and failures. A
    // length of npos takes all that is left.
    line_ += std::ranges::count(taken, '\n');
    rest_.remove_prefix(taken.size());
    return taken;
  }

  void skip_blanks() { take(rest_.size() - trim_left(rest_).size()); }
  std::string_view next_line() { return take(rest_.find('\n')); }

  Step& begin_step(Step::Kind kind) {
    // Growing `steps_` may move its elements, so a reference to an earlier step must not be used
    // after this.
    current_ = selected_ ? &steps_.emplace_back() : &(unselected_ = Step());
    current_->kind = kind;
    current_->line = line_;
    return *current_;
  }

  Step& current_step() {
    if (!current_) throw Failure(line_, "no step precedes this line");
    return *current_;
  }

  void parse_form() {
    const std::optional<size_t> length = form_length(rest_);
    if (!length) throw Failure(line_, "this form never ends");
    // The step begins before its text is taken, so that it bears the line on which the form
    // starts.
    Step& step = begin_step(Step::Kind::type);
    step.text = std::string(trim_right(take(*length))) + '\n';
  }

  void parse_expectation() {
    Step& step = current_step();
    const std::string_view line = next_line();
    const std::string_view marker = line.substr(0, 2);
    // `=> 3` yields `3` and a newline; a bare `=>` is shorter than three characters and yields an
    // empty line.
    const std::string text = std::string(line.substr(std::min<size_t>(3, line.size()))) + '\n';
    if (marker == "<<") {
      step.text += text;
      return;
    }
    Outcome& expected = step.expected;
    // `>>` means output until the step has an error, and restarts after that, so the order of the
    // lines matters.
    std::optional<std::string>& field = marker == "=>"   ? expected.value
                                        : marker == "!!" ? expected.error
                                        : marker == "<=" ? expected.prompt
                                        : expected.error ? expected.restarts
                                                         : expected.output;
    // Repeated markers add up to a text of several lines.
    field = field.value_or("") + text;
  }

  void parse_directive() {
    static const std::map<std::string_view, Step::Kind> kSteps = {
        {"@send", Step::Kind::type},       {"@start", Step::Kind::start},
        {"@eof", Step::Kind::eof},         {"@shell", Step::Kind::shell},
        {"@file", Step::Kind::file},       {"@env", Step::Kind::env},
        {"@timeout", Step::Kind::timeout}, {"@builds", Step::Kind::builds}};

    const std::string_view line = next_line();
    const std::string_view name = line.substr(0, line.find(' '));
    const std::string argument(trim_left(line.substr(name.size())));
    if (name == "@both") {
      selected_ = true;
    } else if (name == "@only" && (argument == "ast" || argument == "auto")) {
      // Applies to steps begun from here on; expectations that follow directly still go to the
      // step before.
      selected_ = argument == mode_;
    } else if (name == "@interrupt") {
      current_step().interrupt = true;
    } else if (name == "@exit") {
      current_step().expected.status = argument;
    } else if (kSteps.contains(name)) {
      Step& step = begin_step(kSteps.at(name));
      step.argument = argument;
      // A bare `@send` starts with no text and gets it from the `<<` lines below it.
      if (name == "@send" && !argument.empty()) step.text = argument + '\n';
      if (name == "@file") step.text = take_file_contents();
    } else {
      throw Failure(line_, "unknown directive: " + std::string(line));
    }
  }

  std::string_view take_file_contents() {
    const size_t end = rest_.find("\n@end\n");
    if (end == rest_.npos) throw Failure(line_, "@file without @end");
    // next_line left the newline of the `@file` line in place. It is dropped here, and it also
    // lets an empty file match when `@end` follows at once.
    const std::string_view contents = take(end + 1).substr(1);
    next_line();
    return contents;
  }

  std::string_view rest_;
  std::string_view mode_;
  int line_ = 1;
  bool selected_ = true;
  std::vector<Step> steps_;
  Step unselected_;  // takes the lines of a step that is meant for the other mode
  Step* current_ = nullptr;
};

}  // namespace

std::vector<Step> parse_script(std::string_view text, std::string_view mode) {
  // The added newline ends a last form or `@end` that has none. The parser holds views into this
  // string, which must therefore outlive it.
  const std::string terminated = std::string(text) + '\n';
  return Parser(terminated, mode).parse();
}

}  // namespace transcript
