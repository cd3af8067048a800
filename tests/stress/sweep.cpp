// Calls every function that is visible in vob/user with awkward values, and resumes the errors of
// every other call with more of them. Every call is made from here; a share of them is also typed
// at the top level, and a smaller share is made from compiled code. Compiling costs a C build, so
// the compiled calls of several functions share one.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <vector>

#include "eval/module.h"
#include "eval/syntax.h"
#include "eval/top.h"
#include "trial.h"
#include "vob/support/handlers.h"
#include "vob/support/ports.h"

namespace vob::stress {
namespace {

const std::set<std::string_view> left_out = {
    // Raw C words and locatives, which cannot be checked.
    "as-c",
    "as-vob",
    "to-c",
    "loc-val",
    "loc-val-setter",
    // Setters of kernel objects, on whose slots the system relies.
    "fun-mets-setter",
    "prop-value-at-setter",
    // Ends the process for a serious condition.
    "default-handler",
};

// Which calls go the other ways, and how many functions share a build.
constexpr int typed_share = 10, compiled_share = 49;
constexpr size_t functions_per_build = 16;
constexpr int ticks_to_build = 1000, ticks_to_type = 25;

struct Awkward {
  std::string source;
  Value maker, sample;  // kept alive by `roots`
};

using Choices = std::vector<const Awkward*>;

struct Call {
  Choices arguments;
  const Awkward* resumption;  // or null
};

struct Swept {
  std::string name;
  Value function;
  std::vector<Call> calls;
};

constinit Value roots = Nil;

Value rooted(Value x) { return head(roots = cons(x, roots)); }
std::string string_of(Value str) { return std::string(as_text(str)); }

// The null value if `body` signals.
Value attempt(const std::function<Value()>& body) {
  const Value failed = cons(False, Nil);
  const Value result = escape([&](Exit leave) {
    return with_handler(
        Condition, [&](Value, Value) { return leave(failed); }, [&] { return body(); });
  });
  return result == failed ? Value() : result;
}

// Calls `visit(name, value)` in the order of the names.
template <class Visit>
void each_visible(Value klass, Visit visit) {
  std::set<std::string> names;
  lend(
      {"name", "binding"},
      [&](Value name, Value binding) {
        if (binding_kind(binding) == "runtime"_sym) names.insert(string_of(to_str(name)));
      },
      [](Value f) {
        return do_named_static_global_bindings(f, runtime_environment("vob/user"_sym));
      });
  for (const std::string& name : names) {
    const Value x = attempt([&] { return eval(intern(name), "vob/user"_sym); });
    if (!x.is_null() && x.is(klass)) visit(name, x);
  }
}

// As it can be read back.
std::string source_of(Value form) {
  return string_of(dynamic_let(the_max_print_depth, k_max_int, [&] {
    return dynamic_let(the_max_print_length, k_max_int, [&] { return write_to_string(form); });
  }));
}

std::vector<Awkward> awkward_values() {
  std::vector<Awkward> values;
  each_visible(Class, [&](const std::string& name, Value klass) {
    const Value maker = rooted(thunk([=] { return new_(klass); }));
    const Value bare = attempt([&] { return maker(); });
    if (!bare.is_null()) values.push_back({"(new " + name + ")", maker, rooted(bare)});
  });
  const Value rows =
      rooted(load_file(TESTS_DIRECTORY "/stress/awkward-values.vob", "vob/user"_sym));
  for (Value row : list_items(rows)) {
    const Value maker = head(tail(row));
    values.push_back({source_of(head(row)), maker, rooted(maker())});
  }
  return values;
}

// For each parameter of a method, the values that get past its type, and then those for the rest.
struct Shape {
  std::vector<Choices> parameters;
  bool takes_more;
};

std::vector<Shape> shapes_of(Value function, const Choices& all) {
  std::vector<Shape> shapes;
  const bool has_methods = function.is(Gen) && fun_mets(function) != Nil;
  for (Value method : list_items(has_methods ? fun_mets(function) : form(function))) {
    Shape& shape = shapes.emplace_back(Shape{{}, bool(fun_nary_p(method))});
    for (Value type : elements(fun_specs(method))) {
      Choices& fitting = shape.parameters.emplace_back();
      std::ranges::copy_if(all, std::back_inserter(fitting),
                           [&](const Awkward* x) { return is_instance(x->sample, type); });
      if (fitting.empty()) fitting = all;
    }
  }
  return shapes;
}

Choices choose_arguments(const Shape& shape, const Choices& all, Dice& dice) {
  Choices arguments;
  for (const Choices& fitting : shape.parameters)
    arguments.push_back(dice.pick(dice.one_in(8) ? all : fitting));
  for (int more = shape.takes_more ? dice.below(4) : dice.one_in(50); more > 0; --more)
    arguments.push_back(dice.pick(all));
  return arguments;
}

std::vector<Call> calls_of(const std::string& name, Value function, const Choices& all, int count) {
  const std::vector<Shape> shapes = shapes_of(function, all);
  Dice dice(name);
  std::vector<Call> calls;
  for (int i = 0; i < count; ++i) {
    Choices arguments = choose_arguments(dice.pick(shapes), all, dice);
    calls.push_back({std::move(arguments), i % 2 ? dice.pick(all) : nullptr});
  }
  return calls;
}

std::string text_of(const std::string& name, const Call& call) {
  std::string text = "(" + name;
  for (const Awkward* argument : call.arguments) text += " " + argument->source;
  return text + ")";
}

std::string description_of(const std::string& how, const std::string& name, const Call& call) {
  const std::string resumed = call.resumption ? ", resumed with " + call.resumption->source : "";
  return how + text_of(name, call) + resumed;
}

void call_resuming(const std::string& description, const Call& call,
                   const std::function<void()>& work) {
  if (!call.resumption) return trial(description, work);
  trial(description, work, [&] { return call.resumption->maker(); });
}

void call_directly(const Swept& swept, const Call& call) {
  call_resuming(description_of("", swept.name, call), call, [&] {
    const Value result =
        call_filled(swept.function, Nil, int(call.arguments.size()), [&](auto store) {
          for (size_t i = 0; i < call.arguments.size(); ++i)
            store(int(i), call.arguments[i]->maker());
        });
    write(out, result);  // as the top level would
  });
  ++tally(direct_calls);
}

// Whether the restart that was typed right after the first list of restarts was refused.
bool refuses_restart(const std::string& printed) {
  const std::string heading = "Type \",restart N\" to restart execution:\n";
  size_t at = printed.find(heading);
  if (at == printed.npos) return false;
  at += heading.size();
  while (at < printed.size() && std::isdigit(printed[at])) at = printed.find('\n', at) + 1;
  const size_t prompt_end = printed.find("<= ", at);
  if (prompt_end == printed.npos || printed.find('\n', at) < prompt_end) return false;
  const std::string_view answer = std::string_view(printed).substr(prompt_end + 3);
  return answer.starts_with("ERROR: No restart") || answer.starts_with("ERROR: Handler");
}

// Output goes to a file, since the top level forces it out.
std::string through_top_level(std::string_view input) {
  const char* const printed = "top-level.out";
  const Value typed = open(StrInPort, joined(input));
  with_open_port(FileOutPort, printed, [&](Value port) {
    return dynamic_let(in, typed,
                       [&] { return dynamic_let(out, port, [] { return top("vob/user"_sym); }); });
  });
  std::ifstream file(printed);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Types the call, then one of the first three restarts, which a failure always offers, then the
// string and the list that a restart asks for when it builds a simple condition.
void type_at_top_level(const Swept& swept, const Call& call, int restart) {
  const std::string typed = text_of(swept.name, call);
  const std::string input = typed + "\n,restart " + std::to_string(restart) + "\n\"x\"\n()\n";
  std::string printed;
  slow_trial(
      "typed: " + typed, [&] { printed = through_top_level(input); }, ticks_to_type);
  if (refuses_restart(printed))
    fault("Refused restart " + std::to_string(restart) + " after typing " + typed + ":\n" +
          printed.substr(0, 4000));
  ++tally(typed_calls);
}

bool is_compiled(int call) { return call % compiled_share == 0; }
int restart_to_choose(size_t call) { return 1 + int(call / typed_share % 3); }

// One form that answers, for each function, a vector of functions that make its calls.
std::string text_of_builds(const std::vector<Swept>& functions, size_t first, size_t end) {
  std::string text = "(vec";
  for (size_t f = first; f < end; ++f) {
    text += "\n (vec";
    for (size_t i = 0; i < functions[f].calls.size(); ++i)
      if (is_compiled(int(i)))
        text += "\n  (fun () " + text_of(functions[f].name, functions[f].calls[i]) + ")";
    text += ")";
  }
  return text + ")";
}

// The compiled calls of each function, built here for the batches to share: a vector for each.
// Null if the build fails.
Value build_calls(const std::vector<Swept>& functions, size_t first, size_t end) {
  Value made;
  const std::string text = text_of_builds(functions, first, end);
  slow_trial(
      "compiling " + text,
      [&] {
        made = dynamic_let(run, sys_sys_bottom_sys_sys_v2c_run, [&] {
          return auto_eval(read_from_string(joined(text)), runtime_environment("vob/user"_sym));
        });
      },
      ticks_to_build);
  if (made.is_null() || !made.is(Vec)) fault("Could not compile " + text);
  return made.is_null() || !made.is(Vec) ? Value() : rooted(made);
}

void call_compiled(const Swept& swept, Value made) {
  for (size_t i = 0, j = 0; i < swept.calls.size(); ++i) {
    if (!is_compiled(int(i))) continue;
    const Call& call = swept.calls[i];
    const Value compiled_call = elt(made, int(j++));
    call_resuming(description_of("compiled: ", swept.name, call), call,
                  [&] { write(out, compiled_call()); });
    ++tally(compiled_calls);
  }
}

int sweep_directly(const std::vector<Swept>& functions) {
  int deaths = 0;
  for (const Swept& swept : functions)
    deaths += !survives([&] {
      for (size_t i = 0; i < swept.calls.size(); ++i) {
        call_directly(swept, swept.calls[i]);
        if (i % typed_share == 2) type_at_top_level(swept, swept.calls[i], restart_to_choose(i));
      }
    });
  return deaths;
}

// Each function's calls still run in a batch of their own.
int sweep_compiled(const std::vector<Swept>& functions) {
  int deaths = 0;
  for (size_t first = 0; first < functions.size(); first += functions_per_build) {
    const size_t end = std::min(first + functions_per_build, functions.size());
    const Value made = build_calls(functions, first, end);
    for (size_t f = first; f < end && !made.is_null(); ++f)
      deaths += !survives([&] { call_compiled(functions[f], elt(made, int(f - first))); });
  }
  return deaths;
}

}  // namespace

int sweep(int calls_per_function, std::string_view only, bool compiled) {
  std::vector<Swept> functions;
  each_visible(Fun, [&](const std::string& name, Value function) {
    if (name.starts_with(only) && !left_out.contains(name))
      functions.push_back({name, function, {}});
  });
  const std::vector<Awkward> values = awkward_values();
  Choices all;
  for (const Awkward& value : values) all.push_back(&value);
  for (Swept& swept : functions)
    swept.calls = calls_of(swept.name, swept.function, all, calls_per_function);

  const int deaths =
      (compiled ? sweep_compiled(functions) : sweep_directly(functions)) + int(tally(faults));
  std::fprintf(
      stderr,
      "%zu functions, %zu values; calls made directly %ld, typed %ld, compiled %ld; %d died\n",
      functions.size(), values.size(), tally(direct_calls), tally(typed_calls),
      tally(compiled_calls), deaths);
  return functions.empty() ? 1 : deaths;
}

}  // namespace vob::stress
