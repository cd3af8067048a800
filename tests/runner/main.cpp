// run-transcript MODE FILE...: plays transcripts against the built executable.
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "player.h"
#include "reply.h"
#include "text.h"

namespace transcript {
namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream file(path);
  if (!file) throw Failure(1, "cannot read this file");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The blocks of a document that are marked `vob`, as one transcript with the same line numbers.
// They may show the top level's prompts.
std::string examples_in(const std::string& document) {
  std::istringstream lines(document);
  std::string script;
  bool inside = false;
  // The loop header adds the newline, so fences and prose leave blank lines behind and a failure
  // points at the right line of the document.
  for (std::string line; std::getline(lines, line); script += '\n') {
    if (line.starts_with("```")) {
      inside = line == "```vob";
    } else if (inside) {
      // A shown `vob/user 0<= (f 1)` is cut to `<= (f 1)` and then to the form `(f 1)`, while
      // `vob/user 0=> 3` becomes the expectation `=> 3`. An expected prompt such as `<= vob/user
      // 1` has no bracket after the marker and stays whole.
      if (line.starts_with("vob/user 0")) line.erase(0, line.find('0') + 1);
      script += line.starts_with("<= (") ? line.substr(3) : line;
    }
  }
  return script;
}

// A fresh directory holding the transcript's fixture files, if it has any.
fs::path make_directory(const fs::path& transcript) {
  std::string name = fs::temp_directory_path() / "vob-test-XXXXXX";
  if (!mkdtemp(name.data())) throw Failure(1, "cannot make a temporary directory");
  fs::create_directory(fs::path(name) / "home");
  // Two suffixes are taken off, so `a.auto.vob-test` and `a.vob-test` both use `a.files`.
  const fs::path fixtures = transcript.parent_path() / (transcript.stem().stem() += ".files");
  if (fs::is_directory(fixtures)) fs::copy(fixtures, name, fs::copy_options::recursive);
  return name;
}

std::string input_of(const Step& step) {
  return step.kind == Step::Kind::type ? step.text : step.argument;
}

void report(const fs::path& file, const Step& step, Outcome actual) {
  // Restarts and prompt are not compared unless the step expects them, so they are left out of the
  // report as well.
  if (!step.expected.restarts) actual.restarts.reset();
  if (!step.expected.prompt) actual.prompt.reset();
  const std::string expected = describe(step.expected);
  std::cout << file.string() << ':' << step.line << ": unexpected answer\n"
            << prefix_lines("    ", input_of(step)) << "  expected:\n"
            << prefix_lines("    ", expected.empty() ? "no failure" : expected) << "  actual:\n"
            << prefix_lines("    ", describe(actual)) << std::flush;
}

// A wrong answer is reported and the next step still played, but a Failure, from reading, parsing
// or playing, ends this file.
bool run(const fs::path& file, const std::string& mode, bool show) {
  fs::path directory;
  bool passed = true;
  try {
    const std::string text = read_file(file);
    const std::vector<Step> steps =
        parse_script(file.extension() == ".md" ? examples_in(text) : text, mode);
    directory = make_directory(file);
    Player player(directory, mode);
    for (const Step& step : steps) {
      const Outcome actual = player.play(step);
      if (show) std::cout << prefix_lines("", input_of(step)) << describe(actual) << std::flush;
      if (satisfies(actual, step.expected)) continue;
      passed = false;
      report(file, step, actual);
      // Going on would start a new top level without the earlier definitions, and the later steps
      // would fail for that reason alone. A shell step is exempt because its status is that of a
      // process of its own.
      const bool died = actual.status && !step.expected.status && step.kind != Step::Kind::shell;
      if (died) throw Failure(step.line, "the process ended here\n");
    }
    player.finish(steps.empty() ? 1 : steps.back().line);
  } catch (const Failure& failure) {
    passed = false;
    std::cout << file.string() << ':' << failure.line << ": " << trim_right(failure.what()) << '\n';
  }

  // The directory is still empty here if reading or parsing failed, and then there are no kept
  // files to mention.
  if (passed) fs::remove_all(directory);
  std::cout << (passed ? "passed: " : "FAILED: ") << file.string() << " (" << mode << ')';
  if (!passed && !directory.empty()) std::cout << ", files kept in " << directory.string();
  std::cout << std::endl;
  return passed;
}

}  // namespace
}  // namespace transcript

int main(int argc, char** argv) {
  const std::string word = argc > 2 ? argv[1] : "";
  if (word != "ast" && word != "auto" && word != "show") {
    std::cerr << "usage: run-transcript ast|auto|show FILE...\n";
    return 2;
  }
  // Writing to a child that has gone must fail with EPIPE, which Child::await handles, and not
  // kill the runner.
  std::signal(SIGPIPE, SIG_IGN);
  const std::string mode = word == "auto" ? "auto" : "ast";
  bool passed = true;
  for (int i = 2; i < argc; ++i) {
    const std::string file = argv[i];
    // `show` plays in ast mode, so it too skips `x.auto.vob-test`; a name without either suffix is
    // played in both modes.
    if (file.ends_with(mode == "ast" ? ".auto.vob-test" : ".ast.vob-test")) continue;
    // Unlike `&&`, this operator evaluates its right side even after a failure, so the remaining
    // files are still played.
    passed &= transcript::run(file, mode, word == "show");
  }
  return passed ? 0 : 1;
}
