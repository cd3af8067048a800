// The variables of native functions, and the guards that tell whether a program has changed them.
#include "define/internal.h"

namespace vob {
namespace {

// The chain ends at this one, so that every member has a successor.
constinit FunctionVariable chain_end;
constinit FunctionVariable* guarded = &chain_end;

// The same variables by address, with open addressing.
constexpr size_t max_function_variables = 8192;
constinit const FunctionVariable* function_variables[max_function_variables];

const FunctionVariable*& entry_for(const void* storage) {
  size_t i = reinterpret_cast<size_t>(storage) / sizeof(FunctionVariable);
  while (function_variables[i % max_function_variables] &&
         function_variables[i % max_function_variables] != storage)
    ++i;
  return function_variables[i % max_function_variables];
}

}  // namespace

// The first epoch is 1, so that no guard set starts out with an answer.
constinit std::atomic<unsigned long> guard_epoch asm("vob_guard_epoch") = 1;

void notice_guard_changes() { guard_epoch.fetch_add(1, std::memory_order_release); }

// The epoch is read first: a change that comes meanwhile leaves the answer out of date at once.
bool GuardSet::recompute() const {
  static_assert(offsetof(GuardSet, state_) == 0);
  const unsigned long epoch = guard_epoch.load(std::memory_order_acquire);
  bool holds = true;
  for (int i = 0; i < count_; ++i)
    holds &=
        for_built_ins_[i] ? functions_[i]->as_built_for_built_ins() : functions_[i]->as_built();
  state_.store(epoch << 1 | holds, std::memory_order_relaxed);
  return holds;
}

void define_alias(FunctionVariable& variable, Value function) {
  variable.variable = variable.built = variable.untouched = variable.intact = function;
  notice_guard_changes();
  if (variable.next_guarded) return;
  variable.next_guarded = guarded;
  guarded = &variable;
  entry_for(&variable) = &variable;
}

bool is_function_variable(const void* storage) { return entry_for(storage) != nullptr; }

const FunctionVariable* variable_built_at(const void* cell) {
  const auto address = reinterpret_cast<uintptr_t>(cell) - offsetof(FunctionVariable, built);
  return entry_for(reinterpret_cast<const void*>(address));
}

bool any_built_function(bool (*test)(Value function, Value x), Value x) {
  for (const FunctionVariable* variable = guarded; variable != &chain_end;
       variable = variable->next_guarded)
    if (test(variable->built, x)) return true;
  return false;
}

void drop_guards(Value generic, bool applies_to_built_ins) {
  for (FunctionVariable* variable = guarded; variable; variable = variable->next_guarded) {
    if (variable->intact != generic) continue;
    variable->untouched = Value();
    if (applies_to_built_ins) variable->intact = Value();
  }
  notice_guard_changes();
}

Value define_function(FunctionVariable& variable, Parameters parameters, Value result_type,
                      const Native& body, SourceLine where) {
  define_alias(variable,
               make_function(name_of_variable(&variable), parameters, result_type, body, where));
  return variable;
}

Value define_function(FunctionVariable& variable, Parameters parameters, const Native& body,
                      SourceLine where) {
  return define_function(variable, parameters, Value::at(vob_boot_classes[VOB_ANY]), body, where);
}

}  // namespace vob
