// Macros written in C++.
//
//   define_macro("unless", [](Pattern operands) {
//     const auto [test, body] = operands.take_with_rest<1>();
//     return form("if"_sym, form(own(not_), test), form("seq"_sym, splice(body)));
//   });
//
// An expansion names the functions that it calls with `own`, and so calls what the system built
// under those names, whatever a program has bound to them since. Special forms, macros and the
// operands that the user wrote are named by their symbols, and resolve where the form stands.
#pragma once

#include <array>

#include "vob/support/lists.h"

namespace vob {

// What is left to match of a macro's form. A mismatch signals `macro-error` with the whole form and
// leaves the expander with whatever that answers.
class Pattern {
 public:
  Pattern(Value name, Value whole, Value rest, Exit leave)
      : name_(name), whole_(whole), rest_(rest), leave_(leave) {}

  Value whole() const { return whole_; }
  Value rest() const { return rest_; }
  bool at_end() const { return is_end(rest_); }

  [[noreturn]] void fail() const;

  // The next element.
  Value next();
  // The next element, which must be a list. A missing one reads as the empty list.
  Value next_list() { return at_end() ? Nil : inside(next()).rest(); }
  // A pattern over an element that must be a list.
  Pattern inside(Value element) const;

  // Exactly `count` more elements.
  template <int count>
  std::array<Value, count> take() {
    std::array<Value, count> parts;
    for (Value& part : parts) part = next();
    if (!at_end()) fail();
    return parts;
  }

  // `count` elements, and the list of those after them.
  template <int count>
  std::array<Value, count + 1> take_with_rest() {
    std::array<Value, count + 1> parts;
    for (int i = 0; i < count; ++i) parts[i] = next();
    parts[count] = rest_;
    return parts;
  }

 private:
  Value name_, whole_, rest_;
  Exit leave_;
};

// A symbol of its own that prints as the variable's name. No binding of a program captures it: the
// converter takes it for the variable's built function, or the class that the system made.
Value own(const FunctionVariable& variable);
Value own(const ClassVariable& variable);

// The variable whose own name `x` is, or none.
const FunctionVariable* owner_of_own_name(Value x);
const ClassVariable* class_owner_of_own_name(Value x);

// Whether `cell` is the built class of a variable that has an own name.
bool is_own_class_cell(const void* cell);

namespace detail {
Pattern match_macro_head(Value name, Value whole, Exit leave);
void register_macro(Value name, const Native& expander, SourceLine where);
}  // namespace detail

// The module's header declares the name. `expand` gets the operands and may capture by copy.
template <class Expand>
void define_macro(const char* spelling, Expand expand, SourceLine where = {}) {
  const Value name = intern(spelling);
  const auto expander = [=](Value whole) {
    return escape([&](Exit leave) { return expand(detail::match_macro_head(name, whole, leave)); });
  };
  detail::register_macro(name, expander, where);
}

}  // namespace vob
