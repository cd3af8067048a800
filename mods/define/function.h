// Turns a C++ lambda or function into the code of a function of the language.
//
// Each C++ parameter is a `Value`, or an `int` or `std::string_view` that is converted with a
// check. The last may be a `Rest`; the first may be a `Next`, which takes no argument. The result
// is anything that converts to a `Value`, or nothing for #f. A lambda may capture by copy.
#pragma once

#include <initializer_list>
#include <utility>

#include "define/module.h"

namespace vob {

// A name, or a name and a type. The rest parameter's name ends in "...".
struct Parameter {
  Parameter(const char* name) : name(name), type(Value::at(vob_boot_classes[VOB_ANY])) {}
  Parameter(const char* name, Value type) : name(name), type(type) {}
  Parameter(const char*, const char*) = delete;

  const char* name;
  Value type;
};

using Parameters = std::initializer_list<Parameter>;

namespace detail {

template <class T>
T fetch(const P* fp, int i, P next_methods) {
  if constexpr (std::is_same_v<T, Next>)
    return Next(Value::from_word(fp[-1]), Value::from_word(next_methods));
  else if constexpr (std::is_same_v<T, Rest>)
    return Rest(fp - 3 - i, static_cast<int>(fp[-2]) - i);
  else if constexpr (std::is_same_v<T, int>)
    return as_int(Value::from_word(fp[-3 - i]));
  else if constexpr (std::is_same_v<T, std::string_view>)
    return as_text(Value::from_word(fp[-3 - i]));
  else
    return T::from_word(fp[-3 - i]);
}

// The value of `body(arguments...)`, which is #f if it answers nothing.
template <class Body, class... Arguments>
Value value_of(const Body& body, Arguments... arguments) {
  if constexpr (std::is_void_v<decltype(body(arguments...))>)
    return body(arguments...), False;
  else
    return body(arguments...);
}

template <class... Types>
struct ShapeOf {
  static constexpr int skipped = (std::is_same_v<Types, Next> + ... + 0);
  static constexpr int parameter_count = sizeof...(Types) - skipped;
  static constexpr bool nary = ends_in_rest<Types...>();

  template <class Body, int... i>
  static Value run(const Body& body, [[maybe_unused]] const P* fp, [[maybe_unused]] P next_methods,
                   std::integer_sequence<int, i...>) {
    return value_of(body, fetch<Types>(fp, i - skipped, next_methods)...);
  }

  template <class Body>
  static P code(REGS* regs) {
    LINK_STACK();
    constexpr auto positions = std::make_integer_sequence<int, sizeof...(Types)>();
    // A lambda without captures is never read, so any address will do for it.
    const P* captures = std::is_empty_v<Body> ? vob_fp : VOB_ENV_VALUES(vob_self);
    const Value result =
        run(*reinterpret_cast<const Body*>(captures), vob_fp, vob_next_methods, positions);
    RET(result.word());
  }
};

template <class Result, class... Types>
ShapeOf<Types...> shape_of(Result (*)(Types...));
template <class Result, class Lambda, class... Types>
ShapeOf<Types...> shape_of(Result (Lambda::*)(Types...) const);
template <class Lambda>
auto shape_of(const Lambda&) -> decltype(shape_of(&Lambda::operator()));

template <class Body>
using Shape = decltype(shape_of(std::declval<Body>()));

}  // namespace detail

// A lambda or C++ function on its way into a definition.
struct Native {
  template <class Body, class Shape = detail::Shape<Body>>
  Native(Body body)
      : code(&Shape::template code<Body>),
        parameter_count(Shape::parameter_count),
        nary(Shape::nary) {
    static_assert(std::is_trivially_copyable_v<Body>, "captures must be plain data");
    if constexpr (!std::is_empty_v<Body>) {
      capture_words = (sizeof body + sizeof(P) - 1) / sizeof(P);
      captures = static_cast<P*>(__builtin_memcpy(allocate(sizeof body), &body, sizeof body));
    }
  }

  VOB_CODE code;
  int parameter_count;
  bool nary;
  int capture_words = 0;
  const P* captures = nullptr;
};

// Where a definition stands; the default is the place of the call that takes it.
struct SourceLine {
  SourceLine(const char* file = __builtin_FILE(), int line = __builtin_LINE())
      : file(file), line(line) {}

  const char* file;
  int line;
};

// A new function. `name` is a symbol or #f.
Value make_function(Value name, Parameters parameters, Value result_type, const Native& body,
                    SourceLine where = {});

// A function made while a program runs. The signature is that of the first one made of this
// lambda, so the name and the types must be constant. The function may outlive its maker: capture
// by copy only.
template <class Lambda>
Value closure(const char* name, Parameters parameters, Lambda body, SourceLine where = {}) {
  static_assert(std::is_class_v<Lambda>);
  static constinit Value model;
  if (VOB_UNLIKELY(model.is_null())) {
    const Value any = Value::at(vob_boot_classes[VOB_ANY]);
    publish(model, make_function(name ? intern(name) : False, parameters, any, body, where));
  }
  if constexpr (std::is_empty_v<Lambda>) return model;
  const P function = vob_make_closure(tregs, model.word(), (sizeof body + 7) / sizeof(P));
  __builtin_memcpy(VOB_ENV_VALUES(function), &body, sizeof body);
  return Value::from_word(function);
}

template <class Lambda>
Value closure(Parameters parameters, Lambda body, SourceLine where = {}) {
  return closure(nullptr, parameters, body, where);
}

template <class Lambda>
Value thunk(Lambda body, SourceLine where = {}) {
  return closure(nullptr, {}, body, where);
}

// A copy of `x` in the collector's heap: state that closures share, or a record of C++'s own.
template <class T>
T* heap_copy(const T& x) {
  static_assert(std::is_trivially_copyable_v<T>);
  return static_cast<T*>(__builtin_memcpy(allocate(sizeof x), &x, sizeof x));
}

}  // namespace vob
