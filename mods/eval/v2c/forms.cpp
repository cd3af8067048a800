// The road of a form that is compiled: the passes, one C file, a library, and its value.
#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "eval/top.h"
#include "eval/v2c/internal.h"
#include "platform/files.h"
#include "vob/support/ports.h"
#include "vob/system.h"

namespace vob {
namespace {

constexpr int forms_per_main = 50;

Value report_failure(const char* operation, Value path) {
  return error("%s: %s failed: %s.\n", operation, path, std::strerror(errno)), False;
}

// Code is loaded from here, so nobody else may be able to write to it. A cleaner of the folder of
// temporary files may remove it while the process runs, and then anyone may make it again, so it
// is checked each time. #f if there is none and a handler resumed the error.
Value private_directory() {
  static constinit Value directory;
  if (directory.is_null() || !platform::is_private_directory(bytes_of(directory))) {
    const Value path = joined(as_text(add_tmp_path("vob-XXXXXX")));
    if (!platform::make_private_directory(bytes_of(path))) return report_failure("mkdtemp", path);
    publish(directory, path);
  }
  return directory;
}

// The dynamic variable is the thread's own, so it alone cannot keep the names apart.
int next_file_number() {
  static std::atomic<int> first_unused = 0;
  const int wanted = as_int(the_tmp_file_counter.get()) + 1;
  int number = first_unused++;
  while (number < wanted) number = first_unused++;
  the_tmp_file_counter.set(number);
  return number;
}

// Code that loops or calls itself is worth the C compiler's full effort. The rest runs about as
// often as its callers, or once, like a file's main functions, and builds much sooner at a lower
// level. Until this thread compiles another form, its last file is known by the address of its
// base path, which only names it, with the options that follow from its code.
struct LastFile {
  P base = 0;
  std::string optimisation;
  int parts = 1;
};
thread_local LastFile last_file;

// The main functions, which run once, are named to the headers, which build them at the lowest
// level whatever the file's. A method of thousands of calls takes the C compiler a long time at
// any level, and its calls are out of line: it gets less effort.
Value options_for(Value program) {
  TextBuffer options;
  const CodeSurvey& survey = survey_of_last_file();
  const bool is_hot = survey.is_hot, is_huge = !survey.methods_with_many_calls.empty();
  options.add(is_hot ? (is_huge ? "-O1" : "-O2") : (is_huge ? "-O0" : "-O1"));
  const char* separator = " -DVOB_RUN_ONCE=";
  for (Value main : list_items(form_definitions(program_form(program)))) {
    options.add(separator);
    options.add(as_text(mangle_binding(function_binding(main))));
    options.add("()");
    separator = ",";
  }
  return options.str();
}

struct BuildOptions {
  const char* optimisation;
  int parts;
};

BuildOptions build_options_for(Value base) {
  const bool known = last_file.base == base.word();
  const BuildOptions options = {
      known ? bytes_of(joined(std::string_view(last_file.optimisation))) : "-O2",
      known ? last_file.parts : 1};
  last_file = {};
  return options;
}

Value write_form(Value tree, Value environment) {
  const Value directory = private_directory();
  if (!directory) return False;
  const Value base = fab_path(directory, joined("exp-", text_of(decimal(as_int(process_id()))), "-",
                                                text_of(decimal(next_file_number()))));
  const Value program = compute_program(tree, environment);
  // Nothing that is there already, a link least of all, is written to.
  const Value c_file = c_filename(base);
  const Value port = create_file_port(c_file);
  if (!port) return report_failure("open", c_file);
  ensure(
      [&] {
        dynamic_let(the_dynamic_compilation_p, True,
                    [&] { write_c_code(port, tree, program, environment_module(environment)); });
      },
      [&] { close(port); });
  last_file = {base.word(), std::string(text_of(options_for(program))), parts_of_last_file()};
  return base;
}

// A header is named in the C text, so only the other entries become options.
const char* options(const char* flag, Value entries) {
  TextBuffer text;
  for (Value entry : elements(entries)) {
    if (include_filename(entry)) continue;
    text.add(flag);
    text.add(as_text(to_str(entry)));
  }
  return bytes_of(text.str());
}

Value build_and_load(Value base, Value module) {
  const Value c_file = c_filename(base);
  const char* const library = bytes_of(joined(as_text(base), ".so"));
  const BuildOptions build = build_options_for(base);
  compile_library(as_text(c_file).data(), library, options(" -I", module_uses_c_includes(module)),
                  options(" -l", module_uses_c_libraries(module)), build.optimisation, build.parts);
  expect_library_of(module);
  const Value value =
      ensure([&] { return load_library(library); }, [] { expect_library_of(False); });
  if (value || can_load_library(library)) return value;
  // A module without its code must not be registered, and a form that could not be built does not
  // answer false.
  if (the_now_rt_env.get() == module_target_environment(module))
    return error("Failed to build module %s from %s.", module_name(module), c_file);
  return error("Failed to build %s.", c_file);
}

Value convert(Value form, Value environment) {
  return objectify_with_subtransaction(form, environment, the_dynamic_compilation_p.get(), False);
}

Value after_phase(const char* label, Value result) {
  phase_hook(label);
  return result;
}

Value run_passes(Value tree, Value environment) {
  tree = after_phase("ANA", analyze_calls(tree, environment));
  tree = after_phase("BOX", insert_box_bang(tree));
  tree = after_phase("LFT", lift_bang(tree));
  const Value program = after_phase("EXT", extract_things_bang(tree));
  after_phase("CLO", closurize_main_bang(program, environment, forms_per_main));
  after_phase("TMP", gather_temporaries_bang(program));
  after_phase("REG", register_allocate_bang(program, False));
  return program;
}

}  // namespace

void define_form_compilation() {
  define_dynamic(the_tmp_file_counter, -1);

  define_function(compute_ast, {"filename", "env"}, [](Value file, Value environment) {
    return after_phase("AST", convert(after_phase("READ", read_file(file)), environment));
  });
  define_function(compute_program, {"ast", "env"}, run_passes);

  define_function(v2c_ast, {"ast", "env"}, write_form);
  define_function(v2c_exp, {"x", "env"}, [](Value x, Value environment) {
    return v2c_ast(convert(x, environment), environment);
  });
  define_function(compile_load, {{"base", Str}, {"module", Module}}, build_and_load);

  define_method(v2c_eval, {"x", "env"}, [](Value x, Value environment) {
    return compile_load(v2c_exp(x, environment), environment_module(environment));
  });
  define_method(v2c_eval, {{"x", Program}, "env"}, [](Value tree, Value environment) {
    return compile_load(v2c_ast(tree, environment), environment_module(environment));
  });
}

}  // namespace vob
