// String literals: the ordinary ones with escapes, and the long ones without.
#include "vob/io/read/internal.h"
#include "vob/macros.h"
#include "vob/support/text.h"

namespace vob::reader {
namespace {

// Collects the characters of a string literal whose opening quote has been passed. Ordinary
// literals translate each escape through a table indexed by character code, while long ones copy
// the text as it stands up to `"#`.
constexpr int escape_table_size = 128;

// What `c` stands for after a backslash, or #f.
Value escaped(Value c) {
  if (c == '\\' || c == '"') return c;
  const int code = as_code(c);
  // The range check keeps codes outside the table from indexing it. An unset entry is #f, so `\q`
  // is reported as invalid.
  return 0 <= code && code < escape_table_size ? elt(k_string_escape_chars, code) : False;
}

Value read_string(Value, Value port) {
  TextBuffer text;
  // The character after a backslash is fetched in the body, so this test does not see it and `\"`
  // does not end the string.
  for (Value c = get(port); c != '"'; c = get(port)) {
    const bool is_escape = c == '\\';
    if (is_escape) c = get(port);
    if (is_eof(c)) return reading_error(port, "end of file within a string");
    const Value meant = is_escape ? escaped(c) : c;
    if (!meant) return reading_error(port, "invalid escaped character in string", c);
    text.add(as_char(meant));
  }
  return text.str();
}

Value read_long_string(Value, Value port) {
  get(port);
  TextBuffer text;
  for (;;) {
    const Value c = get(port);
    if (is_eof(c)) return reading_error(port, "end of file within a long string");
    if (c == '#' && text.text().ends_with('"')) break;
    text.add(as_char(c));
  }
  // The closing quote was added before the `#` showed that it was the end. For `#"a"b"#` the
  // buffer holds `a"b"`, and this leaves `a"b`.
  text.pop();
  return text.str();
}

}  // namespace

void define_strings() {
  k_string_escape_chars = make_tup(escape_table_size, False);
  const Slots escapes = slots_of(k_string_escape_chars);
  escapes['t'] = '\t';
  escapes['f'] = '\f';
  escapes['r'] = '\r';
  escapes['n'] = '\n';

  define_function(read_string_literal, {"c", "port"}, read_string);
  define_function(read_long_string_literal, {"c", {"port", Port}}, read_long_string);
  set_standard_read_macro_bang('"', True, read_string_literal);
}

}  // namespace vob::reader
