// stress sweep|sweep-compiled|fuzz COUNT [ONLY]: tries to crash or hang the system. See
// tests/README.md.
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>

#include "trial.h"

extern "C" {
extern MODULE_INFO module_info_evalSmain;
void load_module_evalSmain();
}

MODULE_INFO* vob_toplevel_module_info = &module_info_evalSmain;

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const std::string_view kind = argc > 2 ? argv[1] : "";
  if (kind != "sweep" && kind != "sweep-compiled" && kind != "fuzz") {
    std::fputs("usage: stress sweep|sweep-compiled|fuzz COUNT [ONLY]\n", stderr);
    return 2;
  }

  // Trials write files, read the input and print; only what stderr says matters.
  std::string directory = fs::temp_directory_path() / "vob-stress-XXXXXX";
  if (!mkdtemp(directory.data()) || !std::freopen("/dev/null", "r", stdin) ||
      !std::freopen("/dev/null", "w", stdout))
    return 2;
  fs::current_path(directory);
  for (const char* root : {"HOME", "VOB_ROOT", "VOB_BUILD_ROOT"})
    setenv(root, directory.c_str(), 1);
  setenv("VOB_EVAL_MODE", "ast", 1);
  const rlimit memory{2ul << 30, 2ul << 30};
  setrlimit(RLIMIT_AS, &memory);

  YPinit_world(1, argv);
  load_module_evalSmain();  // its top level meets the end of the input and returns
  const int count = std::atoi(argv[2]);
  const std::string_view only = argc > 3 ? argv[3] : "";
  const int deaths = kind == "fuzz" ? vob::stress::fuzz(count, only)
                                    : vob::stress::sweep(count, only, kind == "sweep-compiled");
  vob::stress::remove_compiled_forms();
  fs::remove_all(directory);
  return deaths > 0;
}
