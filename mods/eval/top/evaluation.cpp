// The ways from a form, a string or a file to its value.
#include "eval/ast-eval.h"
#include "eval/syntax.h"
#include "eval/top/internal.h"
#include "vob/support/ports.h"
#include "vob/system.h"

namespace vob::top_level {
namespace {

// Leads from text, files or forms to values in two stages: a form is converted to a tree in an
// environment, and a runner gives the tree its value. The runner is taken from the dynamic `run`
// at the time of the call, so a command can change it between two forms. The functions ending in
// `in` take an environment; their partners take a module name and look the environment up. Runners
// are set up separately, with a default that depends on the process environment.
Value convert_and_run(Value form, Value env, bool typed) {
  zap_referenced_bindings_bang(env);
  const Value ast = objectify_with_subtransaction(form, env, typed, False);
  return run.get()(ast, env);
}

// Reads to the end of the file before anything is converted. Several forms become one `seq` form,
// a single form stays as it is, and an empty file gives `()`.
Value read_forms(Value filename) {
  ListBuilder forms;
  with_open_port(FileInPort, filename, [&](Value port) {
    for (Value form = read(port); !is_eof(form); form = read(port)) forms.add(form);
  });
  return sexpr_sequence_to_begin(forms.list());
}

// Defines the variant of `in_environment` that takes a module's name.
void define_by_module_name(FunctionVariable& generic, Parameter first,
                           const FunctionVariable& in_environment, SourceLine where = {}) {
  // Holds the address of the function variable and not its value, so the variable must outlive the
  // method and is consulted at each call.
  const auto body = [function = &in_environment](Value x, Value modname) {
    return (*function)(x, runtime_environment(modname));
  };
  define_method(generic, {first, {"modname", Sym}}, body, where);
}

void define_form_evaluation() {
  // The dynamic binding covers both conversion and running.
  define_function(auto_eval, {"form", "ct-env"}, [](Value form, Value env) {
    return dynamic_let(the_dynamic_compilation_p, True,
                       [&] { return convert_and_run(form, env, true); });
  });

  // Goes straight to `evaluate_tree`, so the choice of runner has no effect here or on the
  // functions built on it.
  define_method(eval_in, {"x", "ct-env"}, [](Value x, Value env) {
    return evaluate_tree(objectify_with_subtransaction(x, env, True, False));
  });
  define_method(str_eval_in, {{"x", Str}, "ct-env"}, [](Value x, Value env) {
    return write_to_string(eval_in(read_from_string(x), env));
  });
  // Converts without running and answers the tree, with dynamic compilation switched off
  // meanwhile.
  define_method(parse_in, {{"s", Str}, "ct-env"}, [](Value s, Value env) {
    return dynamic_let(the_dynamic_compilation_p, False, [&] {
      return objectify_with_subtransaction(read_from_string(s), env, True, False);
    });
  });
  define_method(str_parse_in, {{"s", Str}, "ct-env"},
                [](Value s, Value env) { return msg(out, "%=\n", parse_in(s, env)); });

  define_by_module_name(eval, "x", eval_in);
  define_by_module_name(str_eval, {"x", Str}, str_eval_in);
  define_by_module_name(parse, {"s", Str}, parse_in);
  define_by_module_name(str_parse, {"s", Str}, str_parse_in);
}

void define_loading() {
  define_function(compiled_file_p, {{"name", Str}},
                  [](std::string_view name) { return name.ends_with(".vobc"); });
  define_method(read_file, {{"filename", Str}}, read_forms);

  // A name ending in `.vobc` is loaded as compiled code, and the environment is then not used.
  // Other files are read as source and go through the current runner.
  define_method(load_in, {{"filename", Str}, "ct-env"}, [](Value filename, Value env) {
    if (compiled_file_p(filename)) return so_load(filename);
    return dynamic_let(the_dynamic_compilation_p, True,
                       [&] { return convert_and_run(read_file(filename), env, false); });
  });
  define_by_module_name(load_file, {"filename", Str}, load_in);

  define_method(load, {"name", {"modname", Sym}}, [](Value name, Value modname) {
    // The name is searched for along the module path. `load_file` takes a filename directly and
    // does no such search.
    const Value path = find_vob_file_in_path(name, the_module_search_path);
    return path ? load_file(path, modname) : file_opening_error(name);
  });
}

}  // namespace

void define_runners() {
  const Parameters tree_and_environment = {"ast", "ct-env"};
  define_generic(v2c_eval, {"exp", "ct-env"});
  define_generic(vm_evaluate, {"ast", "env"});

  // The `%%bottom%%` in the names of these three is needed: backtraces stop at a frame whose
  // function is named so.
  define_function(sys_sys_bottom_sys_sys_ast_run, tree_and_environment,
                  [](Value ast, Value) { return evaluate_tree(ast); });
  define_function(sys_sys_bottom_sys_sys_v2c_run, tree_and_environment,
                  [](Value ast, Value env) { return v2c_eval(ast, env); });
  define_function(sys_sys_bottom_sys_sys_vm_run, tree_and_environment,
                  [](Value ast, Value env) { return vm_evaluate(ast, env); });
  // Trees that contain a function go to the v2c runner, others to the ast one. It calls a marked
  // runner instead of evaluating by itself, so backtraces still find their end.
  define_function(auto_run, tree_and_environment, [](Value ast, Value env) {
    return ast_contains_fun_p(ast) ? sys_sys_bottom_sys_sys_v2c_run(ast, env)
                                   : sys_sys_bottom_sys_sys_ast_run(ast, env);
  });

  // Must be set before the next line, which uses it to choose the default. `ast` in upper or lower
  // case selects the ast runner; another value selects `auto_run`.
  k_v2c_eval_p = !case_insensitive_string_equal(os_val("VOB_EVAL_MODE"), "ast");
  define_dynamic(run, k_v2c_eval_p ? auto_run : sys_sys_bottom_sys_sys_ast_run);
}

void define_evaluation() {
  define_form_evaluation();
  define_loading();

  define_function(save_image, {{"image-name", Str}}, [](Value image_name) {
    // The thunk is handed over, not called here; it enters the top level in `vob/user`.
    return unexec(image_name, thunk([] { return top("vob/user"_sym); }));
  });

  // A self-test: an exit runs the cleanups that it passes.
  define_function(esctst, {}, [] {
    // Prints CLEANUP and then answers the symbol `exit`, as the cleanup runs while the exit passes
    // through `ensure`.
    return escape([](Exit exit) {
      return ensure([&] { return exit("exit"_sym); }, [] { msg(out, "CLEANUP\n"); });
    });
  });
}

}  // namespace vob::top_level
