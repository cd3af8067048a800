/*
 * Gives macros symbols that stand for one particular function or class variable, matches macro
 * operands, and registers expanders. `own` finds or makes such a symbol through two hash tables,
 * one from variable to symbol and one back again, which the owner functions search. A `Pattern`
 * steps through the operands and, where they do not fit, leaves through its exit with a macro
 * error.
 */
#include "vob/support/macros.h"

#include <atomic>

#include "vob/macros.h"
#include "vob/support/locking.h"

namespace vob {
namespace {

// The own names made so far, with open addressing by the variable and by the symbol. An entry is
// made under the lock and shows once it is complete, so looking one up needs no lock. A variable is
// a function's or a class's.
constexpr size_t max_own_names = 1024;

struct OwnName {
  std::atomic<const void*> variable;
  Value symbol;
};

struct OwnerOfName {
  std::atomic<P> symbol;
  const void* variable;
  bool of_class;
};

constinit OwnName names_by_variable[max_own_names];
constinit OwnerOfName owners_by_name[max_own_names];
constinit size_t own_name_count;
platform::RecursiveLock own_names_lock;

// Dividing by the word size gives neighbouring words neighbouring slots: with a P of eight bytes,
// address 8208 gives 1026 % 1024 = 2.
size_t home_of(uintptr_t address) { return address / sizeof(P) % max_own_names; }

// Answers the slot that holds the variable, or the free one where it would go. Only a match or a
// free slot ends the search, so the table must never fill up, and an entry must not be removed
// while others may lie beyond it.
OwnName& slot_for(const void* variable) {
  size_t i = home_of(reinterpret_cast<uintptr_t>(variable));
  for (const void* held;
       (held = names_by_variable[i].variable.load(std::memory_order_acquire)) && held != variable;)
    i = (i + 1) % max_own_names;
  return names_by_variable[i];
}

Value make_own_name(const void* variable, bool of_class) {
  OwnName& entry = slot_for(variable);
  // Another thread may have made the entry while this one waited for the lock. A second symbol for
  // the same variable would break comparison by identity.
  if (entry.variable.load(std::memory_order_relaxed)) return entry.symbol;
  const Value name = name_of_variable(variable);
  // Half full, the table gives the plain name, which is what a macro wrote before.
  if (own_name_count >= max_own_names / 2) return name;
  // A separate symbol with the same name, so that the owner lookups, which go by identity, can
  // tell it from the plain one.
  const Value symbol = instance(Sym, sym_name(name));
  size_t i = home_of(symbol.word());
  while (owners_by_name[i].symbol.load(std::memory_order_relaxed)) i = (i + 1) % max_own_names;
  // The owner is entered first: as soon as the other table shows the symbol, any thread may ask
  // whose it is.
  owners_by_name[i].variable = variable;
  owners_by_name[i].of_class = of_class;
  owners_by_name[i].symbol.store(symbol.word(), std::memory_order_release);
  entry.symbol = symbol;
  entry.variable.store(variable, std::memory_order_release);
  ++own_name_count;
  return symbol;
}

Value own_name(const void* variable, bool of_class) {
  const OwnName& entry = slot_for(variable);
  if (entry.variable.load(std::memory_order_acquire)) return entry.symbol;
  return while_holding(own_names_lock, [&] { return make_own_name(variable, of_class); });
}

const OwnerOfName* owner_entry(Value x) {
  for (size_t i = home_of(x.word());; i = (i + 1) % max_own_names) {
    const P held = owners_by_name[i].symbol.load(std::memory_order_acquire);
    if (held == x.word()) return &owners_by_name[i];
    if (!held) return nullptr;
  }
}

}  // namespace

Value own(const FunctionVariable& variable) { return own_name(&variable, false); }
Value own(const ClassVariable& variable) { return own_name(&variable, true); }

const FunctionVariable* owner_of_own_name(Value x) {
  const OwnerOfName* entry = owner_entry(x);
  return entry && !entry->of_class ? static_cast<const FunctionVariable*>(entry->variable)
                                   : nullptr;
}

const ClassVariable* class_owner_of_own_name(Value x) {
  const OwnerOfName* entry = owner_entry(x);
  return entry && entry->of_class ? static_cast<const ClassVariable*>(entry->variable) : nullptr;
}

// Steps back from the `built` member to the variable that would contain it. That address is only
// compared, never read through, so the cell need not belong to a class variable at all.
bool is_own_class_cell(const void* cell) {
  const auto address = reinterpret_cast<uintptr_t>(cell) - offsetof(ClassVariable, built);
  const void* const variable = reinterpret_cast<const void*>(address);
  return slot_for(variable).variable.load(std::memory_order_acquire) == variable;
}

void Pattern::fail() const {
  leave_(macro_error(name_, whole_));
  __builtin_unreachable();  // a pattern lives no longer than its exit
}

Value Pattern::next() {
  if (at_end()) fail();
  const Value element = head_of(rest_);
  rest_ = tail_of(rest_);
  return element;
}

// The new pattern keeps the whole form and the exit, so a mismatch deep inside is still reported
// against the entire macro call.
Pattern Pattern::inside(Value element) const {
  if (!element.is(Lst)) fail();
  return {name_, whole_, element, leave_};
}

// Goes through `inside` so that a form that is no list fails like any other mismatch. The answer
// has the head already taken off and starts at the operands.
Pattern detail::match_macro_head(Value name, Value whole, Exit leave) {
  Pattern pattern = Pattern(name, whole, Nil, leave).inside(whole);
  if (pattern.next() != name) pattern.fail();
  return pattern;
}

// The macro goes into the module being entered, so this must run while its module is being set up.
void detail::register_macro(Value name, const Native& expander, SourceLine where) {
  const Value function = make_function(False, {"exp"}, Any, expander, where);
  YPmacro(module_being_entered().word(), name.word(), function.word());
}

}  // namespace vob
