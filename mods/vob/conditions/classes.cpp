// The tree of condition classes.
#include "vob/conditions/internal.h"
#include "vob/fun.h"

namespace vob {

// Parents stand above the classes that name them, and a class above its props. A new class has to
// go below all of its parents.
void define_condition_classes() {
  define_class(Condition, {Any});
  define_class(SimpleCondition, {Condition});
  // With these defaults a simple condition can be made without a message or arguments and still be
  // described.
  define_prop(condition_message, condition_message_setter, SimpleCondition, Str, "");
  define_prop(condition_arguments, condition_arguments_setter, SimpleCondition, Lst, Nil);
  define_class(SeriousCondition, {Condition});
  define_class(Error, {SeriousCondition});
  // Two parents with separate roles: `Error` makes the default handler treat it as serious, and
  // `SimpleCondition` supplies the message and arguments that describe it.
  define_class(SimpleError, {Error, SimpleCondition});
  // Not a serious condition, so a restart that no handler takes makes the default handler answer
  // False instead of entering the debugger.
  define_class(Restart, {Condition});

  define_class(IncongruentMethodError, {Error});
  define_prop(incongruent_method_error_generic, IncongruentMethodError, Gen);
  define_prop(incongruent_method_error_method, IncongruentMethodError, Met);
  define_class(ReplaceGenericRestart, {Restart});

  define_class(CallError, {Error});
  define_prop(call_error_function, CallError, Any);
  define_prop(call_error_arguments, CallError, Lst);
  define_class(ArityError, {CallError});
  define_class(NarityError, {ArityError});
  define_class(TypeError, {Error});
  define_prop(type_error_value, TypeError, Any);
  define_prop(type_error_type, TypeError, Type);
  // This class and the next two carry four props, the value and type from one parent and the
  // function and arguments from the other. Their descriptions draw on both sets.
  define_class(UnknownFunctionError, {TypeError, CallError});
  define_class(ArgumentTypeError, {TypeError, CallError});
  define_class(ReturnTypeError, {TypeError, CallError});
  define_class(AmbiguousMethodError, {CallError});
  define_class(NoApplicableMethodsError, {CallError});
  define_class(NoNextMethodsError, {CallError});
  define_class(CplError, {SimpleError});

  define_class(CompilerError, {Error});
  define_class(SyntaxError, {CompilerError, SimpleError});
  define_class(MacroError, {SyntaxError});
  define_prop(macro_error_name, MacroError, Sym);
  define_prop(macro_error_arguments, MacroError, Lst);

  // The search for handlers tests for this class, and passes over handlers that are already
  // running.
  define_class(StackOverflow, {Error});
  define_class(InternalError, {SimpleError});
  define_class(AssertError, {SimpleError});

  define_class(RangeError, {Error});
  define_prop(range_error_collection, RangeError, Col);
  define_prop(range_error_key, RangeError, Any);
  define_class(IoError, {Error});
  define_class(FileOpeningError, {IoError});
  define_prop(file_opening_error_filename, FileOpeningError, Str);
  define_class(UnboundError, {Error});
  define_class(UnboundVariableError, {UnboundError});
  define_prop(unbound_variable_error_variable, UnboundVariableError, Any);

  define_class(PropertyError, {Error});
  define_prop(property_error_owner, PropertyError, Any, False);
  define_prop(property_error_generic, PropertyError, Any, False);
  // A handler for `UnboundError` thus receives unbound props as well as unbound variables.
  define_class(PropertyUnboundError, {PropertyError, UnboundError});
  define_class(PropertyNotFoundError, {PropertyError});
  define_class(PropertyTypeError, {PropertyError, TypeError});

  define_class(AsError, {TypeError});
  define_class(ArithmeticError, {SimpleError});
  // Directly under `Condition`, so handlers for errors do not match it, and unhandled it does not
  // enter the debugger.
  define_class(KeyboardInterrupt, {Condition});
}

}  // namespace vob
