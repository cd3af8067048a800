// redefinition [ONLY]: a program may put a function of its own under any exported function name
// of the library, and the top level must go on reading, converting, compiling and printing, and
// obey its commands, with what was defined before intact. Each name is tried in a fresh process,
// several at once; ONLY selects the names that it begins.
#include <sys/wait.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "vob/vob.h"

extern "C" {
extern MODULE_INFO module_info_evalSmain;
void load_module_evalSmain();
}

MODULE_INFO* vob_toplevel_module_info = &module_info_evalSmain;

namespace {

struct Name {
  std::string module, name;
};

bool is_library(std::string_view module) {
  return module == "vob" || module.starts_with("vob/") || module.starts_with("time/");
}

// The exported names of the library's modules that hold a function, each under the module that
// defines it, as the records of the running system list them.
void collect(const MODULE_INFO* record, std::vector<const MODULE_INFO*>& seen,
             std::vector<Name>& names) {
  for (const MODULE_INFO* other : seen)
    if (other == record) return;
  seen.push_back(record);
  for (const USE_INFO* use = record->uses; use->module; ++use) collect(use->module, seen, names);
  if (!is_library(record->name)) return;
  for (const EXPORT_INFO* exported = record->exports; exported->name; ++exported)
    for (const BINDING_INFO* binding = record->bindings; binding->name; ++binding) {
      if (std::string_view(binding->name) != exported->name) continue;
      if (binding->kind != CVAR) break;
      const vob::Value value = vob::Value::from_word(*binding->variable);
      if (!value.is_null() && value.is(vob::Fun)) names.push_back({record->name, binding->name});
      break;
    }
}

// A name that the reader would not take as a symbol is given by its text.
std::string replacement(const std::string& name) {
  if (name.find_first_of("|()[]{}'\"`;,") == name.npos) return "(df " + name + " (x) 'nonsense)\n";
  return "(eval (lst 'df (fab-sym \"" + name + "\") '(x) ''nonsense) 'vob/user)\n";
}

// Forms that call the library only through what the macros and definitions write, interpreted,
// and a loop compiled.
const char* const macro_probes =
    ",ast-eval\n"
    "(dm kind ((x <any>)) 'any)\n"
    "(dm kind ((x <int>)) (sup x))\n"
    "(dc <pt> (<any>))\n"
    "(dp pt-x (<pt> => <int>) 7)\n"
    "(df macros (xs)\n"
    "  (let ((n 0) (s '()) ((tup a (b ...)) xs) (m (match xs ((1 ,q 3) q) (#t 0)))\n"
    "        (f (fun (p (r ...)) r)))\n"
    "    (for ((x xs) ((tup k y) xs)) (unless (case x ((3) #t)) (incf n k) (decf n 10)))\n"
    "    (pushf s a) (pushf s 9)\n"
    "    `(,n ,(popf s) ,@b ,(case a ((1) 'one) (#t 'other)) ,(kind 1)\n"
    "      ,(app (fun (p q) q) 1 '(2))\n"
    "      ,@((op f _ ...) 3 4 5) ,(packing (for ((x xs)) (pack x)))\n"
    "      ,(try <error> (fun (c resume) (resume 6)) (assert #f \"lost\")) ,m)))\n"
    "(macros '(1 2 3))\n"
    ",auto-eval\n"
    "(df loops (xs)\n"
    "  (packing (for ((x xs) ((tup k y) xs)) (unless (case x ((2) #t)) (incf k 10) (pack k)))))\n"
    "(loops '(1 2 3))\n";

// What is typed at the top level. The replacement is read, converted and run by the interpreter,
// and the probe is compiled; neither the checks nor the earlier definitions call the library.
std::string typed_input(const Name& name) {
  std::ostringstream text;
  text << ",ast-eval\n"
       << "(df kept (x) x)\n"
       << "(dv kept-value 2468)\n"
       << "(use " << name.module << ")\n"
       << replacement(name.name) << ",auto-eval\n"
       << "(df probe (x => <int>) x)\n"
       << "(probe 1357)\n"
       << macro_probes << "'(1 \"two\" #\\c (2.5))\n"
       << "no-such-variable\n"
       << ",top\n"
       << "(kept kept-value)\n"
       << ",quit\n"
       << "(post \"AFTER-QUIT\")\n";
  return text.str();
}

// What must be seen of it, in this order.
const char* const expected[] = {
    "vob/user 0=> 1357\n",
    "vob/user 0=> #{Class <pt> (<any>)}\n",
    "vob/user 0=> #{Prop #{Gen pt-x (<any>)}}\n",
    "vob/user 0=> (-19 9 2 3 one any 2 4 5 (1 2 3) 6 2)\n",
    "vob/user 0=> (10 12)\n",
    "vob/user 0=> (1 \"two\" #\\c (2.5))\n",
    "ERROR: Unbound variable no-such-variable.\n",
    "vob/user 0=> 2468\n",
};

// Empty if the conversation went as it should; else what went wrong.
std::string fault_of(const Name& name, int status, const std::string& output) {
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "ended with status " + std::to_string(status);
  if (output.find("'" + name.name + "' clobbers binding from") == output.npos)
    return "the library's binding was not replaced";
  size_t at = 0;
  for (const char* line : expected) {
    at = output.find(line, at);
    if (at == output.npos) return std::string("no line ") + line;
  }
  if (output.find("AFTER-QUIT") != output.npos) return "went on after ,quit";
  return "";
}

std::string read_file(const std::string& path) {
  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string_view only = argc > 1 ? argv[1] : "";
  std::string directory = fs::temp_directory_path() / "vob-redefinition-XXXXXX";
  if (!mkdtemp(directory.data())) return 2;
  fs::current_path(directory);

  // The system's own top level meets the end of its input and returns.
  if (!std::freopen("/dev/null", "r", stdin)) return 2;
  std::fflush(stdout);
  const int kept_stdout = dup(1);
  if (!std::freopen("/dev/null", "w", stdout)) return 2;
  YPinit_world(1, argv);
  load_module_evalSmain();
  std::fflush(stdout);
  dup2(kept_stdout, 1);

  std::vector<const MODULE_INFO*> seen;
  std::vector<Name> names;
  collect(&module_info_evalSmain, seen, names);
  std::erase_if(names, [&](const Name& name) { return !name.name.starts_with(only); });

  // $VOB may name another build to try.
  const std::string executable = std::getenv("VOB") ? std::getenv("VOB") : VOB_EXECUTABLE;
  std::vector<std::string> faults(names.size());
  std::atomic<size_t> next = 0;
  const auto work = [&] {
    for (size_t i; (i = next++) < names.size();) {
      const std::string base = directory + "/" + std::to_string(i);
      fs::create_directories(base + "/home");
      std::ofstream(base + "/in") << typed_input(names[i]);
      const std::string command = "cd " + base + " && HOME=home VOB_ROOT=. VOB_BUILD_ROOT=. " +
                                  "TMPDIR=. timeout 60 " + executable + " < in > out 2>&1";
      const int status = std::system(command.c_str());
      faults[i] = fault_of(names[i], status, read_file(base + "/out"));
      if (faults[i].empty()) fs::remove_all(base);
    }
  };
  std::vector<std::thread> workers;
  for (int i = 0; i < 4; ++i) workers.emplace_back(work);
  for (std::thread& worker : workers) worker.join();

  int failed = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    if (faults[i].empty()) continue;
    ++failed;
    std::cout << names[i].module << ":" << names[i].name << ": " << faults[i] << " (see "
              << directory << "/" << i << ")\n";
  }
  std::cout << names.size() - failed << " of " << names.size()
            << " library functions replaced, the top level working\n";
  if (failed == 0) fs::remove_all(directory);
  return failed > 0;
}
