// Exits, cleanups and dynamic binding. The lambdas given here run at once and are not kept, so
// they may capture by reference. An exit skips destructors: let nothing that has one live across a
// call that can signal.
#pragma once

#include "define/function.h"

namespace vob {

// May be copied into closures. Taking it after its form has ended is an error.
class Exit {
 public:
  explicit Exit(Value function) : function_(function) {}

  // Returns only if that error is resumed.
  Value operator()(Value value) const {
    return Value::from_word(vob_take_exit(function_.word(), value.word()));
  }
  Value function() const { return function_; }

 private:
  Value function_;
};

// Answers `body(exit)`, or the value given to the exit.
template <class Body>
Value escape(Body body) {
  const auto run = [](void* data, P exit) {
    return detail::value_of(*static_cast<Body*>(data), Exit(Value::from_word(exit))).word();
  };
  return Value::from_word(vob_with_exit(run, &body));
}

// The same, where the body gives its exit only to a function whose code never looks at it, which
// then need not be made unless a look at the frames asks for it.
template <class Body>
Value escape_unseen(Body body) {
  const auto run = [](void* data, P exit) {
    return detail::value_of(*static_cast<Body*>(data), Exit(Value::from_word(exit))).word();
  };
  return Value::from_word(vob_with_unmade_exit(run, &body));
}

namespace detail {
template <class Body>
P run_lambda(void* data) {
  return value_of(*static_cast<Body*>(data)).word();
}
}  // namespace detail

// Answers `body()`, and runs `cleanup` however the body is left.
template <class Body, class Cleanup>
Value ensure(Body body, Cleanup cleanup) {
  return Value::from_word(
      vob_with_cleanup(detail::run_lambda<Body>, &body, detail::run_lambda<Cleanup>, &cleanup));
}

// Answers `body()`, during which the variable has `value`.
template <class Body>
Value dynamic_let(Value& variable, Value value, Body body) {
  const Value saved = variable;
  variable = value;
  return ensure(body, [&] { variable = saved; });
}

template <class Body>
Value dynamic_let(const DynamicVariable& variable, Value value, Body body) {
  return dynamic_let(variable.place(), value, body);
}

namespace detail {

Value signal_expired_function();

// Stands in for a lambda that lives on the C stack, for as long as the pointer is not null.
template <class Lambda, class... Types>
auto forwarder(const Lambda* const* lent, ShapeOf<Types...>) {
  return [lent](Types... arguments) {
    return *lent ? value_of(**lent, arguments...) : signal_expired_function();
  };
}

}  // namespace detail

// Answers `use(f)`, where f is a function of the language that runs `lambda`. This is how a lambda
// that captures by reference is passed on: a program that keeps f gets an error from calling it.
template <class Lambda, class Use>
Value lend(Parameters parameters, Lambda lambda, Use use, SourceLine where = {}) {
  const Lambda** const lent = heap_copy<const Lambda*>(&lambda);
  const Value function =
      closure(parameters, detail::forwarder(lent, detail::Shape<Lambda>()), where);
  return ensure([&] { return detail::value_of(use, function); }, [&] { *lent = nullptr; });
}

}  // namespace vob
