// Calls from C++ into the language, and the arguments of calls the other way.
#pragma once

#include "define/value.h"

namespace vob {

// Some arguments of a running call, read where they lie. Like a reference, it must not be kept
// beyond that call; where it is used as a `Value` it becomes an `<opts>` with a copy of them.
class Rest {
 public:
  struct Iterator {
    const P* place;

    Value operator*() const { return Value::from_word(*place); }
    void operator++() { --place; }
    bool operator!=(Iterator other) const { return place != other.place; }
  };

  Rest(const P* first, int count) : first_(first), count_(count) {}
  // The elements of an `<opts>`; unchecked.
  static Rest of(Value opts) { return {opts.slot(0).address<P>(), opts.slot(1).int_value()}; }

  int size() const { return count_; }
  bool empty() const { return count_ == 0; }
  Value operator[](int i) const { return Value::from_word(first_[-i]); }
  Iterator begin() const { return {first_}; }
  Iterator end() const { return {first_ - count_}; }

  Rest take(int count) const { return {first_, count}; }
  Rest drop(int count) const { return {first_ - count, count_ - count}; }

  Value list() const;
  Value tuple() const;
  Value opts() const { return Value::from_word(vob_copy_arguments(first_, count_)); }
  operator Value() const { return opts(); }

 private:
  const P* first_;
  int count_;
};

Value call(Value function);
// The calls that walks over collections make for each element are expanded in place.
inline Value call(Value f, Value a) {
  return Value::from_word(vob_call1(tregs, 1, f.word(), a.word()));
}
inline Value call(Value f, Value a, Value b) {
  return Value::from_word(vob_call2(tregs, 1, f.word(), a.word(), b.word()));
}
Value call(Value function, Value a, Value b, Value c);
Value call(Value function, Value a, Value b, Value c, Value d);

// Calls `function` on `leading` and then `spread`, with the given list of next methods.
Value call_with(Value function, Value next_methods, Slots leading, Rest spread = {nullptr, 0});

// The same for a call whose arguments are not at hand in one piece: `store(i, x)` sets argument i,
// and `fill` must set all `count` of them. It may make calls of its own meanwhile.
template <class Fill>
Value call_filled(Value function, Value next_methods, int count, Fill fill);

namespace detail {

Value call_pushed(Value function, Value next_methods, P* base, int count);

template <class Last = void, class... More>
constexpr bool ends_in_rest() {
  if constexpr (sizeof...(More) > 0)
    return ends_in_rest<More...>();
  else
    return std::is_same_v<Last, Rest>;
}

template <class... Arguments>
Value call_in_general(Value function, Value next_methods, const Arguments&... arguments) {
  Value leading[sizeof...(arguments) + 1];
  constexpr int count = int(sizeof...(arguments)) - ends_in_rest<Arguments...>();
  Rest spread{nullptr, 0};
  [[maybe_unused]] int i = 0;
  [[maybe_unused]] const auto place = [&]<class T>(const T& argument) {
    if constexpr (std::is_same_v<T, Rest>) {
      if (i == count) return void(spread = argument);
    }
    leading[i++] = argument;
  };
  (place(arguments), ...);
  return call_with(function, next_methods, {leading, count}, spread);
}

}  // namespace detail

template <class Fill>
Value call_filled(Value function, Value next_methods, int count, Fill fill) {
  REGS* const regs = tregs;
  if (const P resumed = vob_reserve_stack(regs, P(count) + 2)) return Value::from_word(resumed);
  P* const base = regs->sp;
  regs->sp = base + count;
  fill([=](int i, Value x) { base[count - 1 - i] = x.word(); });
  return detail::call_pushed(function, next_methods, base, count);
}

template <class... Arguments>
Value Value::operator()(const Arguments&... arguments) const {
  if constexpr (sizeof...(arguments) <= 4 && !detail::ends_in_rest<Arguments...>())
    return call(*this, arguments...);
  else
    return detail::call_in_general(*this, Nil, arguments...);
}

// The next methods of a running method, which gets them by taking a `Next` as its first parameter.
class Next {
 public:
  Next(Value method, Value methods) : method_(method), methods_(methods) {}

  Value running_function() const { return method_; }
  Value methods() const { return methods_; }

  // Calls the next method, or signals that there is none.
  template <class... Arguments>
  Value operator()(const Arguments&... arguments) const {
    if (!methods_.has_boot_class(VOB_LST) || methods_ == Nil)
      return detail::call_in_general(none_left(), Nil, method_, arguments...);
    return detail::call_in_general(methods_.slot(0), methods_.slot(1), arguments...);
  }

 private:
  static Value none_left();

  Value method_, methods_;
};

// Native recursion that makes no call of the language must come by here on every level, so that
// running out of stack ends in a condition.
inline void check_stack() {
  if (vob_must_trap(tregs, tregs->sp)) vob_trap(tregs);
}

// A native loop of unbounded length that makes no call must come by here, to be interruptible.
inline void safe_point() { VOB_SAFE_POINT(tregs); }

}  // namespace vob
