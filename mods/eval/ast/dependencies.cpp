// A function's tree depends on the macros that were expanded in it. When one is redefined the
// function is not converted again; the user is told that it is out of date.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// The parse test comes first, so a type that includes both sorts of dependency is reported as
// needing a reparse.
const char* invalidation_warning(Value dtype) {
  if (dependency_includes_any_p(dtype, k_parse_dependencies))
    return "warning: %s needs to be reparsed\n";
  if (dependency_includes_any_p(dtype, k_optimizaton_dependencies))
    return "warning: %s needs to be re-optimized\n";
  return "warning: unknown dependency of %s clobbered\n";
}

}  // namespace

void define_dependencies() {
  define_dynamic(the_current_dependent, False);

  // Expands to a let that saves the current dependent, sets the new one and runs the body in a fin
  // whose cleanup puts the saved one back. The saving variable is a gensym, so the body cannot
  // capture it by accident.
  define_macro("with-dependent", [](Pattern operands) {
    const auto [dependent, body] = operands.take_with_rest<1>();
    const Value variable = "*current-dependent*"_sym;
    const Value saved = gensym();
    return form("let"_sym, form(form(saved, variable)), form("set"_sym, variable, dependent),
                form("fin"_sym, form("seq"_sym, splice(body)), form("set"_sym, variable, saved)));
  });

  // Answers false and records nothing when no function is being converted, as for a macro call at
  // top level. fill_function sets the dependent for the span of a function.
  define_function(maybe_log_dependency, {{"dependable", Dependable}, {"dtype", DependencyType}},
                  [](Value dependable, Value dtype) {
                    const Value dependent = the_current_dependent.get();
                    if (!dependent) return false;
                    log_dependency(dependable, dependent, dtype);
                    transaction_register_dependent(dependent);
                    return true;
                  });

  // Fetching the expander is what records the dependency. Code that expands a macro through
  // binding_handler alone would leave the function without a later warning.
  define_function(macro_expander, {{"macro-binding", ModuleBinding}}, Fun, [](Value binding) {
    maybe_log_dependency(binding, k_expansion_parse_dependency);
    return binding_handler(binding);
  });

  // The message depends only on the function and the type of dependency; which macro was redefined
  // is not told.
  define_method(invalidate_dependent,
                {{"dependent", AstFunction}, {"dependable", Dependable}, {"dtype", DependencyType}},
                [](Value function, Value, Value dtype) {
                  detach_dependent(function);
                  return msg(out, invalidation_warning(dtype), function_display_name(function));
                });
}

}  // namespace vob::ast
