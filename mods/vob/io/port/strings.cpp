// Ports that read from a string, or collect what is written in a vector of characters.
#include "vob/any.h"
#include "vob/boot.h"
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/seqx.h"
#include "vob/cols/vec.h"
#include "vob/io/port/internal.h"
#include "vob/macros.h"
#include "vob/support/ports.h"
#include "vob/support/props.h"
#include "vob/types.h"

namespace vob::ports {
namespace {

Value character_at(Value source, int index) {
  // Bytes are read directly only while `len` and `elt` are as built. Otherwise, and for a negative
  // index or a source that is no string, the generics decide.
  const bool direct = source.is_str() && index >= 0 && all_as_built(len, elt);
  if (index >= (direct ? block_length(source) : as_int(len(source)))) return end_of_input();
  const Value c = direct ? Value(bytes_of(source)[index]) : elt(source, index);
  // A string's bytes are signed, which would make byte 255 the end of input.
  return c == end_of_input() ? Value::character(255) : c;
}

void define_input() {
  define_class(StrInPort, {StrPort, InPort});
  define_prop(port_index, port_index_setter, StrInPort, Int, 0);
  const Parameters source = {{"port", StrInPort}};

  define_method(open, {{"t", t_eq(StrInPort)}, {"s", Str}}, StrInPort,
                [](Value, Value text) { return new_(StrInPort, port_guts, text); });
  define_method(get, source, [](Value port) {
    const int index = as_int(port_index(port));
    const Value c = character_at(port_guts(port), index);
    // The index stays put at the end, so further reads answer the end of input again. For "ab" it
    // goes from 0 to 1 to 2 and remains 2.
    if (c != end_of_input()) set_prop(port_index, port_index_setter, port, index + 1);
    return c;
  });
  define_method(peek, source,
                [](Value port) { return character_at(port_guts(port), as_int(port_index(port))); });
  // A string has no input to wait for, so even a port at its end is ready.
  define_method(ready_p, source, [](Value) { return true; });
}

void define_output() {
  define_class(StrOutPort, {StrPort, OutPort});

  // The text is turned into a vector and kept as the first contents: a port opened on "ab" holds
  // "abc" after a `put` of c.
  define_method(open, {{"t", t_eq(StrOutPort)}, {"s", Str}}, StrOutPort,
                [](Value, Value text) { return new_(StrOutPort, port_guts, as(Vec, text)); });
  define_method(put, {{"port", StrOutPort}, {"c", Chr}}, [](Value port, Value c) {
    // The answer of add_bang is stored back, so the port keeps the right collection even if that
    // is not the one passed in.
    return port_guts_setter(add_bang(port_guts(port), c), port);
  });
  define_method(puts, {{"port", StrOutPort}, {"s", Str}}, [](Value port, Value text) {
    return port_guts_setter(cat_bang(port_guts(port), text), port);
  });
}

}  // namespace

void define_string_ports() {
  define_class(StrPort, {Port});
  // Declared as Seq because input ports keep a string here and output ports a vector.
  define_prop(port_guts, port_guts_setter, StrPort, Seq, "");
  define_generic(port_contents, {{"port", StrPort}}, Str);
  // Converts the whole sequence, so an input port answers its full source, however much of it has
  // been read.
  define_method(port_contents, {{"port", StrPort}},
                [](Value port) { return as(Str, port_guts(port)); });
  define_input();
  define_output();
}

}  // namespace vob::ports
