/* The entry of every library that the system loads. It is compiled along with the generated file.
 */
#include "dlvrt.h"

/* A file built in parts is compiled once for each, with VOB_PARTS and VOB_PART defined, and the
 * objects are linked into one library. The code that the file gives to part k is built by part
 * k % VOB_PARTS. What the parts share is hidden from the loader: part 0 defines the data, with
 * the records, the main functions and the entry below, and the others declare it. */
#ifdef VOB_PART
#define VOB_SHARED __attribute__((visibility("hidden")))
#undef VOB_IN_PART
#define VOB_IN_PART(k) ((k) % VOB_PARTS == VOB_PART)
#undef LOCFUN
#define LOCFUN VOB_SHARED
/* The code stays inline, for the C compiler to open where the part walks a collection with it,
 * and the declaration without `inline` makes its definition the one that the other parts call. */
#undef LOCCODEDEF
#define LOCCODEDEF(name) VOB_SHARED INLINE P name##_code(REGS* regs)
#undef LOCFOR
#define LOCFOR(name)                           \
  extern VOB_SHARED P name##_code(REGS* regs); \
  VOB_SHARED_DATA P name
#undef DEFLIT
#define DEFLIT(literal) VOB_SHARED_DATA P literal
#undef VOB_RECORD
#if VOB_PART == 0
#define VOB_SHARED_DATA VOB_SHARED
#define VOB_RECORD(record, module, name) \
  VOB_SHARED VOB_DLVAR record            \
      __attribute__((section("vob_dlvars"), used, aligned(sizeof(P)))) = {name, module}
#else
#define VOB_SHARED_DATA extern VOB_SHARED
#define VOB_RECORD(record, module, name) extern VOB_SHARED VOB_DLVAR record
#endif
#endif

#if VOB_IN_PART(0)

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

/* Tells the system that this library was built for it. */
__attribute__((used)) const char VOB_INTERFACE = 1;

P LoadModuleDl(void) {
  vob_resolve_dlvars(__start_vob_dlvars, __stop_vob_dlvars);
  load_module_dl();
  return vob_dl_result;
}

#endif
