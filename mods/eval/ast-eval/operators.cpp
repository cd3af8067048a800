// Calls of the library's simplest functions, opened in place. Each stays a real call for other
// operands than fixnums, and once a program has changed the function or one that it is defined by.
#include "eval/ast-eval/translator.h"

namespace vob::interpreter {
namespace {

// The test an opened call makes before it does the work itself. Without `defined_by` the fold over
// the empty pack is true, so `Guard<plus>` only compares the callee.
template <const FunctionVariable& function, const FunctionVariable&... defined_by>
struct Guard {
  static constexpr const FunctionVariable& variable = function;

  static bool allows(Value callee) {
    return callee == function.intact && (defined_by.as_built_for_built_ins() && ...);
  }
};

// `EqualityGuard<zero_p, eq>` becomes `Guard<zero_p, eq, eq_eq, contagious_call, contagious_type,
// as>`: a change to any of these ends the shortcut.
template <const FunctionVariable& function, const FunctionVariable&... more>
using EqualityGuard = Guard<function, more..., eq_eq, contagious_call, contagious_type, as>;

// `cell` is the variable's, or the one of its built function that a native macro's expansion reads.
template <class Guard, auto operation>
Step unary(const Value* cell, const Steps& operands) {
  // `open` passes a `SlotRead` with its own type, so the read can be compiled into the closure;
  // any other operand comes as a `Step` and costs an indirect call.
  return operands[0].open<SlotRead>([cell](auto operand) -> Step {
    return [=](Activation& a) -> Value {
      // The callee is read before the operand runs, so an operand that assigns the function does
      // not affect this call. The guard checks `defined_by` only afterwards.
      const Value callee = *cell, x = operand(a);
      if (VOB_LIKELY(x.is_fixnum() && Guard::allows(callee))) return operation(P(x.int_value()));
      return call(callee, x);
    };
  });
}

template <class Guard, auto operation>
Step binary(const Value* cell, const Steps& operands) {
  return operands[0].open<SlotRead>([&](auto left) {
    // A literal on the right is opened too, so `x + 1` with `x` in a slot calls no further step.
    // The outer lambdas may capture by reference because `open` calls them at once; the innermost
    // outlives them and must copy.
    return operands[1].open<SlotRead, Literal>([&](auto right) -> Step {
      return [=](Activation& a) -> Value {
        const Value callee = *cell, x = left(a), y = right(a);
        if (VOB_LIKELY(x.is_fixnum() && y.is_fixnum() && Guard::allows(callee)))
          return operation(P(x.int_value()), P(y.int_value()));
        return call(callee, x, y);
      };
    });
  });
}

Step negation(const Value* cell, const Steps& operands) {
  return [cell, operand = operands[0]](Activation& a) -> Value {
    const Value callee = *cell, x = operand(a);
    // Negation works on every value, so there is no fixnum test.
    return VOB_LIKELY(callee == not_.untouched) ? Value(!x) : call(callee, x);
  };
}

struct Operator {
  const FunctionVariable& variable;
  int operand_count;
  Step (*open)(const Value* cell, const Steps& operands);
};

template <class Guard, auto operation>
constexpr Operator on_fixnums() {
  // The operand count follows from the operation: callable with a single `P` means unary.
  if constexpr (std::is_invocable_v<decltype(operation), P>)
    return {Guard::variable, 1, unary<Guard, operation>};
  else
    return {Guard::variable, 2, binary<Guard, operation>};
}

constexpr Operator operators[] = {
    on_fixnums<Guard<plus>, [](P x, P y) { return x + y; }>(),
    on_fixnums<Guard<minus>, [](P x, P y) { return x - y; }>(),
    on_fixnums<Guard<star>, [](P x, P y) { return x * y; }>(),
    on_fixnums<Guard<amp>, [](P x, P y) { return x & y; }>(),
    on_fixnums<Guard<lt>, [](P x, P y) { return x < y; }>(),
    on_fixnums<Guard<gt, lt>, [](P x, P y) { return y < x; }>(),
    on_fixnums<Guard<lt_eq, lt>, [](P x, P y) { return x <= y; }>(),
    on_fixnums<Guard<gt_eq, lt>, [](P x, P y) { return x >= y; }>(),
    on_fixnums<Guard<eq_eq>, [](P x, P y) { return x == y; }>(),
    on_fixnums<Guard<not_eq_eq, eq_eq>, [](P x, P y) { return x != y; }>(),
    on_fixnums<EqualityGuard<eq>, [](P x, P y) { return x == y; }>(),
    on_fixnums<EqualityGuard<not_eq_, eq>, [](P x, P y) { return x != y; }>(),
    on_fixnums<EqualityGuard<zero_p, eq>, [](P x) { return x == 0; }>(),
    on_fixnums<Guard<one_plus, plus>, [](P x) { return x + 1; }>(),
    on_fixnums<Guard<one_minus, minus>, [](P x) { return x - 1; }>(),
    {not_, 1, negation},
};

}  // namespace

bool operator_step(const Value* callee, const Steps& operands, Step& result) {
  // Matches the address of the cell, not the function in it, so the guard still decides at each
  // call. Three operands for `plus` match no entry, and `result` stays as it was.
  for (const Operator& candidate : operators)
    if ((callee == &candidate.variable.variable || callee == &candidate.variable.built) &&
        operands.size() == candidate.operand_count) {
      result = candidate.open(callee, operands);
      return true;
    }
  return false;
}

}  // namespace vob::interpreter
