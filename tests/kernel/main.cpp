/*
 * Starts the runtime and loads the library before the tests run, after GoogleTest has taken its
 * own flags out of the arguments.
 */
#include <gtest/gtest.h>

#include "vrt.h"

extern "C" {
extern MODULE_INFO module_info_vob;
void load_module_vob();
}

MODULE_INFO* vob_toplevel_module_info = &module_info_vob;

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  YPinit_world(argc, argv);
  load_module_vob();
  return RUN_ALL_TESTS();
}
