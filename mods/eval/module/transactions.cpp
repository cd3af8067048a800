// Transactions. Each form is converted in a subtransaction, which joins its module's transaction
// if the conversion completes and is rolled back if not. A module's transaction is rolled back
// when its file fails to load and when the module is removed.

#include "eval/dependency.h"
#include "eval/module/internal.h"
#include "eval/module/references.h"

namespace vob {
namespace {

// The set is a table keyed by its members, each with the value True, so recording the same member
// twice leaves one entry. Outside any subtransaction the current one is False, and the call ends
// in an error with the given refusal.
Value record_in_subtransaction(Value set_of, Value member, const char* refusal) {
  const Value transaction = the_current_subtransaction.get();
  return transaction ? elt_setter(True, set_of(transaction), member) : ast_error(refusal);
}

void add_members(Value set, Value other_set) {
  for_each_key(other_set, [set](Value member) { elt_setter(True, set, member); });
}

// If either transaction is empty the other itself is the result, with nothing copied; otherwise
// the second is added to the first in place. A caller must therefore use the result and not count
// on t1 holding everything.
Value merge(Value t1, Value t2) {
  if (transaction_nul_p(t2)) return t1;
  if (transaction_nul_p(t1)) return t2;
  add_members(transaction_implemented_bindings(t1), transaction_implemented_bindings(t2));
  add_members(transaction_dependents(t1), transaction_dependents(t2));
  return t1;
}

void roll_back(Value transaction) {
  for_each_key(transaction_implemented_bindings(transaction),
               [](Value binding) { binding_free_p_setter(True, binding); });
  for_each_key(transaction_dependents(transaction),
               [](Value dependent) { detach_dependent(dependent); });
}

// Settling is tied to the body with `ensure`, so it happens whether the body returns or is left
// early, and the caller still gets the body's own result. The subtransaction stays current while
// it is settled.
Value run_in_subtransaction(Value module, Value body) {
  const Value subtransaction = new_(Transaction);
  bool completed = false;
  const auto run = [&] {
    const Value result = body();
    // Reached only when the body returns, so any other way out leaves the flag false and leads to
    // the rollback.
    completed = true;
    return result;
  };
  // Forms of other threads may be joining the module's transaction too.
  const auto settle = [&] {
    if (!completed) return roll_back_transaction(subtransaction);
    // Reading, merging and storing make one step under the lock. If two threads both saw an empty
    // module transaction, each merge would give back its own subtransaction, and the later store
    // would drop the earlier one.
    return while_holding(references_lock, [&] {
      const Value merged = merge_transactions_bang(module_transaction(module), subtransaction);
      // The store is needed because the merge answers with the subtransaction itself when the
      // module's transaction was empty.
      return module_transaction_setter(merged, module);
    });
  };
  return dynamic_let(the_current_subtransaction, subtransaction,
                     [&] { return ensure(run, settle); });
}

}  // namespace

void define_transactions() {
  define_class(Transaction, {Any});
  define_prop(transaction_implemented_bindings, Transaction, Tab, fresh_table(10));
  define_prop(transaction_dependents, Transaction, Tab, fresh_table(10));
  // False is what registration tests for, so outside a subtransaction it is refused.
  define_dynamic(the_current_subtransaction, False);

  define_function(transaction_register_implemented_binding, {"b"}, [](Value binding) {
    return record_in_subtransaction(
        transaction_implemented_bindings, binding,
        "Can't register implemented foreign binding (no subtransaction)");
  });
  define_function(transaction_register_dependent, {{"d", Dependent}}, [](Value dependent) {
    return record_in_subtransaction(transaction_dependents, dependent,
                                    "Can't register dependent (no subtransaction)");
  });

  define_function(transaction_nul_p, {{"t", Transaction}}, Log, [](Value t) {
    return nul_p(transaction_implemented_bindings(t)) && nul_p(transaction_dependents(t));
  });
  define_function(merge_transactions_bang, {{"t1", Transaction}, {"t2", Transaction}}, Transaction,
                  merge);
  define_function(roll_back_transaction, {{"t", Transaction}}, roll_back);

  define_function(call_with_subtransaction, {"module", "thunk"}, run_in_subtransaction);
  // The first operand is a list holding just the module, and the rest is the body: `(m) a b`
  // becomes a call with m and a function of no parameters whose body is a b.
  define_macro("with-subtransaction", [](Pattern operands) {
    const auto [module_list, body] = operands.take_with_rest<1>();
    const auto [module] = operands.inside(module_list).take<1>();
    return form(own(call_with_subtransaction), module, form("fun"_sym, Nil, splice(body)));
  });
}

}  // namespace vob
