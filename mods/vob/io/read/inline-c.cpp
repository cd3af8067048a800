// Inline C: text between braces, in which `$x` embeds the form x and `@x` its raw C value.
#include "vob/conditions.h"
#include "vob/io/read/internal.h"
#include "vob/macros.h"
#include "vob/support/lists.h"
#include "vob/support/text.h"

namespace vob::reader {
namespace {

// Texts and embedded forms by turns, with a text at both ends.
Value read_parts(Value port) {
  ListBuilder parts;
  TextBuffer text;
  for (Value c = get(port); !is_eof(c); c = get(port)) {
    if (c != '$' && c != '@') {
      text.add(as_char(c));
      continue;
    }
    parts.add(text.str());
    text.truncate(0);
    Value embedded = read(port);
    if (is_eof(embedded)) embedded = reading_error(port, "end of file within c-inline");
    parts.add(c == '$' ? embedded : form("to-c"_sym, embedded));
  }
  parts.add(text.str());
  return parts.list();
}

Value read_inline(Value opener, Value closer, Value tag, Value port) {
  get(port);
  TextBuffer text;
  for (int depth = 1;;) {
    const Value c = get(port);
    if (is_eof(c)) return reading_error(port, "end of file within c-inline");
    depth += c == opener ? 1 : c == closer ? -1 : 0;
    if (depth == 0) return form(tag, splice(parse_c_inline(text.str())));
    text.add(as_char(c));
  }
}

// The letter after the "e" names the primitive that boxes the value; "g" asks for none.
Value read_expression(Value, Value port) {
  get(port);
  const Value letter = get(port);
  const Value expression = read_c_inline_literal('{', '}', "c-expr"_sym, port);
  if (letter == 'g') return expression;
  return form(cat_sym("%", make_str(1, as_char(letter)), "b"), expression);
}

}  // namespace

void define_inline_c() {
  define_method(parse_c_inline, {{"s", Str}},
                [](Value text) { return with_open_port(StrInPort, text, read_parts); });
  define_function(read_c_inline_literal, {"start", "end", "form", {"port", Port}}, read_inline);
  define_function(read_c_statement_literal, {"c", {"port", Port}}, [](Value, Value port) {
    return read_c_inline_literal('{', '}', "c-ment"_sym, port);
  });
  define_function(read_c_expression_literal, {"ce", {"port", Port}}, read_expression);
}

}  // namespace vob::reader
