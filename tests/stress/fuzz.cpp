// Feeds mutants of the forms in the transcripts to the reader and the converter. Nothing is run
// but what the converter itself runs, except for a share of the mutants, which are also compiled
// and run. After each of those the system must still read, convert, run and print a form.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "eval/ast.h"
#include "eval/module.h"
#include "eval/syntax.h"
#include "eval/top.h"
#include "eval/v2c.h"
#include "trial.h"

namespace vob::stress {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

const Texts splinters = {"(",           ")",    "()",
                         "#(",          "#[",   "]",
                         "'",           "`",    ",",
                         ",@",          "|",    "...",
                         "\"",          "\\",   "#",
                         "#\\",         "#{",   "}",
                         "#/",          "/#",   ";",
                         "=>",          ":",    ".",
                         "$",           "@",    "#x",
                         "-",           "1e99", "#f",
                         "#eval",       "\xff", std::string(1, '\0'),
                         "99999999999", "|...", "vob/boot:"};

// The forms of a transcript: each begins a line, and ends where its parentheses balance.
Texts forms_in(const fs::path& transcript) {
  Texts forms;
  std::ifstream file(transcript);
  int depth = 0;
  for (std::string line; std::getline(file, line);) {
    if (line.starts_with('(')) forms.emplace_back();
    if (line.starts_with('(') || !line.starts_with(' ')) depth = 0;
    if (depth == 0 && !line.starts_with('(')) continue;
    for (const char c : line + '\n') {
      forms.back() += c;
      depth += (c == '(') - (c == ')');
      if (depth == 0) break;
    }
  }
  return forms;
}

struct Span {
  size_t start, length;
};

// A word or a parenthesized form, somewhere in the text.
Span some_datum(const std::string& text, Dice& dice) {
  if (text.empty()) return {0, 0};
  const auto is_delimiter = [&](size_t i) { return std::string_view("() \n").find(text[i]) < 4; };
  size_t start = dice.below(text.size());
  while (start > 0 && text[start] != '(' && (is_delimiter(start) || !is_delimiter(start - 1)))
    --start;
  size_t end = start + 1;
  if (text[start] == '(')
    for (int depth = 1; end < text.size() && depth > 0; ++end)
      depth += (text[end] == '(') - (text[end] == ')');
  else
    while (end < text.size() && !is_delimiter(end)) ++end;
  return {start, end - start};
}

// Most mutations keep the parentheses balanced, so as to get past the reader.
void mutate(std::string& text, const Texts& donors, Dice& dice) {
  const auto [start, length] = some_datum(text, dice);
  const std::string datum = text.substr(start, length);
  const std::string& donor = dice.pick(donors);
  const Span graft = some_datum(donor, dice);
  switch (dice.below(9)) {
    case 0: text.erase(start, length); break;
    case 1: text.insert(start, datum + " "); break;
    case 2: text.replace(start, length, "(" + datum + ")"); break;
    case 3: text.replace(start, length, dice.pick(splinters)); break;
    case 4: text.insert(dice.below(text.size() + 1), dice.pick(splinters)); break;
    case 5: text.replace(dice.below(text.size() + 1), 1, 1, char(dice.below(256))); break;
    case 6: text.insert(start, donor.substr(graft.start, graft.length) + " "); break;
    default: text.replace(start, length, donor, graft.start, graft.length);
  }
}

struct Resumption {
  Value value;
  const char* source;
};

// Nothing of the system runs outside a trial, where no handler would catch what it signals: a
// mutant that ran may have broken even the printer. So each value comes with its text.
void convert_mutant(const std::string& text, int round) {
  const auto work = [&] { parse_in(std::string_view(text), runtime_environment("vob/user"_sym)); };
  const Resumption resumptions[] = {
      {False, "#f"},       {3, "3"}, {Nil, "()"}, {"x"_sym, "x"}, {form("x"_sym), "(x)"},
      {"text", "\"text\""}};
  if (round % 2 == 0) return trial(text, work);
  const Resumption& resumption = resumptions[round / 2 % std::size(resumptions)];
  trial(text + ", resumed with " + resumption.source, work, [&] { return resumption.value; });
}

// One mutant in so many, or the first after it that converts, is compiled. A build takes longer
// than the interrupts allow.
constexpr int compiled_share = 250;
constexpr int ticks_to_compile = 1000, ticks_to_run = 50;

bool still_usable() {
  Value printed;
  trial("a form after the mutant", [&] {
    printed = write_to_string(eval(read_from_string("(len (lst 1 \"a\" #\\b))"), "vob/user"_sym));
  });
  // A mutant may replace what the form calls.
  const bool relied_on = all_as_built(read_from_string, eval, len, lst, write_to_string);
  return printed.is_null() || !relied_on || as_text(printed) == "3";
}

// A program that empties the list of handlers has its next error end the process, as it should.
bool stops_the_process(const std::string& text) {
  return text.find("*current-handlers*") != std::string::npos ||
         text.find("default-handler") != std::string::npos;
}

// Whether the mutant converted, and so was compiled.
bool compile_mutant(const std::string& text) {
  if (stops_the_process(text)) return false;
  Value environment = False, base = False;
  const auto compiling = [&](const auto& work) {
    return [&] { dynamic_let(the_dynamic_compilation_p, True, work); };
  };
  slow_trial(text + ", compiled", compiling([&] {
               environment = runtime_environment("vob/user"_sym);
               const Value form = read_from_string(joined(text));
               return base = v2c_ast(objectify_with_subtransaction(form, environment, True, False),
                                     environment);
             }),
             ticks_to_compile);
  if (!base.is(Str)) return false;
  ++tally(mutants_compiled);
  slow_trial(text + ", compiled and run",
             compiling([&] { return compile_load(base, environment_module(environment)); }),
             ticks_to_run);
  if (!still_usable()) fault("The system is not usable after " + text);
  return true;
}

}  // namespace

int fuzz(int mutants_per_file, std::string_view only) {
  const fs::path root = TESTS_DIRECTORY "/transcripts";
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.path().extension() == ".vob-test") files.push_back(entry.path());
  std::ranges::sort(files);
  Texts donors;
  for (const fs::path& file : files) std::ranges::copy(forms_in(file), std::back_inserter(donors));

  int batches = 0, deaths = 0;
  for (const fs::path& file : files) {
    const std::string name = file.lexically_relative(root);
    const Texts forms = forms_in(file);
    if (forms.empty() || !name.starts_with(only)) continue;
    ++batches;
    deaths += !survives([&] {
      Dice dice(name);
      bool compile_owed = false;
      for (int i = 0; i < mutants_per_file; ++i) {
        std::string text = dice.pick(forms);
        for (int left = 1 + dice.below(3); left > 0; --left) mutate(text, donors, dice);
        convert_mutant(text, i);
        compile_owed |= i % compiled_share == 0;
        if (compile_owed) compile_owed = !compile_mutant(text);
      }
    });
  }
  deaths += int(tally(faults));
  std::fprintf(stderr, "%d files, %ld mutants compiled, %d died\n", batches,
               tally(mutants_compiled), deaths);
  return batches == 0 ? 1 : deaths;
}

}  // namespace vob::stress
