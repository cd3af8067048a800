// Conditions, handlers and restarts.
//
// Every error is a condition object given to `sig`, which offers it to the thread's handlers,
// innermost first. A handler resumes the signalling point with a value, leaves by an exit of its
// own, or declines by returning. A restart is a handler that a person picks from a list. Each kind
// of error has a raising function; their variables belong to earlier modules and are filled here.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/conditions",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/any", "vob/log", "vob/chr",
                "vob/mag", "vob/math", "vob/types", "vob/app", "vob/cols/col", "vob/cols/colx",
                "vob/cols/seq", "vob/cols/seqx", "vob/cols/opts", "vob/cols/lst", "vob/cols/tup",
                "vob/cols/vec", "vob/cols/tab", "vob/io/port"));

// The roots of the tree of conditions.
VOB_EXPORT(Class, Condition, "<condition>");
VOB_EXPORT(Class, SeriousCondition, "<serious-condition>");
VOB_EXPORT(Class, Error, "<error>");
VOB_EXPORT(Class, Restart, "<restart>");
VOB_EXPORT(Class, KeyboardInterrupt, "<keyboard-interrupt>");

// Conditions that carry a message format and its arguments.
VOB_EXPORT(Class, SimpleCondition, "<simple-condition>");
VOB_EXPORT(Accessor, condition_message, "condition-message");
VOB_PRIVATE(Function, condition_message_setter, "condition-message-setter");
VOB_EXPORT(Accessor, condition_arguments, "condition-arguments");
VOB_PRIVATE(Function, condition_arguments_setter, "condition-arguments-setter");
VOB_EXPORT(Class, SimpleError, "<simple-error>");
VOB_PRIVATE(Class, CplError, "<cpl-error>");
VOB_EXPORT(Class, InternalError, "<internal-error>");
VOB_EXPORT(Class, AssertError, "<assert-error>");
VOB_EXPORT(Class, ArithmeticError, "<arithmetic-error>");

// Failed calls and type checks.
VOB_EXPORT(Class, CallError, "<call-error>");
VOB_EXPORT(Accessor, call_error_function, "call-error-function");
VOB_EXPORT(Accessor, call_error_arguments, "call-error-arguments");
VOB_EXPORT(Class, ArityError, "<arity-error>");
VOB_EXPORT(Class, NarityError, "<narity-error>");
VOB_EXPORT(Class, AmbiguousMethodError, "<ambiguous-method-error>");
VOB_EXPORT(Class, NoApplicableMethodsError, "<no-applicable-methods-error>");
VOB_EXPORT(Class, NoNextMethodsError, "<no-next-methods-error>");
VOB_EXPORT(Class, TypeError, "<type-error>");
VOB_EXPORT(Accessor, type_error_value, "type-error-value");
VOB_EXPORT(Accessor, type_error_type, "type-error-type");
VOB_EXPORT(Class, UnknownFunctionError, "<unknown-function-error>");
VOB_EXPORT(Class, ArgumentTypeError, "<argument-type-error>");
VOB_EXPORT(Class, ReturnTypeError, "<return-type-error>");
VOB_EXPORT(Class, AsError, "<as-error>");
VOB_EXPORT(Class, StackOverflow, "<stack-overflow>");
VOB_PRIVATE(Class, IncongruentMethodError, "<incongruent-method-error>");
VOB_PRIVATE(Accessor, incongruent_method_error_generic, "incongruent-method-error-generic");
VOB_PRIVATE(Accessor, incongruent_method_error_method, "incongruent-method-error-method");

// Malformed programs.
VOB_EXPORT(Class, CompilerError, "<compiler-error>");
VOB_EXPORT(Class, SyntaxError, "<syntax-error>");
VOB_EXPORT(Class, MacroError, "<macro-error>");
VOB_EXPORT(Accessor, macro_error_name, "macro-error-name");
VOB_EXPORT(Accessor, macro_error_arguments, "macro-error-arguments");

