// agreement FIRST-SEED FILES PROGRAMS: the interpreter and the compiler must print the same for
// random programs. A warning of the C compiler shows as a difference too.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "programs.h"

namespace {

// The lines that loading the file prints, without those that announce a build.
std::vector<std::string> lines_under(const std::string& mode) {
  // The mode serves twice, as the value of VOB_EVAL_MODE and as the stem of the log's name, so the
  // two runs keep separate logs. Standard error joins the log, which is how a compiler warning
  // gets into the comparison.
  const std::string command =
      R"(echo '(load-file "programs.vob" (quote vob/user))' | HOME=. TMPDIR=. )"
      "VOB_EVAL_MODE=" +
      mode + " \"$VOB\" > " + mode + ".log 2>&1";
  // An empty answer leaves `runners_agree` nothing to compare, so a failed run ends as a
  // disagreement.
  if (std::system(command.c_str()) != 0) return {};
  std::vector<std::string> lines;
  std::ifstream log(mode + ".log");
  for (std::string line; std::getline(log, line);) {
    if (line.find("Executing ") != line.npos || line.starts_with("Loading ")) continue;
    // The first output after a prompt stands on the prompt's own line, so the prompt is cut off
    // and the rest kept.
    const std::string prompt = "vob/user 0<= ";
    lines.push_back(line.starts_with(prompt) ? line.substr(prompt.size()) : line);
  }
  return lines;
}

// Compares line by line up to the end of the shorter log. Equal beginnings are not enough: the
// line of the last program, such as "199: " for a count of 200, must be among them, so that two
// runs that break off at the same place do not pass.
bool runners_agree(unsigned seed, int count) {
  std::ofstream("programs.vob") << random_programs(seed, count);
  const auto interpreted = lines_under("ast"), compiled = lines_under("auto");
  const std::string last = std::to_string(count - 1) + ": ";
  bool finished = false;
  for (size_t i = 0; i < interpreted.size() && i < compiled.size(); ++i) {
    if (interpreted[i] != compiled[i]) {
      std::cout << "interpreted: " << interpreted[i] << "\ncompiled:    " << compiled[i] << '\n';
      return false;
    }
    finished |= interpreted[i].starts_with(last);
  }
  if (!finished) std::cout << "the last program did not run\n";
  return finished;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 4) {
    std::cerr << "usage: agreement FIRST-SEED FILES PROGRAMS\n";
    return 2;
  }
  setenv("VOB", VOB_EXECUTABLE, 1);
  // `mkdtemp` replaces the six X's in place, so the string must be writable. The program then
  // moves into the directory, because `lines_under` and `runners_agree` use relative file names.
  std::string directory = fs::temp_directory_path() / "vob-agreement-XXXXXX";
  if (!mkdtemp(directory.data())) return 2;
  fs::current_path(directory);

  const int first = std::atoi(argv[1]);
  // With a first seed of 5 and 3 files, the seeds are 5, 6 and 7. The first disagreement ends the
  // run before the directory is removed.
  for (int seed = first; seed < first + std::atoi(argv[2]); ++seed) {
    if (runners_agree(seed, std::atoi(argv[3]))) continue;
    std::cout << "FAILED with seed " << seed << ", files kept in " << directory << '\n';
    return 1;
  }
  fs::remove_all(directory);
}
