// The system is an application whose main module is eval/main.
#include "vrt.h"

extern "C" {
extern MODULE_INFO module_info_evalSmain;
void load_module_evalSmain();
}

MODULE_INFO* vob_toplevel_module_info = &module_info_evalSmain;

int main(int argc, char** argv) {
  YPinit_world(argc, argv);
  load_module_evalSmain();
  return 0;
}
