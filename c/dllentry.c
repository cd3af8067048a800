/* The entry of every library that the system loads. It is compiled along with the generated file.
 */
#include "dlvrt.h"

/* The build names the main functions of the file, which run once when the library is loaded.
 * Compiled without optimisation they cost the C compiler far less, and run no slower to notice.
 * They differ from file to file, so they are named here and not in a header that the build may
 * have compiled beforehand. */
#ifdef VOB_RUN_ONCE
__attribute__((optimize("O0"))) static P VOB_RUN_ONCE;
#endif

/* Both are null in a library without records. */
extern VOB_DLVAR __start_vob_dlvars[] __attribute__((weak, visibility("hidden")));
extern VOB_DLVAR __stop_vob_dlvars[] __attribute__((weak, visibility("hidden")));

/* Runs once, like the main functions that it calls. */
extern void load_module_dl(void) __attribute__((optimize("O0")));

P vob_dl_result = YPfalse;

P LoadModuleDl(void) {
  vob_resolve_dlvars(__start_vob_dlvars, __stop_vob_dlvars);
  load_module_dl();
  return vob_dl_result;
}
