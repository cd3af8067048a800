// Dropping modules from a loader together with all that use them, so that they are loaded afresh.

#include "eval/module/internal.h"

namespace vob {
namespace {

bool uses_module_named(Value module, Value name) {
  for (Value used : elements(environment_uses_modules(module_target_environment(module))))
    if (module_name(used) == name) return true;
  return false;
}

// The name is entered before its users are sought, so a cycle of uses ends.
void add_with_users(Value found, Value loader, Value name) {
  if (!enter_once(found, name)) return;
  const auto add_if_user = [=](Value module) {
    if (uses_module_named(module, name)) add_with_users(found, loader, module_name(module));
  };
  do_module_loader_modules(closure({"mod"}, add_if_user), loader);
}

Value transitive_users(Value loader, Value names) {
  const Value found = fab(Tab, 100);
  for (Value name : list_items(names)) add_with_users(found, loader, name);
  ListBuilder* const users = heap_copy(ListBuilder());
  for_each_key(found, [users](Value name) { users->add(name); });
  return users->list();
}

}  // namespace

void define_module_removal() {
  const Parameter a_loader = {"loader", ModuleLoader}, modnames = {"modnames", Lst};

  define_function(compute_transitive_users, {a_loader, modnames}, Lst, transitive_users);
  define_function(remove_module_internal_bang, {a_loader, {"mod", Module}},
                  [](Value loader, Value module) {
                    roll_back_transaction(module_transaction(module));
                    return del_bang(module_loader_modules(loader), module_name(module));
                  });
  define_function(remove_modules_by_name_bang, {a_loader, modnames}, [](Value loader, Value names) {
    for (Value name : list_items(compute_transitive_users(loader, names)))
      remove_module_internal_bang(loader, elt(module_loader_modules(loader), name));
  });
}

}  // namespace vob
