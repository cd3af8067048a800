// Calls every function that is visible in vob/user with awkward values, and resumes the errors of
// every other call with more of them.
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "eval/module.h"
#include "eval/syntax.h"
#include "eval/top.h"
#include "trial.h"
#include "vob/support/handlers.h"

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
    "class-prop-len-setter",
    "class-props-setter",
    "fun-mets-setter",
    "prop-value-at-setter",
    // Ends the process for a serious condition.
    "default-handler",
};

struct Awkward {
  std::string source;
  Value maker, sample;  // kept alive by `roots`
};

using Choices = std::vector<const Awkward*>;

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
    const std::string source = string_of(write_to_string(head(row)));
    const Value maker = head(tail(row));
    values.push_back({source, maker, rooted(maker())});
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

void call_awkwardly(const std::string& name, Value function, const Choices& arguments,
                    const Awkward* resumption) {
  std::string description = "(" + name;
  for (const Awkward* argument : arguments) description += " " + argument->source;
  description += resumption ? "), resumed with " + resumption->source : ")";
  const auto work = [&] {
    const Value result = call_filled(function, Nil, int(arguments.size()), [&](auto store) {
      for (size_t i = 0; i < arguments.size(); ++i) store(int(i), arguments[i]->maker());
    });
    write(out, result);  // as the top level would
  };
  if (!resumption) return trial(description, work);
  trial(description, work, [&] { return resumption->maker(); });
}

}  // namespace

int sweep(int calls_per_function, std::string_view only) {
  std::vector<std::pair<std::string, Value>> functions;
  each_visible(Fun, [&](const std::string& name, Value function) {
    if (name.starts_with(only) && !left_out.contains(name)) functions.emplace_back(name, function);
  });
  const std::vector<Awkward> values = awkward_values();
  Choices all;
  for (const Awkward& value : values) all.push_back(&value);

  int deaths = 0;
  for (const auto& [name, function] : functions) {
    const std::vector<Shape> shapes = shapes_of(function, all);
    deaths += !survives([&] {
      Dice dice(name);
      for (int i = 0; i < calls_per_function; ++i) {
        const Choices arguments = choose_arguments(dice.pick(shapes), all, dice);
        call_awkwardly(name, function, arguments, i % 2 ? dice.pick(all) : nullptr);
      }
    });
  }
  std::fprintf(stderr, "%zu functions, %zu values, %d died\n", functions.size(), values.size(),
               deaths);
  return functions.empty() ? 1 : deaths;
}

}  // namespace vob::stress
