// The start of the converter, new module environments and the way in.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// The answer of the probe is used at once, so the boot module must already be registered with the
// loader when this is called.
Value boot_environment(Value loader) {
  return module_target_environment(probe_module(loader, k_vob_boot_module_name));
}

void define_start_up() {
  define_function(install_magic_bindings, {"env"}, [](Value env) {
    // The environment gets a binding of its own for each special form, with the name and the
    // handler of the model. The models themselves are only read.
    for (Value model : list_items(magic_bindings())) {
      const Value binding = ast_define_binding(env, binding_name(model), False, "magic"_sym);
      binding_handler_setter(binding_handler(model), binding);
    }
  });

  define_function(reload_macros, {}, [] {
    // The three lists run in step: the entries at one position give the module, name and expander
    // of one macro, so whatever adds to one list has to add to all three.
    const Value replay =
        closure({"modname", "name", "expander"}, [](Value module, Value name, Value expander) {
          return sys_sys_macro(module, name, expander, False);
        });
    do3(replay, the_boot_macro_module_names, the_boot_macro_names, the_boot_macro_expanders);
    return the_macros_ok_p = True;
  });

  define_function(install_interpreter_hacks, {"env"},
                  [](Value env) { return init_environment_for_eval(env); });

  // The order matters. reload_modules makes the modules, and the next line needs the boot module
  // among them. The special forms and the interpreter's own settings then go into that module's
  // environment.
  define_function(init_runtime, {}, [] {
    reload_modules();
    const Value env = boot_environment(runtime_module_loader());
    install_magic_bindings(env);
    reload_macros();
    install_interpreter_hacks(env);
  });

  define_function(init_ast, {}, [] { return init_runtime(); });
}

// The module must exist first because both environments are made from it, and only then can they
// be stored in it. A module with the boot name receives all the special forms, while one named
// `foo`, say, is given just `seq` and `use` and has to ask for the rest.
Value make_module_to_compile(Value loader, Value name) {
  const Value module = new_(module_loader_module_type(loader), module_name, name);
  const Value syntax = fab_syntax_environment(module);
  const Value target = fab_static_global_environment(module, loader, False);
  set_module_environments(module, syntax, target);
  if (name == k_vob_boot_module_name)
    init_v2c_boot_environment(target);
  else
    init_v2c_regular_environment(target, loader);
  return module;
}

void define_new_environments() {
  const Parameters env_and_loader = {{"env", StaticGlobalEnvironment}, {"loader", ModuleLoader}};

  // Just enough for a file's opening `use` forms.
  define_method(install_initial_bindings, env_and_loader, [](Value env, Value loader) {
    // The boot module is looked up in the loader that the new module belongs to, so it has to be
    // there before a regular module is made.
    const Value boot = boot_environment(loader);
    for (Value name : {"seq"_sym, "use"_sym}) insert_global_bang(find_binding(name, boot), env);
  });

  syntax_environment_excluded_bindings =
      form("ct"_sym, "ct-also"_sym, "ds"_sym, "use"_sym, "export"_sym);
  define_function(fab_syntax_environment, {{"module", Module}}, StaticGlobalEnvironment,
                  [](Value module) {
                    // The syntax side comes from the running system's `vob` module, whatever
                    // loader the new module has. The excluded names are read at each call, so a
                    // change to that list affects the environments made after it.
                    return fab_subset_environment(module, runtime_module("vob"_sym),
                                                  syntax_environment_excluded_bindings);
                  });

  define_function(init_v2c_boot_environment, {{"env", StaticGlobalEnvironment}},
                  [](Value env) { return insert_globals_bang(magic_bindings(), env); });
  define_function(init_v2c_regular_environment, env_and_loader,
                  [](Value env, Value loader) { return install_initial_bindings(env, loader); });
  define_function(fab_v2c_module, {{"loader", ModuleLoader}, {"name", Sym}}, Module,
                  make_module_to_compile);
}

Value convert_in_subtransaction(Value x, Value env, Value, Value in_tail) {
  // The conversion is wrapped in a thunk so that it starts inside the subtransaction; converting
  // first and passing the result would leave its definitions outside. The captures are copies, so
  // the thunk does not lean on this frame.
  return call_with_subtransaction(environment_module(env),
                                  thunk([=] { return objectify_whole(x, env, in_tail); }));
}

}  // namespace

void define_setup() {
  define_start_up();
  define_new_environments();
  define_function(objectify_with_subtransaction,
                  {"form", {"env", StaticEnvironment}, "dynamic-compilation?", "tail?"},
                  convert_in_subtransaction);
}

}  // namespace vob::ast
