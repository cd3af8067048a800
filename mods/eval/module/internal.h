// What the sources of eval/module share.
#pragma once

#include "eval/module.h"
#include "vob/support/tables.h"
#include "vob/vob.h"

namespace vob {

// A prop's initial value: a table or a vector for each instance, made when it is first read.
inline Initial fresh_table(int size) {
  return [size](Value) { return fab(Tab, size); };
}
inline Initial fresh_vector() {
  return [](Value) { return fab(Vec, 0); };
}

// A module of the loader's kind, with one empty environment for both of its uses.
Value make_module(Value loader, Value name, bool allow_foreign_names);

void define_binding_classes();
void define_environment_classes();
void define_transactions();
void define_modules();
void define_loader_class();
void define_environment_functions();
void define_loading();
void define_reloading();
void define_module_removal();
void define_reference_tracking();
void define_environment_walks();

}  // namespace vob
