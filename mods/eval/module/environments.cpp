// Static environments. A module's own definitions and its imports share one table: importing
// stores the other module's binding itself, and the last one stored under a name is the one found.

#include "eval/module/internal.h"
#include "eval/module/references.h"

namespace vob {
namespace {

// Most of the modules compiled into the system never hold more; the table of one that does grows.
constexpr int initial_binding_capacity = 64;

// The chain ends at the shared nul environment, so define_environment_classes must have run before
// the first call.
Value make_global_environment(Value module, Value loader, Value allow_foreign_names) {
  return new_(StaticGlobalEnvironment, environment_module, module, environment_module_loader,
              loader, environment_next, k_nul_static_environment,
              environment_allows_foreign_names_p, allow_foreign_names, environment_bindings,
              fab(Tab, initial_binding_capacity));
}

void define_lookup() {
  const Parameter any_env = {"env", StaticEnvironment};
  const Parameter global_env = {"env", StaticGlobalEnvironment};

  // The converter adds the methods for the other kinds of environment.
  define_method(find_binding, {"name", global_env}, [](Value name, Value env) {
    // A miss and a stored false value look alike here, and both send the search on to the next
    // environment.
    const Value binding = elt_or(environment_bindings(env), name, False);
    return binding ? binding : find_binding(name, environment_next(env));
  });
  define_method(frame_bindings, {any_env}, Col,
                [](Value env) { return environment_bindings(env); });

  define_generic(find_static_global_environment, {"env"}, StaticGlobalEnvironment);
  // Past any number of local scopes in a loop.
  define_method(find_static_global_environment, {{"env", StaticLocalEnvironment}}, [](Value env) {
    // The first step needs no test, since env is local by dispatch. From a local inside a local
    // inside a global, the loop steps twice and the call below answers the global one. The exact
    // class test and the check on the generic end the loop early for a subclass or for changed
    // methods, so that dispatch can choose for them.
    do {
      env = environment_next(env);
    } while (env.is_exactly(StaticLocalEnvironment) &&
             find_static_global_environment.as_built_for_built_ins());
    return find_static_global_environment(env);
  });
  define_method(find_static_global_environment, {global_env}, [](Value env) { return env; });

  define_method(find_environment_module, {any_env},
                [](Value env) { return environment_module(find_static_global_environment(env)); });
  // The syntax environment is the module's and need not be the global one that env leads to:
  // make_module sets both to the same environment, but set_module_environments can part them.
  define_method(find_syntax_environment, {any_env}, StaticGlobalEnvironment,
                [](Value env) { return module_syntax_environment(find_environment_module(env)); });
}

// A table that grows while another thread stores in it would lose that entry.
Value store_global(Value binding, Value name, Value env) {
  // From a local scope the binding goes into the module's table, not into the scope's.
  const Value bindings = environment_bindings(find_static_global_environment(env));
  return while_holding(references_lock, [&] { return elt_setter(binding, bindings, name); });
}

// Has to run before the store, which would make the new binding the one found. Importing the same
// binding twice is silent, and a real clash is only reported: the store that follows replaces the
// old entry.
void warn_of_clash(Value binding, Value name, Value env) {
  const Value present = find_binding(name, env);
  if (present && present != binding)
    msg(out, "warning: '%s' from %s clobbers local binding.\n", name, binding_module_name(binding));
}

void define_insertion() {
  define_method(insert_global_bang, {"binding", "env"}, [](Value binding, Value env) {
    return store_global(binding, binding_name(binding), env);
  });
  // The lock is taken for each binding in turn, so another thread can find the first ones while
  // the rest are still to come.
  define_method(insert_globals_bang, {{"bindings", Lst}, "env"}, [](Value bindings, Value env) {
    for (Value binding : list_items(bindings)) insert_global_bang(binding, env);
  });
  define_method(insert_and_mangle_global_bang, {"binding", {"mangle-prefix", Str}, "env"},
                [](Value binding, Value prefix, Value env) {
                  // Only the key gets the prefix. With the prefix m/ a binding named x is stored
                  // as m/x, while its binding_name stays x.
                  return store_global(binding, cat_sym(prefix, binding_name(binding)), env);
                });

  const Parameter imported = {"b", ModuleBinding}, global_env = {"env", StaticGlobalEnvironment};
  define_function(import_global_bang, {imported, global_env}, [](Value binding, Value env) {
    warn_of_clash(binding, binding_name(binding), env);
    insert_global_bang(binding, env);
  });
  define_function(import_and_mangle_global_bang, {imported, {"mangle-prefix", Str}, global_env},
                  [](Value binding, Value prefix, Value env) {
                    warn_of_clash(binding, cat_sym(prefix, binding_name(binding)), env);
                    insert_and_mangle_global_bang(binding, prefix, env);
                  });
}

// Goes from env outwards, without the lock. A binding that an inner frame hides is visited too,
// and one stored under two names is visited twice.
void walk_frames(Value walk, Value f, Value env) {
  for (; !env.is(StaticNulEnvironment); env = environment_next(env)) walk(f, frame_bindings(env));
}

}  // namespace

void define_environment_classes() {
  define_class(StaticEnvironment, {Any});
  define_prop(environment_next, environment_next_setter, StaticEnvironment, Any, False);
  define_prop(environment_bindings, environment_bindings_setter, StaticEnvironment, Col);

  const ClassVariable& global = StaticGlobalEnvironment;
  define_class(StaticGlobalEnvironment, {StaticEnvironment});
  define_prop(environment_module, environment_module_setter, global, Any);
  define_prop(environment_module_loader, environment_module_loader_setter, global, Any);
  define_prop(environment_uses_modules, environment_uses_modules_setter, global, Vec,
              fresh_vector());
  define_prop(environment_allows_foreign_names_p, environment_allows_foreign_names_p_setter, global,
              Log, False);

  define_class(StaticLocalEnvironment, {StaticEnvironment});
  define_class(StaticNulEnvironment, {StaticEnvironment});
  // This one instance ends the chains that make_global_environment starts. It is given no
  // bindings, so a walk must test for it before reading a table, as walk_frames does.
  k_nul_static_environment = new_(StaticNulEnvironment);
}

// Needs Module and ModuleLoader for the signature below, so it runs after define_modules and
// define_loader_class.
void define_environment_functions() {
  define_function(
      fab_static_global_environment,
      {{"module", Module}, {"module-loader", ModuleLoader}, {"allow-foreign-names?", Log}},
      StaticGlobalEnvironment, make_global_environment);
  define_lookup();
  define_insertion();

  const Parameters visitor_and_env = {{"f", Fun}, {"env", StaticGlobalEnvironment}};
  define_method(do_static_global_bindings, visitor_and_env,
                [](Value f, Value env) { walk_frames(do_, f, env); });
  define_function(do_named_static_global_bindings, visitor_and_env,
                  [](Value f, Value env) { walk_frames(do_keyed, f, env); });
}

}  // namespace vob
