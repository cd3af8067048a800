// Utilities that go through all the bindings or exports of a module.

#include "eval/module/internal.h"

namespace vob {
namespace {

// The new environment belongs to `module` but takes its loader from the target environment of
// `source`. Exclusion goes by the name under which `source` exports a binding, and the binding
// itself is inserted, not a new one.
Value subset_environment(Value module, Value source, Value excluded) {
  const Value loader = environment_module_loader(module_target_environment(source));
  const Value env = fab_static_global_environment(module, loader, False);
  const auto insert_unless_excluded = [=](Value name, Value binding) {
    if (!mem_p(excluded, name)) insert_global_bang(binding, env);
  };
  do_keyed(closure({"name", "binding"}, insert_unless_excluded), module_exports(source));
  return env;
}

// Used modules come first. An import is its owner's binding, so it is met once.
void walk_with_used_modules(Value f, Value env, Value walked, Value entered) {
  // A module is entered before it is walked, which ends cycles. The starting module is not entered
  // here: if A uses B and B uses A, A is walked again from within B, and `walked` then keeps its
  // bindings from reaching f twice.
  for (Value used : elements(environment_uses_modules(env)))
    if (enter_once(entered, used))
      walk_bindings_star(f, runtime_environment(module_name(used)), walked, entered);
  for_each_element(environment_bindings(env), [=](Value binding) {
    if (enter_once(walked, binding)) f(binding);
  });
}

bool is_global_holding(Value binding, Value x) {
  if (binding_kind(binding) != "global"_sym) return false;
  const Value box = binding_global_box(binding);
  // A binding may have no box yet, so that is tested before the value is read.
  return box && eq_eq(global_box_value(box), x);
}

Value name_in_boot_module(Value x) {
  return escape([x](Exit found) {
    const auto test = [=](Value binding) {
      // The exit ends the walk at the first match, so if several names hold the object, the one
      // met first is the answer.
      if (is_global_holding(binding, x)) found(binding_name(binding));
    };
    do_static_global_bindings(closure({"binding"}, test),
                              runtime_environment(k_vob_boot_module_name));
  });
}

}  // namespace

void define_environment_walks() {
  define_function(fab_subset_environment,
                  {{"module", Module}, {"src-module", Module}, {"excluded", Col}},
                  StaticGlobalEnvironment, subset_environment);
  define_function(walk_bindings_star,
                  {{"f", Fun}, {"env", StaticGlobalEnvironment}, {"walked?", Tab}, {"mods", Tab}},
                  walk_with_used_modules);
  define_function(walk_bindings, {{"fun", Fun}, {"mod", Sym}}, [](Value f, Value name) {
    // Fresh tables make each walk independent. A caller of `walk_bindings_star` that passes its
    // own can carry on from an earlier walk, skipping what they already hold.
    walk_bindings_star(f, runtime_environment(name), fab(Tab, 1000), fab(Tab, 10));
  });
  define_method(env_object_name, {"x"}, name_in_boot_module);
}

}  // namespace vob
