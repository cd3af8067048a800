// The two tables of the syntax, indexed by ASCII code.
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/vec.h"
#include "vob/io/read/internal.h"
#include "vob/macros.h"

namespace vob::reader {
namespace {

// Keeps, for each character code, the function that reads a datum starting there and whether the
// character ends a token. Both vectors are written together through set_standard_syntax_bang, and
// must be made by define_tables before that is called.
constexpr int table_size = 128;

Value make_table(Value initial) { return fill_bang(fab(Vec, table_size), initial); }

Value entry_of(Value table, Value c) {
  const bool common = c.is_chr() && ((' ' <= c.chr_code() && c.chr_code() <= '~') || c == '\n');
  // The shortcut is taken just while char_to_ascii is as built, so a changed method still takes
  // effect. `(` then indexes entry 40 directly; a tab or the end of file goes through the
  // function.
  const bool direct = common && all_as_built(char_to_ascii);
  return elt(table, direct ? Value(c.chr_code()) : char_to_ascii(c));
}

}  // namespace

Value reader_function_of(Value c) { return entry_of(the_read_dispatch_vector, c); }

bool ends_token(Value c) { return bool(entry_of(the_read_terminating_p_vector, c)); }

void define_tables() {
  the_read_dispatch_vector = make_table(reader_function(
      [](Value c, Value port) { return reading_error(port, "illegal character read", c); }));
  // A character without an entry ends the token before it, and is reported as illegal when its own
  // turn comes.
  the_read_terminating_p_vector = make_table(True);

  define_method(set_standard_syntax_bang, {{"char", Chr}, "terminating?", "reader"},
                [](Value c, Value terminating, Value function) {
                  const Value code = char_to_ascii(c);
                  elt_setter(function, the_read_dispatch_vector, code);
                  return elt_setter(terminating, the_read_terminating_p_vector, code);
                });
  define_method(set_standard_read_macro_bang, {{"char", Chr}, "terminating?", {"proc", Fun}},
                [](Value c, Value terminating, Value function) {
                  return set_standard_syntax_bang(c, terminating, function);
                });
  define_method(get_standard_read_macro, {{"char", Chr}}, reader_function_of);
}

}  // namespace vob::reader
