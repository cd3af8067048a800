// Loaders, and the one that loads files into the running system. A module is registered only once
// its whole file has loaded; until then its name on the loader's stack is all that shows it.

#include "eval/module/internal.h"
#include "vob/system.h"

namespace vob {
namespace {

Value load_and_register(Value loader, Value name) {
  const Value stack = module_loader_stack(loader);
  // If a uses b and b uses a, the stack is (b a) when a is asked for again, so the error names b
  // as the user of a.
  if (has_item(stack, name))
    return namespace_error("%s: error: Circular use of %s not allowed", head_of(stack), name);

  // Taken before the push: the outermost load is not indented, and one inside two others gets four
  // spaces.
  const Value indent = repeat("  ", len(stack));
  msg(out, "%s[Loading module %s...\n", indent, name);
  module_loader_stack_setter(pair(name, stack), loader);
  // The pop has to happen on failure too, or the name would stay and a later attempt would be
  // refused as circular. A load that fails also skips the registration below, so probe_module
  // tries the file again next time.
  const Value module =
      ensure([&] { return load_module(loader, name); },
             [&] { module_loader_stack_setter(tail(module_loader_stack(loader)), loader); });
  register_module_bang(loader, module);
  msg(out, "%s]\n", indent);
  return module;
}

Value relative_path_of(Value name) {
  // Eval/Module gives eval/module, with the platform's own separator between the parts.
  return join(split(map(to_lower, as(Str, name)), '/'), the_path_separator);
}

// `load-in` answers #f for a library that it could not load, but also when the code does.
bool load_module_file(Value file, Value env) {
  const Value result = dynamic_let(the_now_rt_env, env, [&] { return load_in(file, env); });
  // When the result is false, a file that vobc_filename_p rejects still counts as loaded; for one
  // it accepts, the library itself is tried.
  return result || !vobc_filename_p(file) || can_load_library(as_text(file).data());
}

Value load_from_search_path(Value loader, Value name) {
  const Value module = make_module(loader, name, false);
  const Value env = module_target_environment(module);
  const Value relpath = module_name_to_relpath(name);
  const Value file = find_vob_file_in_path(relpath, the_module_search_path);
  if (!file) return namespace_error("Unable to find module %s", relpath);

  bool loaded = false;
  const auto load = [&] {
    install_initial_bindings(env, loader);
    if (!load_module_file(file, env)) return file_opening_error(file);
    environment_allows_foreign_names_p_setter(True, env);
    // Set last, so that an error in any step above leaves it false and the cleanup below rolls the
    // module's transaction back.
    loaded = true;
    return module;
  };
  return ensure(load, [&] {
    if (!loaded) roll_back_transaction(module_transaction(module));
  });
}

void define_runtime_loader() {
  define_class(RuntimeModuleLoader, {ModuleLoader});
  define_dynamic(the_now_rt_env, False);
  define_method(load_module, {{"loader", RuntimeModuleLoader}, {"name", Sym}}, Module,
                load_from_search_path);
  define_function(runtime_module_loader, {}, [] { return the_runtime_module_loader; });

  const Parameters a_name = {{"modname", Sym}};
  define_function(runtime_module, a_name, Module,
                  [](Value name) { return probe_module(the_runtime_module_loader, name); });
  define_function(runtime_environment, a_name, [](Value name) {
    const Value module = runtime_module(name);
    // A module from the executable starts with its own bindings only, and this brings in its
    // imports and exports. runtime_core_environment leaves that step out.
    ensure_module_data(module);
    return module_target_environment(module);
  });
  define_function(runtime_core_environment, a_name,
                  [](Value name) { return module_target_environment(runtime_module(name)); });
  // This is how code that runs during a load reaches its own module.
  define_function(unchecked_runtime_environment, a_name, [](Value name) {
    // The module being loaded is not registered yet, so asking runtime_core_environment for it
    // would start a second load and end in the circular use error. Only the innermost load is
    // matched here.
    if (name == head_of(module_loader_stack(the_runtime_module_loader)))
      return the_now_rt_env.get();
    return runtime_core_environment(name);
  });

  the_runtime_module_loader = new_(RuntimeModuleLoader);
}

}  // namespace

void define_loader_class() {
  define_class(ModuleLoader, {Any});
  define_prop(module_loader_modules, module_loader_modules_setter, ModuleLoader, Tab,
              fresh_table(100));
  define_prop(module_loader_stack, module_loader_stack_setter, ModuleLoader, Lst, Nil);
}

void define_loading() {
  // make_module asks this for the class to instantiate, so a kind of loader can bring its own kind
  // of module by adding a method.
  define_method(module_loader_module_type, {{"loader", ModuleLoader}}, Type,
                [](Value) -> Value { return Module; });
  define_function(do_module_loader_modules, {"f", "loader"},
                  [](Value f, Value loader) { return do_(f, module_loader_modules(loader)); });
  define_function(register_module_bang, {{"module-loader", ModuleLoader}, {"mod", Module}},
                  [](Value loader, Value module) {
                    elt_setter(module, module_loader_modules(loader), module_name(module));
                    return loader;
                  });

  const Parameters loader_and_name = {{"loader", ModuleLoader}, {"name", Sym}};
  define_function(probe_module, loader_and_name, Module, [](Value loader, Value name) {
    // A registered module is returned as it is, even when its imports and exports are still
    // unprocessed.
    const Value module = elt_or(module_loader_modules(loader), name, False);
    return module ? module : load_and_register_module(loader, name);
  });
  define_function(load_and_register_module, loader_and_name, Module, load_and_register);
  define_function(module_name_to_relpath, {{"name", Sym}}, Str, relative_path_of);
  define_generic(install_initial_bindings, {"env", "loader"});

  define_runtime_loader();
}

}  // namespace vob
