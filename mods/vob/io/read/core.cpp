// Reading one datum, the quote family, comments and errors.
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/str.h"
#include "vob/conditions.h"
#include "vob/io/read/internal.h"
#include "vob/log.h"
#include "vob/macros.h"
#include "vob/support/lists.h"

namespace vob::reader {

// Reads one datum by fetching a character and passing control to the function that the syntax
// table holds for it, which may call back for nested data. Closing delimiters come back as
// ReaderToken values, so callers that need a real datum go through read_form or
// read_required_datum, which filter them out. The definitions at the end connect these functions
// to the tables.
Value blank_reader, line_comment_reader;

namespace {

// A blank matches no branch and goes round again: two spaces before `42` take two turns, then the
// function for `4` is called.
Value read_datum(Value port) {
  for (;;) {
    const Value c = get(port);
    if (is_eof(c)) return c;
    const Value function = reader_function_of(c);
    if (function == line_comment_reader) {
      gobble_line(port);
    } else if (function == sharp_reader) {
      // Null means that a block comment was skipped. The datum `#f` is not null, so it is
      // returned.
      if (const Value datum = read_after_sharp(port); !datum.is_null()) return datum;
    } else if (function != blank_reader) {
      return function(c, port);
    }
  }
}

Value read_form(Value port) {
  for (;;) {
    const Value datum = sub_read(port);
    if (!reader_token_p(datum)) return without_proxy(datum);
    if (datum == k_close_paren) return warn("discarding extraneous right parenthesis");
  }
}

// Serves places where a datum must follow, so a closing delimiter is an error here: `')` reports
// "unexpected right parenthesis".
Value read_required_datum(Value port) {
  const Value datum = sub_read(port);
  if (is_eof(datum)) return reading_error(port, "unexpected end of file");
  if (reader_token_p(datum)) return reading_error(port, token_message(datum));
  return without_proxy(datum);
}

Value skip_line(Value port) {
  for (;;) {
    const Value c = get(port);
    if (is_eof(c)) return c;
    if (c == '\n') return False;
  }
}

Value skip_whitespace(Value port) {
  for (;;) {
    // Peeking leaves the first other character unread, so that read_up_to can compare it with its
    // end.
    const Value c = peek(port);
    if (!mem_p(ascii_whitespaces, char_to_ascii(c)) || is_eof(c)) return c;
    get(port);
  }
}

// The end is looked for between data, so it must be a character that ends a token. With `]`, the
// text `a b]` gives (a b), but an end of `z` would be swallowed into the token `bz`.
Value read_up_to(Value end, Value port) {
  ListBuilder forms;
  for (Value c = flush_whitespace(port); !eq(c, end); c = flush_whitespace(port)) {
    if (is_eof(c)) return sub_read_list_eof_error(port);
    forms.add(read(port));
  }
  get(port);
  return forms.list();
}

Value read_unquotation(Value, Value port) {
  const Value next = peek(port);
  if (is_eof(next)) return reading_error(port, "end of file after ,");
  if (next != '@') return form("unquote"_sym, sub_read_carefully(port));
  get(port);
  return form("unquote-splicing"_sym, sub_read_carefully(port));
}

void define_reading() {
  define_class(ReaderToken, {Any});
  define_prop(token_message, ReaderToken, Str);
  define_method(make_reader_token, {"message"},
                [](Value message) { return new_(ReaderToken, token_message, message); });
  define_method(reader_token_p, {"form"}, Log, [](Value x) { return x.is(ReaderToken); });

  define_method(read, {{"port", InPort}}, read_form);
  define_method(read_from_string, {{"x", Str}}, [](Value text) {
    return with_open_port(StrInPort, text, [](Value port) { return read(port); });
  });
  define_method(sub_read, {{"port", Port}}, read_datum);
  define_method(sub_read_carefully, {{"port", Port}}, read_required_datum);
  define_function(read_delimited_list, {{"endchar", Chr}, {"port", Port}}, read_up_to);

  define_method(reading_error, {{"port", Port}, {"message", Str}, "irritants..."},
                [](Value port, std::string_view message, Rest irritants) {
                  // Callers return this answer in place of the datum, so a handler that returns
                  // can supply one. The port follows the irritants in a single list, which fills
                  // the one `%=`.
                  return error(joined(message, ": %="), form(splice(irritants.list()), port));
                });
  define_method(warn, {{"string", Str}, "irritants..."}, [](Value, Rest) {});
}

void define_skipping() {
  define_method(gobble_line, {{"port", Port}}, skip_line);
  define_function(flush_whitespace, {{"port", Port}}, skip_whitespace);

  blank_reader = reader_function([](Value, Value port) { return sub_read(port); });
  for (const char blank : std::string_view(" \n\t\f\r"))
    set_standard_syntax_bang(blank, True, blank_reader);

  line_comment_reader = reader_function([](Value, Value port) {
    gobble_line(port);
    return sub_read(port);
  });
  set_standard_read_macro_bang(';', True, line_comment_reader);
}

void define_quotes() {
  const auto wrapping_in = [](Value tag) {
    return reader_function([=](Value, Value port) { return form(tag, sub_read_carefully(port)); });
  };
  set_standard_read_macro_bang('\'', True, wrapping_in("quote"_sym));
  set_standard_read_macro_bang('`', True, wrapping_in("quasiquote"_sym));
  set_standard_read_macro_bang(',', True, reader_function(read_unquotation));
}

}  // namespace
}  // namespace vob::reader

namespace vob {

VOB_MAIN("vob/io/read") {
  // The order matters: later steps write to the tables that define_tables makes, define_lists
  // calls make_reader_token from define_reading, and define_sharp_syntax registers readers that
  // the string and inline C steps define.
  reader::define_reading();
  reader::define_tables();
  reader::define_skipping();
  reader::define_quotes();
  reader::define_tokens();
  reader::define_lists();
  reader::define_strings();
  reader::define_inline_c();
  reader::define_sharp_syntax();
}

}  // namespace vob
