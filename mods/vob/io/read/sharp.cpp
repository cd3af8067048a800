// What follows a sharp sign. Each function here finds the selecting character still unread.
#include "vob/any.h"
#include "vob/cols/lst.h"
#include "vob/cols/str.h"
#include "vob/cols/vec.h"
#include "vob/io/read/internal.h"
#include "vob/macros.h"
#include "vob/support/lists.h"

namespace vob::reader {

// Chooses a reader by the character after a sharp sign, looked up in the association list
// the_sharp_macros. The selecting character is only peeked at, so a chosen function either
// consumes it first or, as for radix numbers, keeps it as part of the text. A block comment yields
// no datum: read_after_sharp then answers null, and the main loop of `sub-read` carries on.
Value sharp_reader;

namespace {

Value block_comment_reader;

// The first character fetched is the `/` that selected the comment, so `#/#` is already complete.
// Comments do not nest: the first `/#` ends one, and so does the end of the file, without an
// error.
void skip_block_comment(Value port) {
  for (Value previous = False;;) {
    const Value c = get(port);
    if (is_eof(c) || (previous == '/' && c == '#')) return;
    previous = c;
  }
}

Value read_character(Value, Value port) {
  get(port);
  const Value c = peek(port);
  if (is_eof(c)) return reading_error(port, "end of file after #\\");
  if (!alpha_p(c)) return get(port);
  const Value name = sub_read_carefully(port);
  // A single letter answers the peeked character and not the token, whose case may have been
  // folded: `#\A` reads the token `a` but still gives `A`. Longer names such as `space` go to the
  // table.
  if (as_text(as(Str, name)).size() == 1) return c;
  const Value entry = assq(name, k_char_long_names);
  return entry ? second(entry) : reading_error(port, "unknown #\\ name", name);
}

Value read_tuple(Value c, Value port) {
  get(port);
  return as(Tup, sub_read_list(c, port));
}

Value read_vector(Value c, Value port) {
  get(port);
  return as(Vec, sub_read_seq(c, k_close_bracket, port));
}

Value read_radix_number(Value, Value port) {
  // The radix letter is still unread, so the token comes out whole, as in `#x1f`, and the number
  // parser sees the prefix.
  const Value token = sub_read_token('#', port);
  const Value number = str_to_num(token);
  return number ? number : reading_error(port, "unsupported number syntax", token);
}

// Keeps the address of the constant and reads it at each call, so the argument must be a variable
// that outlives the reader.
Value reading_as(const Value& constant) {
  return reader_function([constant = &constant](Value, Value port) {
    get(port);
    return *constant;
  });
}

}  // namespace

Value read_after_sharp(Value port) {
  const Value next = peek(port);
  if (is_eof(next)) return reading_error(port, "end of file after #");
  // Lowering the selector lets `#T` and `#X1F` find the entries for `t` and `x`.
  const Value selector = to_lower(next);
  const Value entry = assq(selector, the_sharp_macros);
  if (!entry) return reading_error(port, "unknown # syntax", selector);
  const Value function = second(entry);
  if (function != block_comment_reader) return function(selector, port);
  gobble_nested_comment(port);
  return Value();
}

void define_sharp_syntax() {
  k_char_long_names = form(form("tab"_sym, '\t'), form("page"_sym, '\f'), form("return"_sym, '\r'),
                           form("newline"_sym, '\n'), form("space"_sym, ' '));

  the_sharp_macros = Nil;
  define_method(define_sharp_macro, {"c", "proc"}, [](Value c, Value function) {
    // New entries go in front and assq finds the first match, so a later definition for a
    // character hides the earlier one.
    return the_sharp_macros = pair(form(c, function), the_sharp_macros);
  });
  sharp_reader = reader_function([](Value, Value port) {
    const Value datum = read_after_sharp(port);
    // A caller other than read_datum has no loop to continue, so after a comment the next datum is
    // read here.
    return datum.is_null() ? sub_read(port) : datum;
  });
  set_standard_read_macro_bang('#', False, sharp_reader);

  define_function(gobble_nested_comment, {{"port", Port}}, skip_block_comment);
  block_comment_reader = reader_function([](Value, Value port) {
    gobble_nested_comment(port);
    return sub_read(port);
  });

  define_sharp_macro('f', reading_as(False));
  define_sharp_macro('t', reading_as(True));
  define_sharp_macro('|', reading_as(k_vert_proxy));
  define_sharp_macro('/', block_comment_reader);
  define_sharp_macro('"', read_long_string_literal);
  define_sharp_macro('{', read_c_statement_literal);
  define_sharp_macro('e', read_c_expression_literal);
  define_sharp_macro('\\', reader_function(read_character));
  define_sharp_macro('(', reader_function(read_tuple));
  define_sharp_macro('[', reader_function(read_vector));
  const Value radix_number = reader_function(read_radix_number);
  for (const char radix : {'b', 'o', 'd', 'x'}) define_sharp_macro(radix, radix_number);
}

}  // namespace vob::reader
