// The generics that every port answers, and the macros over them.
#include "vob/io/port/internal.h"
#include "vob/support/macros.h"
#include "vob/support/ports.h"
#include "vob/support/text.h"
#include "vob/types.h"

namespace vob {
namespace {

// The newline is consumed but not kept. A blank line and the end of input both answer an empty
// string, so callers must peek to tell them apart.
Value read_line(Value port) {
  TextBuffer line;
  for (Value c = get(port); !is_eof(c) && c != '\n'; c = get(port)) line.add(as_char(c));
  return line.str();
}

void define_port_macros() {
  define_macro("with-port", [](Pattern operands) {
    const auto [binding, body] = operands.take_with_rest<1>();
    const auto [name, opening] = operands.inside(binding).take<2>();
    // The name starts as False and the port is opened inside the protected part. If opening fails,
    // the cleanup finds False and closes nothing.
    return form("let"_sym, form(form(name, False)),
                form("fin"_sym, form("seq"_sym, form("set"_sym, name, opening), splice(body)),
                     form("and"_sym, name, form(own(close), name))));
  });

  define_macro("port-to-str", [](Pattern operands) {
    const auto [name, body] = operands.take_with_rest<1>();
    // The value of the body is dropped; the answer is the text collected in the port.
    return form("let"_sym, form(form(name, form(own(open), own(StrOutPort), ""))), splice(body),
                form(own(port_contents), name));
  });
}

}  // namespace

VOB_MAIN("vob/io/port") {
  define_class(Port, {Any});
  define_generic(open, {{"t", t_lt(Port)}, {"name", Str}}, Port);
  define_generic(close, {{"x", Port}});
  // The default does nothing, so kinds of port that hold no resource, such as string ports, need
  // no method of their own.
  define_method(close, {{"x", Port}}, [](Value) {});

  define_class(InPort, {Port});
  define_prop(port_line, port_line_setter, InPort, Int, 1);
  define_generic(get, {{"port", InPort}}, Chr);
  define_generic(gets, {{"port", InPort}});
  define_generic(peek, {{"port", InPort}}, Chr);
  define_generic(ready_p, {{"port", InPort}}, Log);
  // Built on `get` alone, so a new kind of input port can read lines once it has that method.
  define_method(gets, {{"port", InPort}}, Str, read_line);

  define_class(OutPort, {Port});
  define_generic(newline, {{"port", OutPort}});
  define_generic(force_out, {{"port", OutPort}});
  define_generic(put, {{"port", OutPort}, {"c", Chr}});
  define_generic(puts, {{"port", OutPort}, {"s", Str}});
  define_method(newline, {{"port", OutPort}}, [](Value port) { return put(port, '\n'); });

  define_port_macros();
  // Must follow the classes and generics above, which the file and string ports extend.
  ports::define_file_ports();
  ports::define_string_ports();
}

}  // namespace vob
