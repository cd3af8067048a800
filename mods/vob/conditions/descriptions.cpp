// The text that describes each class of condition.
#include "vob/conditions/internal.h"
#include "vob/macros.h"

namespace vob {

namespace {

// A format, and the getters of up to two props that are its arguments.
struct Description {
  // A reference to the variable, not its value: the tables are constants, while the classes are
  // defined at run time and looked up when the methods are made.
  const ClassVariable& klass;
  const char* format;
  // Null means no argument. `second` is looked at only when `first` is set, so a single getter has
  // to go in `first`.
  const FunctionVariable* first = nullptr;
  const FunctionVariable* second = nullptr;

  Value text(Value condition) const {
    // Without getters the format is answered as it stands and never passes through `msg_to_str`,
    // so such a row must hold plain text.
    if (!first) return format;
    const Value first_value = (*first)(condition);
    return second ? msg_to_str(format, first_value, (*second)(condition))
                  : msg_to_str(format, first_value);
  }
};

constexpr const FunctionVariable* callee = &call_error_function;
constexpr const FunctionVariable* arguments = &call_error_arguments;

// The getters follow the order of the directives in the format, not that of the props: a range
// error names its key first and then its collection, and `AsError` gives the type before the
// value.
constexpr Description descriptions[] = {
    {IncongruentMethodError, "Method %= incongruent with generic %=.",
     &incongruent_method_error_method, &incongruent_method_error_generic},
    {ArityError, "Function %= called with wrong number arguments %=.", callee, arguments},
    {NarityError, "Nary function %= called with too few arguments %=.", callee, arguments},
    {TypeError, "Type check failure on %= expected %t.", &type_error_value, &type_error_type},
    {UnknownFunctionError, "Unknown function %= called on %=.", &type_error_value, arguments},
    {AmbiguousMethodError, "Ambiguous methods on %= when called with %=.", callee, arguments},
    {NoApplicableMethodsError, "No applicable methods on %= when called with %=.", callee,
     arguments},
    {NoNextMethodsError, "No next-methods on %= when called with %=.", callee, arguments},
    {MacroError, "Macro expansion failure for %s when called with %=.", &macro_error_name,
     &macro_error_arguments},
    {StackOverflow, "Stack overflow."},
    {RangeError, "Nonexistent key %= in %=", &range_error_key, &range_error_collection},
    {FileOpeningError, "Failed to open %s.", &file_opening_error_filename},
    {UnboundVariableError, "Unbound variable %s.", &unbound_variable_error_variable},
    {PropertyUnboundError, "Unbound property on %=.", &property_error_owner},
    {PropertyNotFoundError, "Property %s not found in %s.", &property_error_generic,
     &property_error_owner},
    {AsError, "No AS method for type %t and value %=.", &type_error_type, &type_error_value},
};

// These stand before the text of the next method.
constexpr Description prefixes[] = {
    {ArgumentTypeError, "During call of %= on %= ", callee, arguments},
    {ReturnTypeError, "During return of call of %= on %= ", callee, arguments},
    {AssertError, "Assert failure "},
    {PropertyTypeError, "Property %s ", &property_error_generic},
};

}  // namespace

void define_descriptions() {
  define_generic(describe_condition, {{"c", Condition}}, Str);

  // The fallback for classes with neither a row nor a described parent, such as `Restart` and
  // `KeyboardInterrupt`.
  define_method(describe_condition, {{"c", Condition}},
                [](Value c) { return msg_to_str("Anonymous condition %=", c); });
  define_method(describe_condition, {{"c", SimpleCondition}}, [](Value c) {
    return napp(msg_to_str, False, condition_message(c), condition_arguments(c));
  });

  // Capturing the row by reference is sound because the tables have static storage and outlive
  // this function.
  for (const Description& row : descriptions)
    define_method(describe_condition, {{"c", row.klass}}, [&row](Value c) { return row.text(c); });

  // For an `ArgumentTypeError` the row gives "During call of ... on ... ", and the next method,
  // that of `TypeError`, adds "Type check failure on ...". An `AssertError` goes on to the message
  // of the simple condition. The formats end in a blank because the two texts are joined directly.
  for (const Description& row : prefixes) {
    define_method(describe_condition, {{"c", row.klass}}, [&row](Next next, Value c) {
      const Value prefix = row.text(c);
      return cat(prefix, next(c));
    });
  }
}

}  // namespace vob
