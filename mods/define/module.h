// What a module's header is written in; docs/native-modules.md explains the declarations.
//
// The generator in tools/ reads the same lines that the compiler does, and writes each variable's
// storage and C name, the module's record and its entry.
#pragma once

#include <atomic>
#include <cstddef>
#include <initializer_list>

#include "define/call.h"
#include "define/value.h"

#define VOB_EXPORT(kind, identifier, name) \
  extern ::vob::kind##Variable identifier asm("vob_variable_" #identifier)
#define VOB_PRIVATE VOB_EXPORT

// Only the generator reads these.
#define VOB_MODULE(...) static_assert(true)
#define VOB_EXPORT_MACRO(...) static_assert(true)
#define VOB_PRIVATE_MACRO(...) static_assert(true)
#define VOB_EXPORT_PRIMITIVE(...) static_assert(true)
#define VOB_PRIVATE_PRIMITIVE(...) static_assert(true)
#define VOB_REEXPORT(...) static_assert(true)
#define VOB_REEXPORT_MODULE(...) static_assert(true)

// Opens the function that makes a module's definitions. A module may do without.
#define VOB_MAIN(path) \
  template <>          \
  void module_main<path>()

namespace vob {

template <Spelling path>
void module_main();

void run_module_main(const MODULE_INFO& record, void (*main)());

using ValueVariable = Value;

// Native code keeps the class it was built with, whatever a program assigns to the variable: its
// methods and slots were made for that class.
struct ClassVariable {
  Value variable;
  Value built;  // at VOB_CLASS_BUILT, for the run-time and generated code

  operator Value() const { return built; }
};

// Whether `x` is a class of the system's own, or else an instance of one.
bool is_built_in(Value x);

// What programs see is `variable`, which they may assign: `(df sub ...)` of an imported name
// replaces the library's binding. Native code keeps calling the function it was built with, like
// a class variable; a generic stays the same object, so the methods that programs add still count.
struct FunctionVariable {
  Value variable;
  // The guards that vrt.h describes.
  Value untouched, intact;
  FunctionVariable* next_guarded = nullptr;
  Value built;  // at VOB_BUILT, for the run-time and generated code

  operator Value() const { return built; }
  P word() const { return built.word(); }
  bool is_null() const { return built.is_null(); }

  template <class... Arguments>
  Value operator()(const Arguments&... arguments) const {
    return built(arguments...);
  }

  // Whether the variable holds the system's function with only the system's methods.
  bool as_built() const { return variable.word() == untouched.word(); }

  // Whether it does so as far as any call on built-in values alone can tell. This stays true when
  // programs add methods for classes of their own, so it is the usual guard of a fast path.
  bool as_built_for_built_ins() const { return variable.word() == intact.word(); }

  // The same for a call whose other arguments are known to be built in.
  template <class... Values>
  bool as_built(Value x, Values... more) const {
    return as_built() || (as_built_for_built_ins() && is_built_in(x) && (is_built_in(more) && ...));
  }
};

static_assert(offsetof(FunctionVariable, built) == VOB_BUILT * sizeof(P));
static_assert(offsetof(ClassVariable, built) == VOB_CLASS_BUILT * sizeof(P));

// The guard of a fast path that leaves several functions uncalled on built-in values.
template <class... Variables>
bool all_as_built(const Variables&... variables) {
  return (variables.as_built_for_built_ins() && ...);
}

// Counts the changes that can make a guard fall: a method added to a generic, or a function
// variable assigned. Whoever makes one calls `notice_guard_changes` after it.
extern std::atomic<unsigned long> guard_epoch asm("vob_guard_epoch");
void notice_guard_changes();

// The guard of a fast path that skips many functions, tested as one: whether every function in
// `intact` is as built for built-in values and every one in `untouched` as built. The answer is
// worked out again only after a change, so a test is a comparison of two words. Generated code
// reads the first word of a set that it is given by name, and asks `holds` where that is out of
// date.
class GuardSet {
 public:
  constexpr GuardSet(std::initializer_list<const FunctionVariable*> intact,
                     std::initializer_list<const FunctionVariable*> untouched) {
    for (const FunctionVariable* function : intact) add(function, true);
    for (const FunctionVariable* function : untouched) add(function, false);
  }

  bool holds() const {
    const unsigned long state = state_.load(std::memory_order_relaxed);
    return VOB_LIKELY(state >> 1 == guard_epoch.load(std::memory_order_relaxed)) ? state & 1
                                                                                 : recompute();
  }

 private:
  static constexpr int capacity = 24;

  constexpr void add(const FunctionVariable* function, bool for_built_ins) {
    if (count_ == capacity) __builtin_trap();  // a set is made at compile time, so the build stops
    functions_[count_] = function;
    for_built_ins_[count_++] = for_built_ins;
  }
  bool recompute() const;

  // The epoch in which the answer was worked out, and the answer in the lowest bit.
  mutable std::atomic<unsigned long> state_ = 0;
  const FunctionVariable* functions_[capacity] = {};
  bool for_built_ins_[capacity] = {};
  int count_ = 0;
};

struct AccessorVariable : FunctionVariable {
  using FunctionVariable::operator();

  Value operator()(Value object) const {
    const P slot = vob_read_slot(word(), object.word());
    return VOB_LIKELY(slot) ? Value::from_word(slot) : call(built, object);
  }
};

// Holds the index of the running thread's value.
struct DynamicVariable {
  P index = 0;

  Value& place() const { return reinterpret_cast<Value*>(tregs->dyn_values)[index]; }
  Value get() const { return place(); }
  Value set(Value value) const { return place() = value; }
};

}  // namespace vob
