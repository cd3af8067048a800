// The definitions of a native module, one statement each. They make the same objects that the
// language's own defining forms do. Including this gives the whole layer.
#pragma once

#include "define/buffers.h"
#include "define/control.h"
#include "define/function.h"

namespace vob {

// ---- Variables; one of kind `Value` is simply assigned ----

void define_dynamic(DynamicVariable& variable, Value initial);

// Gives the variable a function that exists already, as under a second name.
void define_alias(FunctionVariable& variable, Value function);

// Whether the storage of a module variable is that of a native function, which the system's own
// code never reads again: what a program assigns there is for programs alone.
bool is_function_variable(const void* storage);

// The native function variable whose built function `cell` holds, or none.
const FunctionVariable* variable_built_at(const void* cell);

// Whether `test(function, x)` holds for a function that some native variable was built with.
bool any_built_function(bool (*test)(Value function, Value x), Value x);

// ---- Functions; each answers the function or method it made ----

Value define_function(FunctionVariable& variable, Parameters parameters, Value result_type,
                      const Native& body, SourceLine where = {});
Value define_function(FunctionVariable& variable, Parameters parameters, const Native& body,
                      SourceLine where = {});

Value define_generic(FunctionVariable& variable, Parameters parameters, Value result_type);
Value define_generic(FunctionVariable& variable, Parameters parameters);

// Makes the generic, shaped after the method, if the variable has none yet. Without a result type
// the method takes its generic's.
Value define_method(FunctionVariable& generic, Parameters parameters, Value result_type,
                    const Native& body, SourceLine where = {});
Value define_method(FunctionVariable& generic, Parameters parameters, const Native& body,
                    SourceLine where = {});

// A generic, and its default method with the same signature.
inline Value define_default(FunctionVariable& generic, Parameters parameters, Value result_type,
                            const Native& body, SourceLine where = {}) {
  define_generic(generic, parameters, result_type);
  return define_method(generic, parameters, result_type, body, where);
}

// Marks a function or method: `inlineable(define_method(...))`.
Value inlineable(Value function);

// ---- Classes ----

Value define_class(ClassVariable& variable, std::initializer_list<Value> parents);

// What an unset prop gets at its first read: a constant, the answer of a lambda that takes the
// instance, or, by default, the error of a required prop.
struct Initial {
  Initial() = default;
  template <class T>
  Initial(const T& x, SourceLine where = {}) {
    if constexpr (std::is_convertible_v<T, Value>)
      function = constant(x, where);
    else
      function = make_function(False, {"x"}, Value::at(vob_boot_classes[VOB_ANY]), x, where);
  }

  static Value constant(Value x, SourceLine where);

  Value function;
};

void define_prop(FunctionVariable& getter, const ClassVariable& owner, Value type,
                 Initial initial = {}, SourceLine where = {});
void define_prop(FunctionVariable& getter, FunctionVariable& setter, const ClassVariable& owner,
                 Value type, Initial initial = {}, SourceLine where = {});

// An instance with every prop unset.
Value blank_instance(const ClassVariable& klass);

// An instance whose first `count` props, in the class's order, are the values, and the rest unset.
// Each slot is written once. Not for generics.
Value filled_instance(const ClassVariable& klass, const Value* values, int count);

// An instance whose first props, in the class's order, have the given values. Nothing is checked
// and no method of `new` runs: this is for hot paths, behind `new_.as_built_for_built_ins()` where
// a program could tell. Props that programs add to a built-in class never move its own.
template <class... Values>
Value instance(const ClassVariable& klass, const Values&... values) {
  if constexpr (sizeof...(Values) == 0) {
    return blank_instance(klass);
  } else {
    const Value filled[] = {Value(values)...};
    return filled_instance(klass, filled, sizeof...(Values));
  }
}

// The name under which the header declared the variable, and the module whose header that is.
Value name_of_variable(const void* variable);
Value module_of_variable(const void* variable);

// The symbol of the module whose main is running.
Value module_being_entered();

}  // namespace vob