// Things that are not there: keys, files, values and props.
VOB_EXPORT(Class, RangeError, "<range-error>");
VOB_EXPORT(Accessor, range_error_collection, "range-error-collection");
VOB_EXPORT(Accessor, range_error_key, "range-error-key");
VOB_EXPORT(Class, IoError, "<io-error>");
VOB_EXPORT(Class, FileOpeningError, "<file-opening-error>");
VOB_EXPORT(Accessor, file_opening_error_filename, "file-opening-error-filename");
VOB_EXPORT(Class, UnboundError, "<unbound-error>");
VOB_EXPORT(Class, UnboundVariableError, "<unbound-variable-error>");
VOB_EXPORT(Accessor, unbound_variable_error_variable, "unbound-variable-error-variable");
VOB_EXPORT(Class, PropertyError, "<property-error>");
VOB_EXPORT(Accessor, property_error_owner, "property-error-owner");
VOB_EXPORT(Accessor, property_error_generic, "property-error-generic");
VOB_EXPORT(Class, PropertyUnboundError, "<property-unbound-error>");
VOB_EXPORT(Class, PropertyNotFoundError, "<property-not-found-error>");
VOB_EXPORT(Class, PropertyTypeError, "<property-type-error>");

// Handlers.
VOB_EXPORT(Class, HandlerInfo, "<handler-info>");
VOB_EXPORT(Value, k_default_handler_info, "$default-handler-info");
VOB_EXPORT(Class, Handler, "<handler>");
VOB_PRIVATE(Accessor, handler_condition_type, "handler-condition-type");
VOB_PRIVATE(Accessor, handler_info, "handler-info");
VOB_PRIVATE(Accessor, handler_test, "handler-test");
VOB_EXPORT(Accessor, handler_function, "handler-function");
VOB_EXPORT(Dynamic, the_current_handlers, "*current-handlers*");
VOB_EXPORT(Function, fab_handler, "fab-handler");
VOB_EXPORT(Function, handler_matches_p, "handler-matches?");
VOB_PRIVATE(Function, handler_active_p, "handler-active?");

// Signalling.
VOB_EXPORT(Function, sig, "sig");
VOB_PRIVATE(Function, signal_handler_list, "signal-handler-list");
VOB_EXPORT(Function, default_handler, "default-handler");
VOB_EXPORT(Function, describe_condition, "describe-condition");

// Listing handlers and invoking one by hand.
VOB_EXPORT(Function, default_handler_description, "default-handler-description");
VOB_EXPORT(Function, describe_handler, "describe-handler");
VOB_PRIVATE(Function, do_handlers_of_type, "do-handlers-of-type");
VOB_EXPORT(Function, list_handlers, "list-handlers");
VOB_EXPORT(Function, build_condition_interactively, "build-condition-interactively");
VOB_EXPORT(Function, build_condition_for_handler_interactively,
           "build-condition-for-handler-interactively");
VOB_EXPORT(Function, invoke_handler_interactively, "invoke-handler-interactively");
VOB_EXPORT(Function, choose_handler, "choose-handler");

// Filled by the printer and the reader, which are entered later.
VOB_EXPORT(Function, msg, "msg");
VOB_EXPORT(Function, msg_to_str, "msg-to-str");
VOB_EXPORT(Function, read, "read");

// Owned by earlier modules and filled here.
VOB_REEXPORT("%with-monitor", "error", "keyboard-interrupt", "stack-overflow-error", "macro-error");
VOB_REEXPORT("argument-type-error", "arity-error", "narity-error", "return-type-error",
             "no-next-methods-error");
VOB_REEXPORT("arithmetic-error", "assert-error", "internal-error", "range-error");
VOB_REEXPORT("<replace-generic-restart>", "<simple-handler-info>", "handler-info-message",
             "handler-info-arguments");

}  // namespace vob
