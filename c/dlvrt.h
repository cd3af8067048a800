/* The variables of code that is loaded into a running system.
 *
 * A variable compiled into the executable is reached by its C name, as in an application. Any other
 * lives in a module binding, and the library keeps a record for it, which is resolved on entry. */
#ifndef VOB_DLVRT_H
#define VOB_DLVRT_H

#include "vrt.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct {
  const char* name;
  const char* module;
  P binding;
  /* A definition of another kind takes a global's box away, so every access makes sure that the
   * binding's slot still holds the box that was seen last. */
  const P* holder;
  P box;
} VOB_DLVAR;

/* The primitives of eval/ast-eval. A record is the address of a VOB_DLVAR. */
P YevalSast_evalYPdlvar(P record);
P YevalSast_evalYPbinding_value(P record);
P YevalSast_evalYPbinding_value_setter(P value, P record);
P YevalSast_evalYPbinding_value_or(P record, P otherwise);

void vob_resolve_dlvars(VOB_DLVAR* first, VOB_DLVAR* end);
P vob_read_dlvar(VOB_DLVAR* variable);
P vob_write_dlvar(VOB_DLVAR* variable, P value);
P vob_define_dlvar(VOB_DLVAR* variable, P value);
/* PNUL if the variable has no value. */
P vob_peek_dlvar(VOB_DLVAR* variable);

#ifdef __cplusplus
}
#else

VOB_INLINE P vob_read_global(VOB_DLVAR* variable) {
  const P box = variable->box;
  return VOB_LIKELY(*variable->holder == box) ? RAWELT(box, 1) : vob_read_dlvar(variable);
}
VOB_INLINE P vob_write_global(VOB_DLVAR* variable, P value) {
  const P box = variable->box;
  return VOB_LIKELY(*variable->holder == box) ? (RAWELT(box, 1) = value)
                                              : vob_write_dlvar(variable, value);
}

/* The linker gathers the records into one array. */
#define VOB_RECORD(record, module, name) \
  static VOB_DLVAR record                \
      __attribute__((section("vob_dlvars"), used, aligned(sizeof(P)))) = {name, module}

#undef EXT
#undef DEF
#undef VARREF
#undef VARSET
#undef VARREF_OR
#define EXT(variable, module, name) VOB_RECORD(vob_record_##variable, module, name)
#define DEF(variable, module, name) VOB_RECORD(vob_record_##variable, module, name)
#define VARREF(variable) vob_read_global(&vob_record_##variable)
#define VARSET(variable, value) vob_write_global(&vob_record_##variable, value)
#define VARREF_OR(variable, otherwise) (vob_peek_dlvar(&vob_record_##variable) ?: (otherwise))

#undef DYNEXT
#undef DYNDEF
#undef DYNREF
#undef DYNSET
#undef DYNDEFSET
#undef DYNVARREF_OR
#define DYNEXT(variable, module, name) VOB_RECORD(vob_record_##variable, module, name)
#define DYNDEF(variable, module, name) VOB_RECORD(vob_record_##variable, module, name)
#define DYNREF(variable) vob_read_dlvar(&vob_record_##variable)
#define DYNSET(variable, value) vob_write_dlvar(&vob_record_##variable, value)
#define DYNDEFSET(variable, value) vob_define_dlvar(&vob_record_##variable, value)
#define DYNVARREF_OR(variable, otherwise) (vob_peek_dlvar(&vob_record_##variable) ?: (otherwise))

/* Makes `value` the answer of the library's entry. */
extern P vob_dl_result __attribute__((visibility("hidden")));
#define DLRESULT(value) (vob_dl_result = (value))

#endif
#endif
