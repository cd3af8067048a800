/*
 * Starts the system in a fixed order: the version and date are set before the banner prints them,
 * and init_ast restores modules and macros before the start-up files and the top level need them.
 */
#include "eval/main.h"

#include "eval/ast.h"
#include "eval/top.h"
#include "vob/system.h"
#include "vob/vob.h"

namespace vob {
namespace {

void print_banner() {
  post(";;; VOB\n");
  post(";;; HALVARD OSTRENG\n");
  post(";;; NORVALE\n");
  post(";;; %s\n", the_vob_date);
  post(";;; \n");
  post(";;; VERSION = %s\n", the_vob_version);
  post(";;; ROOT    = %s\n", the_vob_root);
}

void load_start_up_file(Value root) {
  // A root without an `init` file is passed over.
  if (const Value path = find_vob_file_at("init", root)) load_file(path, "vob/user"_sym);
}

}  // namespace

VOB_MAIN("eval/main") {
  the_vob_version = VOB_VERSION;
  the_vob_date = VOB_DATE;
  print_banner();
  init_ast();
  load_start_up_file(the_vob_root);
  load_start_up_file(the_vob_personal_root);
  top("vob/user"_sym);
}

}  // namespace vob
