// Assigning an imported name changes the library's own variable. The system's own code keeps the
// functions it was built with, but it reads the ports and the print settings where programs set
// them. When one of those leaves the top level unable to go on, the variables get their old values
// back.
#include "eval/top/internal.h"

extern "C" MODULE_INFO module_info_evalStop;

namespace vob::top_level {
namespace {

struct Original {
  const BINDING_INFO* binding;
  Value value;
};

constinit Buffer<Original> originals;

Value& variable_of(const BINDING_INFO* binding) {
  if (binding->kind == DVAR) return reinterpret_cast<DynamicVariable*>(binding->variable)->place();
  return *reinterpret_cast<Value*>(binding->variable);
}

// No prompt can be printed while one of these holds nonsense.
bool is_print_setting(const BINDING_INFO* binding) {
  const void* const variable = binding->variable;
  return variable == &the_max_print_depth || variable == &the_print_base;
}

// Other values are the system's changing state; a native function's variable is for programs.
bool is_part_of_library(const BINDING_INFO* binding) {
  if (binding->kind != CVAR) return is_print_setting(binding);
  const Value x = variable_of(binding);
  return !x.is_null() && x.is_object() && (x.is(Fun) || x.is(Type) || x.is(Port)) &&
         !is_function_variable(binding->variable);
}

void remember_module(const MODULE_INFO* record, Buffer<const MODULE_INFO*>& seen) {
  for (const MODULE_INFO* other : seen)
    if (other == record) return;
  seen.add(record);
  for (const USE_INFO* use = record->uses; use->module; ++use) remember_module(use->module, seen);
  for (const BINDING_INFO* binding = record->bindings; binding->name; ++binding)
    if (is_part_of_library(binding)) originals.add({binding, variable_of(binding)});
}

// Puts back the chosen variables, and says which.
template <class Chosen>
bool repair(Chosen chosen, const char* message = "\nThe top level cannot go on; restoring %s.") {
  TextBuffer names;
  for (const auto [binding, value] : originals) {
    if (variable_of(binding) == value || !chosen(binding)) continue;
    variable_of(binding) = value;
    names.add(names.empty() ? "" : ", ");
    names.add(binding->name);
  }
  if (!names.empty()) msg(out, message, names.str());
  return !names.empty();
}

}  // namespace

void remember_library() {
  Buffer<const MODULE_INFO*> seen;
  remember_module(&module_info_evalStop, seen);
}

bool repair_library() {
  return repair([](const BINDING_INFO*) { return true; });
}

bool repair_input() {
  return repair([](const BINDING_INFO* binding) {
    return binding->variable == reinterpret_cast<const void*>(&in);
  });
}

// A binding is changed where it stands, and the computation that made it puts back what it saved.
bool repair_print_settings(bool assigned) {
  if (assigned) return repair(is_print_setting);
  return repair(is_print_setting, "\nThe top level cannot go on; setting %s as at start-up.");
}

}  // namespace vob::top_level
