// The walks over the records of the modules compiled into the program.
#include "runtime.h"

namespace vob::runtime {
namespace {

struct Callbacks {
  P make, use, cvar, pvar, dvar;
};

// The record gets its module before its uses are walked, which ends cycles: if A uses B and B uses
// A, the inner visit to A returns at once. Outside a cycle, a used module has had its own uses and
// bindings reported before on.use receives it.
void build_runtime_module(MODULE_INFO* record, const Callbacks& on) {
  if (record->module) return;
  REGS* const regs = tregs;
  const P module = CALL2(1, on.make, text(record->name), YPlb(P(record)));
  record->module = reinterpret_cast<void*>(module);

  for (const USE_INFO* use = record->uses; use->module; ++use) {
    build_runtime_module(use->module, on);
    CALL2(1, on.use, module, P(use->module->module));
  }
  for (const BINDING_INFO* binding = record->bindings; binding->name; ++binding) {
    const P name = text(binding->name), variable = YPlb(P(binding->variable));
    if (binding->kind == CVAR) CALL3(1, on.cvar, module, name, variable);
    if (binding->kind == DVAR) CALL3(1, on.dvar, module, name, variable);
    if (binding->kind == PVAR) CALL2(1, on.pvar, module, name);
  }
}

}  // namespace

extern "C" {

P YPbuild_runtime_modules(P make, P use, P cvar, P pvar, P dvar) {
  build_runtime_module(vob_toplevel_module_info, {make, use, cvar, pvar, dvar});
  return YPfalse;
}

// The modules must have been built first, since this reads the module fields that
// build_runtime_module fills in, both of this record and of those it imports from.
P YPprocess_module(P record_loc, P import_fn, P export_fn) {
  REGS* const regs = tregs;
  const auto* const record = reinterpret_cast<MODULE_INFO*>(YPlu(record_loc));
  const P module = P(record->module);
  for (const IMPORT_INFO* entry = record->imports; entry->name; ++entry) {
    const P name = text(entry->name);
    // An entry for x without a local_name passes x as both names; with the local_name y it passes
    // x, then y.
    CALL4(1, import_fn, module, name, P(entry->module->module),
          entry->local_name ? text(entry->local_name) : name);
  }
  for (const EXPORT_INFO* entry = record->exports; entry->name; ++entry) {
    const P name = text(entry->name);
    CALL3(1, export_fn, module, name, entry->export_name ? text(entry->export_name) : name);
  }
  return YPfalse;
}
}

}  // namespace vob::runtime
