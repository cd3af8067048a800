// `sig`, `error`, and the raising function of each kind of error. Every one answers the value with
// which a handler resumes.
#include "vob/support/raising.h"
#include "vob/any.h"
#include "vob/conditions/internal.h"
#include "vob/fun.h"

namespace vob {

namespace {

// A condition reaches the handlers by one path here: `error` passes an `Error` to `sig`, and `sig`
// passes a `Condition` to `signal_condition`. A string is first made into a simple condition.
void define_signalling() {
  define_generic(sig, {"condition", "args..."});
  define_method(sig, {{"condition", Condition}, "args..."},
                [](Value condition, Rest) { return signal_condition(condition); });
  define_method(sig, {{"c", Str}, "args..."}, [](Value message, Rest args) {
    // Goes back through the generic `sig`, not straight to `signal_condition`, so a program's
    // method for `SimpleCondition` still gets its turn.
    return sig(simple_condition(SimpleCondition, message, args));
  });

  define_generic(error, {"c", "args..."});
  // The class test is what sets `error` apart from `sig`: a condition that is not an `Error` does
  // not match this method.
  define_method(error, {{"c", Error}, "args..."}, [](Value c, Rest) { return sig(c); });
  // A simple error goes the way of the methods above, unless a program gave `error` or `sig` a
  // method that could apply to it.
  define_method(error, {{"c", Str}, "args..."}, [](Value message, Rest args) {
    // For `error("Handler %= is not installed", h)`, the condition holds the format string and the
    // list of `h`; the text is not put together here.
    const Value c = simple_condition(SimpleError, message, args);
    // Both branches end in `signal_condition` when nothing was added, since `error(c)` calls
    // `sig(c)`, which calls it. The short way saves two dispatches. The long way must stay for
    // programs that have added methods.
    return all_as_built(error, sig) ? signal_condition(c) : error(c);
  });
}

void define_message_error(FunctionVariable& function, const ClassVariable& klass) {
  define_function(function, {{"msg", Str}, "args..."}, raising_with_message(klass));
}

// The arguments of a failed call as a list. Those that the system gathers, an `<opts>`, go into
// fresh pairs: filling a list through `head-setter` would fail again, without end, when the call
// that failed is a program's method on it.
Value arguments_as_list(Value args) {
  // Any other sequence, such as one that a program passes itself, is converted by `as`, which is a
  // call of the language.
  return args.has_boot_class(VOB_OPTS) ? Rest::of(args).list() : as(Lst, args);
}

// The parameters differ from error to error, but the function must always take the callee first
// and the arguments second.
void define_call_error(FunctionVariable& function, const ClassVariable& klass,
                       Parameters parameters) {
  // `klass` is held by reference and read when the error is raised, so callers must pass a
  // variable that outlives the function, not a temporary.
  define_function(function, parameters, [&klass](Value callee, Value args) {
    return raise(klass, call_error_function, callee, call_error_arguments, arguments_as_list(args));
  });
}

// Stores the two fields of a call error and the two of a type error in one condition, so handlers
// can read it either way.
Value raise_call_type_error(const ClassVariable& klass, Value callee, Value value, Value type,
                            Value args) {
  return raise(klass, call_error_function, callee, call_error_arguments, arguments_as_list(args),
               type_error_value, value, type_error_type, type);
}

void define_call_type_error(FunctionVariable& function, const ClassVariable& klass) {
  define_function(function, {"f", "val", "type", {"args", Seq}},
                  [&klass](Value callee, Value value, Value type, Value args) {
                    return raise_call_type_error(klass, callee, value, type, args);
                  });
}

void define_call_errors() {
  define_call_error(arity_error, ArityError, {{"fun", Fun}, {"args", Seq}});
  define_call_error(narity_error, NarityError, {{"fun", Fun}, {"args", Seq}});
  // The two errors that take `Opts` receive the arguments just as the system gathered them.
  // `arguments_as_list` copies these into pairs, so the condition does not hold on to the gathered
  // block.
  define_call_error(ambiguous_method_error, AmbiguousMethodError, {{"gen", Gen}, {"args", Opts}});
  define_call_error(no_applicable_methods_error, NoApplicableMethodsError,
                    {{"gen", Gen}, {"args", Opts}});
  define_call_error(no_next_methods_error, NoNextMethodsError, {"met", {"args", Seq}});

  define_call_type_error(argument_type_error, ArgumentTypeError);
  define_call_type_error(return_type_error, ReturnTypeError);
  define_function(unknown_function_error, {"f", {"args", Seq}}, [](Value callee, Value args) {
    // The callee is passed twice, as the function called and as the value of the wrong type.
    // Calling 3 with 1 and 2 gives callee 3, value 3, type `Fun` and arguments (1 2).
    return raise_call_type_error(UnknownFunctionError, callee, callee, Fun, args);
  });

  define_function(incongruent_method_error, {{"gen", Gen}, {"met", Met}}, [](Value gen, Value met) {
    // Passes the new condition to the generic `error`, so a program's method for this class can
    // apply.
    return error(new_(IncongruentMethodError, incongruent_method_error_generic, gen,
                      incongruent_method_error_method, met));
  });
}

void define_property_errors() {
  define_function(property_unbound_error, {"owner"}, [](Value owner) {
    return raise(PropertyUnboundError, property_error_owner, owner);
  });
  define_function(property_not_found_error, {"generic", "owner"}, [](Value generic, Value owner) {
    return raise(PropertyNotFoundError, property_error_generic, generic, property_error_owner,
                 owner);
  });
  define_function(property_type_error, {"generic", "value", "type"},
                  [](Value generic, Value value, Value type) {
                    // The owner is not among the parameters, so the condition has the generic,
                    // value and type but no owner for a handler to read.
                    return raise(PropertyTypeError, property_error_generic, generic,
                                 type_error_value, value, type_error_type, type);
                  });
}

}  // namespace

void define_raising_functions() {
  define_signalling();
  define_call_errors();
  define_property_errors();

  define_message_error(cpl_error, CplError);
  define_message_error(syntax_error, SyntaxError);
  define_message_error(internal_error, InternalError);
  define_message_error(assert_error, AssertError);
  define_message_error(arithmetic_error, ArithmeticError);

  define_function(type_error, {"arg", "type"}, [](Value value, Value type) {
    return raise(TypeError, type_error_value, value, type_error_type, type);
  });
  // Takes the type first, the other way round from `type_error`. `as_error(Lst, 3)` and
  // `type_error(3, Lst)` fill the same two fields with the same values.
  define_function(as_error, {"type", "value"}, [](Value type, Value value) {
    return raise(AsError, type_error_type, type, type_error_value, value);
  });
  define_function(macro_error, {"name", "args"}, [](Value name, Value whole) {
    return raise(MacroError, macro_error_name, name, macro_error_arguments, whole);
  });
  define_function(stack_overflow_error, {}, [] { return raise(StackOverflow); });
  define_function(keyboard_interrupt, {}, [] { return raise(KeyboardInterrupt); });

  // This and `file_opening_error` are given methods, not functions, so other methods can stand
  // beside them for other kinds of argument.
  define_method(range_error, {{"c", Col}, "k"}, [](Value collection, Value key) {
    return raise(RangeError, range_error_collection, collection, range_error_key, key);
  });
  define_method(file_opening_error, {{"filename", Str}}, [](Value filename) {
    return raise(FileOpeningError, file_opening_error_filename, filename);
  });
}

}  // namespace vob
