// Format strings. One scanner and one table of directives serve both `msg`, which writes as it
// goes, and `pe-msg`, which answers the code that would.
#include "vob/cols/str.h"
#include "vob/conditions.h"
#include "vob/io/write/internal.h"
#include "vob/macros.h"
#include "vob/math.h"
#include "vob/support/macros.h"

namespace vob::printer {
namespace {

// Both markers lie below every real radix, so `radix > print_base` is enough to pick out the
// directives that have a fixed one.
constexpr int not_a_number = -1;
constexpr int print_base = 0;

// The class and the writer are references to variables, so the table reads what they hold when a
// directive is used, not when the table is built.
struct Directive {
  char letter;
  const ClassVariable& argument_class;
  const FunctionVariable& writer;
  int radix = not_a_number;  // of the digits that are written in the argument's place
};

// The numeric directives have `puts` as their writer because their argument has become text by
// then. `D` takes any number, while the fixed radixes take only integers.
const Directive directives[] = {
    {'D', Num, puts, print_base},
    {'B', Int, puts, 2},
    {'O', Int, puts, 8},
    {'X', Int, puts, 16},
    {'C', Chr, put},
    {'S', Any, emit},
    {'=', Any, write},
    {'T', Any, write_type},
};

// Letters match in either case: `%d` and `%D` both find `D`. A null answer makes `scan` raise the
// error for an invalid directive.
const Directive* find_directive(char letter) {
  const Value upper = to_upper(letter);
  for (const Directive& directive : directives)
    if (upper == directive.letter) return &directive;
  return nullptr;
}

// Calls `on_text(text)` and `on_directive(directive, letter)` for the pieces of the format in turn.
// Answers false if the format ends inside a directive.
template <class OnText, class OnDirective>
bool scan(Value format, OnText on_text, OnDirective on_directive) {
  // For `a%d` the calls are text `a`, directive `D`, then empty text, so `on_text` must accept an
  // empty piece. Text before an unfinished directive has already been handed over when the answer
  // is false.
  for (std::string_view rest = text_of(format);;) {
    const size_t sign = rest.find('%');
    on_text(rest.substr(0, sign));
    if (sign == rest.npos) return true;
    if (sign + 1 == rest.size()) return false;
    const char letter = rest[sign + 1];
    rest.remove_prefix(sign + 2);
    if (letter == '%')
      on_text("%");
    else if (const Directive* directive = find_directive(letter))
      on_directive(*directive, letter);
    else
      error("Invalid msg directive '%s' in \"%s\"", letter, format);
  }
}

Value incomplete_directive(Value format) {
  return assert_error("Incomplete msg directive in \"%s\"", format);
}

// A handler that resumes the first error meets the one of `elt`.
Value missing_argument(Value format, Value arguments, int index) {
  assert_error("Too few arguments for msg string %=: %=", format, arguments);
  return elt(arguments, index);
}

// Pieces are written as they are scanned, so an error in a later directive leaves the earlier text
// on the port. `taken` pairs directives with arguments from left to right; `%%` takes none.
Value write_message(Value port, Value format, Rest arguments) {
  int taken = 0;
  const auto write_argument = [&](const Directive& directive, char letter) {
    const int index = taken++;
    Value x = index < arguments.size() ? arguments[index]
                                       : missing_argument(format, arguments.opts(), index);
    // If a handler resumes this error, the argument is still written. Should it then fail to
    // convert to digits, `write_converted` falls back on its plain form.
    if (!x.is(directive.argument_class)) {
      assert_error("Msg argument for directive '%%%c' not of class %t: %=", letter,
                   directive.argument_class, x);
    }
    if (directive.radix == not_a_number) return void(directive.writer(port, x));
    write_converted(port, x, [&] {
      return directive.radix == print_base ? num_to_str(x) : num_to_str_base(x, directive.radix);
    });
  };
  const auto write_text = [=](std::string_view text) { put_each(port, text); };
  return scan(format, write_text, write_argument) ? False : incomplete_directive(format);
}

// Builds a `let` that evaluates the port form once, under a fresh name, and then makes one call
// for each piece. With argument `n`, `a%%b%d` becomes a `puts` of `a%b` and a `puts` of
// `(num-to-str n)`.
Value expand_message(Value port_form, Value format, Value argument_forms) {
  const Value port = gensym();
  const int count = count_items(argument_forms);
  int taken = 0;
  ListBuilder body;
  TextBuffer pending;

  // Text is gathered until a directive or the end, so neighbouring pieces share one `puts`. It has
  // to be added before the call for a directive, or the output would change order.
  const auto add_pending_text = [&] {
    if (!pending.empty()) body.add(form(own(puts), port, pending.str()));
    pending.truncate(0);
  };
  const auto add_call = [&](const Directive& directive, char) {
    add_pending_text();
    const int index = taken++;
    // The count is checked during expansion, so a missing argument is reported before the expanded
    // code runs.
    Value x = index < count ? elt(argument_forms, index)
                            : missing_argument(format, argument_forms, index);
    if (directive.radix == print_base) x = form(own(num_to_str), x);
    if (directive.radix > print_base) x = form(own(num_to_str_base), x, directive.radix);
    body.add(form(own(directive.writer), port, x));
  };
  const auto add_text = [&](std::string_view text) { pending.add(text); };

  const bool complete = scan(format, add_text, add_call);
  // Text after the last directive is still pending here and would be lost without this call.
  add_pending_text();
  if (!complete) incomplete_directive(format);
  return form("let"_sym, form(form(port, port_form)), splice(body.list()));
}

}  // namespace

void define_messages() {
  define_method(msg, {{"port", OutPort}, {"message", Str}, "arguments..."}, write_message);
  define_method(post, {{"message", Str}, "arguments..."},
                [](Value format, Rest arguments) { return msg(out, format, arguments); });
  define_function(msg_to_str, {{"message", Str}, "arguments..."}, Str,
                  [](Value format, Rest arguments) {
                    return text_written_by([&](Value port) { msg(port, format, arguments); });
                  });

  define_function(pe_msg, {"port-expr", {"message", Str}, {"args", Lst}}, expand_message);
  // Only a literal string can be scanned during expansion. Any other format form becomes an
  // ordinary call of `msg`, which scans the string at run time.
  define_macro("msg*", [](Pattern operands) {
    const auto [port, format, arguments] = operands.take_with_rest<2>();
    return format.is_str() ? pe_msg(port, format, arguments)
                           : form(own(msg), port, format, splice(arguments));
  });
}

}  // namespace vob::printer
