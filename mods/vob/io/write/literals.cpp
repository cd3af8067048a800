// The printed forms of values that have no parts.
#include <cstdio>

#include "vob/any.h"
#include "vob/cols/lst.h"
#include "vob/conditions.h"
#include "vob/io/read.h"
#include "vob/io/write/internal.h"
#include "vob/macros.h"
#include "vob/math.h"
#include "vob/types.h"

namespace vob::printer {
namespace {

// Adds a printed form that needs only `body(port, x)`.
template <class Body>
void define_leaf(Value type, Body body, SourceLine where = {}) {
  // The depth and the recursion function are dropped here, since a value without parts has nothing
  // to descend into.
  define_form(
      type, [=](Value port, Value x, Value, Value) { return body(port, x); }, where);
}

// Copies the text in runs. At a quote or backslash the run before it goes out, then a backslash,
// and the next run starts at the special character itself. So `a"b` is sent as `a`, a backslash
// and then `"b`.
void write_quoted(Value port, std::string_view text) {
  put(port, '"');
  size_t unwritten = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' && text[i] != '"') continue;
    put_each(port, text.substr(unwritten, i - unwritten));
    put(port, '\\');
    unwritten = i;
  }
  put_each(port, text.substr(unwritten));
  put(port, '"');
}

// After `#\` comes the long name if the character has one, or else the bare character.
// `character_name` answers False to ask for the latter.
Value write_character(Value port, Value c) {
  puts(port, "#\\");
  const Value name = character_name(c);
  return name ? write(port, name) : put(port, c);
}

Value write_address(Value port, Value loc) {
  // The size of the literal counts its terminating null, and each byte takes two hexadecimal
  // digits. With an 8-byte `P` that is 4 + 16 = 20, so the longest address fits.
  char text[sizeof "&0x" + 2 * sizeof(P)];
  std::snprintf(text, sizeof text, "&0x%lx", reinterpret_cast<P>(loc.address()));
  return puts(port, std::string_view(text));
}

void define_writers() {
  define_method(as_binding_name, {"name"}, [](Value name) { return as(Str, name); });
  define_method(write_string_literal, {"port", "x"}, write_quoted);
  define_method(write_char_literal, {"port", "x"}, write_character);
  define_method(character_name, {{"char", Chr}}, [](Value c) {
    // The name is the head of the entry that is found for the character.
    const Value entry = assqn(c, k_char_long_names, 1);
    return entry ? head(entry) : False;
  });
  define_method(write_number, {"port", {"x", Num}},
                [](Value port, Value x) { return puts(port, num_to_str(x)); });
  define_method(write_boolean, {"port", "mumble"}, [](Value port, Value letter) {
    put(port, '#');
    return write(port, letter);
  });
}

}  // namespace

void define_literal_forms() {
  define_writers();

  // The forms call the generics and not the functions above, so a method added to
  // `write_string_literal` and its like also changes what the printer shows.
  define_leaf(Str, [](Value port, Value x) { return write_string_literal(port, x); });
  define_leaf(Chr, [](Value port, Value x) { return write_char_literal(port, x); });
  define_leaf(t_eq(end_of_input()), [](Value port, Value) { return puts(port, "#{End-of-file}"); });
  define_leaf(Sym, [](Value port, Value x) { return puts(port, as(Str, x)); });
  // `write_boolean` adds the `#` and a symbol is written without quotes, which gives `#t` or `#f`.
  define_leaf(Log, [](Value port, Value x) { return write_boolean(port, x ? "t"_sym : "f"_sym); });
  define_leaf(Num, [](Value port, Value x) { return write_number(port, x); });
  define_leaf(Loc, write_address);

  define_leaf(FileInPort, [](Value port, Value x) {
    return msg(port, "#{File-in-port %s %d}", port_filename(x), port_line(x));
  });
  define_leaf(FileOutPort, [](Value port, Value x) {
    return msg(port, "#{File-out-port %s}", port_filename(x));
  });
  define_leaf(InPort, [](Value port, Value) { return puts(port, "#{In-port}"); });
  define_leaf(OutPort, [](Value port, Value) { return puts(port, "#{Out-port}"); });
  define_leaf(SrcLoc, [](Value port, Value x) {
    return msg(port, "<SRC-LOC %= %s>", src_loc_line(x), src_loc_file(x));
  });
}

}  // namespace vob::printer
