/*
 * Keeps a two-way record of who relies on whom. A dependable holds a table from its dependents to
 * sets of dependency bits, and a dependent holds a table whose keys are its dependables. Logging
 * writes both tables, invalidation walks the first to tell those whose bits overlap the change,
 * and detaching walks the second to find the entries to remove. Logging only ever adds bits, so a
 * dependent that is to be recorded afresh has to be detached first.
 */
#include "eval/dependency.h"

#include "vob/vob.h"

namespace vob {
namespace {

void define_dependency_types() {
  // Each basic type is one bit, so types combine without loss: the parse dependencies below are 1
  // | 2 = 3. A new type needs a free bit within 0xffff to be covered by k_all_dependency_types.
  DependencyType = Int;
  k_nul_dependency = 0;
  k_name_parse_dependency = 1;
  k_expansion_parse_dependency = 2;
  k_value_optimization_dependency = 4;
  k_optimizaton_dependencies = k_value_optimization_dependency;
  k_all_dependency_types = 0xffff;

  const Parameters two_types = {{"dep1", DependencyType}, {"dep2", DependencyType}};
  define_function(dependency_or, two_types, DependencyType,
                  [](Value dep1, Value dep2) { return bar(dep1, dep2); });
  define_function(dependency_and, two_types, DependencyType,
                  [](Value dep1, Value dep2) { return amp(dep1, dep2); });
  define_function(dependency_nul_p, {{"dep", DependencyType}}, Log,
                  [](Value dep) { return dep == k_nul_dependency; });

  const Parameters main_and_values = {{"main", DependencyType}, {"values", DependencyType}};
  // With main 1 and values 3 this is false, since 1 & 3 is 1 and not 3, while the test for any is
  // true. With values 0 it is true and the test for any is false.
  define_function(dependency_includes_all_p, main_and_values, Log,
                  [](Value main, Value values) { return dependency_and(main, values) == values; });
  define_function(dependency_includes_any_p, main_and_values, Log, [](Value main, Value values) {
    return !dependency_nul_p(dependency_and(main, values));
  });

  // This stands last because it calls dependency_or, which must be defined by then.
  k_parse_dependencies = dependency_or(k_name_parse_dependency, k_expansion_parse_dependency);
}

void record_dependency(Value dependable, Value dependent, Value dtype) {
  elt_setter(True, depends_on(dependent), dependable);
  const Value known = find_dependency(dependable, dependent);
  // A second record for the same pair is merged with the first: a known 1 and a new 4 are stored
  // as 5.
  elt_setter(known ? dependency_or(known, dtype) : dtype, dependents(dependable), dependent);
}

// A dependent may detach itself when it is told, which a walk over the table allows.
void invalidate_affected(Value dependable, Value invalid_dtype) {
  const auto tell_if_affected = [=](Value dependent, Value dtype) {
    // The dependent hears only of the bits that concern it: if 3 is invalid and 5 was recorded, it
    // is told 1. With no shared bit it is not told at all.
    const Value shared = dependency_and(invalid_dtype, dtype);
    if (!dependency_nul_p(shared)) invalidate_dependent(dependent, dependable, shared);
  };
  do_keyed(closure({"dependent", "dtype"}, tell_if_affected), dependents(dependable));
}

void detach(Value dependent) {
  const auto remove_from = [=](Value dependable, Value) {
    if (find_dependency(dependable, dependent))
      del_bang(dependents(dependable), dependent);
    else
      ast_error("Cannot remove %= from %=.\n", dependent, dependable);
  };
  do_keyed(closure({"dependable", "ignored"}, remove_from), depends_on(dependent));
  // The dependent's own table is replaced after the walk and not emptied during it; the walk
  // itself deletes only from the tables of the dependables.
  depends_on_setter(fab(Tab, 0), dependent);
}

}  // namespace

VOB_MAIN("eval/dependency") {
  // DependencyType has to have its value before the definitions below, which copy it into their
  // parameter lists and result types.
  define_dependency_types();

  define_class(Dependable, {Any});
  define_prop(dependents, Dependable, Tab, [](Value) { return fab(Tab, 4); });
  define_class(Dependent, {Any});
  define_prop(depends_on, depends_on_setter, Dependent, Tab, [](Value) { return fab(Tab, 20); });

  const Parameter dependable = {"dependable", Dependable}, dependent = {"dependent", Dependent};
  define_function(log_dependency, {dependable, dependent, {"dtype", DependencyType}},
                  record_dependency);
  define_function(find_dependency, {dependable, dependent}, t_p(DependencyType),
                  [](Value used, Value user) { return elt_or(dependents(used), user, False); });
  define_function(invalidate_dependents, {dependable, {"invalid-dtype", DependencyType}},
                  invalidate_affected);
  define_function(detach_dependent, {dependent}, detach);

  define_generic(invalidate_dependent, {dependent, dependable, {"dtype", DependencyType}});
  define_generic(ast_error, {"msg", "args..."});
}

}  // namespace vob
