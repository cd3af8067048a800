// Records which pieces of converted program (dependents) relied on which named things
// (dependables) and in what way, so that a change reaches exactly those that it concerns.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/dependency", uses("vob", "vob/boot"));

// Dependency types: sets of bits, held as integers.
VOB_EXPORT(Value, DependencyType, "<dependency-type>");
VOB_EXPORT(Value, k_nul_dependency, "$nul-dependency");
VOB_EXPORT(Value, k_name_parse_dependency, "$name-parse-dependency");
VOB_EXPORT(Value, k_expansion_parse_dependency, "$expansion-parse-dependency");
VOB_EXPORT(Value, k_parse_dependencies, "$parse-dependencies");
VOB_EXPORT(Value, k_value_optimization_dependency, "$value-optimization-dependency");
VOB_EXPORT(Value, k_optimizaton_dependencies, "$optimizaton-dependencies");
VOB_EXPORT(Value, k_all_dependency_types, "$all-dependency-types");
VOB_EXPORT(Function, dependency_or, "dependency-or");
VOB_EXPORT(Function, dependency_and, "dependency-and");
VOB_EXPORT(Function, dependency_nul_p, "dependency-nul?");
VOB_EXPORT(Function, dependency_includes_all_p, "dependency-includes-all?");
VOB_EXPORT(Function, dependency_includes_any_p, "dependency-includes-any?");

// D is a key of X's depends-on exactly when X is a key of D's dependents.
VOB_EXPORT(Class, Dependable, "<dependable>");
VOB_PRIVATE(Accessor, dependents, "dependents");
VOB_EXPORT(Class, Dependent, "<dependent>");
VOB_PRIVATE(Accessor, depends_on, "depends-on");
VOB_PRIVATE(Function, depends_on_setter, "depends-on-setter");
VOB_EXPORT(Function, log_dependency, "log-dependency");
VOB_EXPORT(Function, find_dependency, "find-dependency");
VOB_EXPORT(Function, invalidate_dependents, "invalidate-dependents");
VOB_EXPORT(Function, detach_dependent, "detach-dependent");

// Generics whose methods the converter supplies.
VOB_EXPORT(Function, invalidate_dependent, "invalidate-dependent");
VOB_EXPORT(Function, ast_error, "ast-error");

}  // namespace vob
