// Ports over streams of the C library. Closing a port leaves the null address as its handle.
#include <cerrno>

#include "platform/stream.h"
#include "vob/boot.h"
#include "vob/class.h"
#include "vob/io/port/internal.h"
#include "vob/support/ports.h"
#include "vob/support/text.h"
#include "vob/types.h"

namespace vob::ports {
namespace {

using platform::Direction;
using platform::Stream;
using platform::StreamHold;

Stream stream_of(Value port, Value handle) {
  return {handle.address<std::FILE>(), as_int(port_generation(port))};
}

// Answers `use(file)`, which must not signal, or signals why the port has no stream.
template <class Use>
Value with_stream(Value port, Use use) {
  const Value handle = port_handle(port);
  if (!handle.is_loc()) return type_error(handle, Loc);
  const Stream stream = stream_of(port, handle);
  if (const StreamHold hold(stream); hold.is_open()) return detail::value_of(use, stream.file);
  return error("Port %= is closed.", port);
}

Value make_port(Value port_class, Value name, Stream stream) {
  return new_(port_class, port_filename, name, port_handle, Value::loc(stream.file),
              port_generation, stream.generation);
}

Value open_file(Value port_class, Value name, Direction direction) {
  // The C library would stop at a zero byte, and so open another file.
  const bool whole = !has_zero_byte(text_of(name));
  const Stream stream = whole ? platform::open_stream(bytes_of(name), direction) : Stream();
  return stream.file ? make_port(port_class, name, stream) : file_opening_error(text_of(name));
}

Value write_failure(Value port) { return error("Failed to write %s.", port_filename(port)); }

// A failure of the console goes unreported: the report would have to be written there.
Value flush(Value port) {
  bool failed = false;
  const Value answer = with_stream(port, [&](std::FILE* file) {
    failed = !platform::flush_stream(file) && !Stream{file}.is_console();
  });
  return failed ? write_failure(port) : answer;
}

// Answers false if something that was written is lost.
bool close_stream(Stream stream) {
  StreamHold hold(stream);
  return !hold.is_open() || hold.close();
}

Value close_file(Value port) {
  const Value handle = port_handle(port);
  if (!handle.is_loc()) return type_error(handle, Loc);
  const Stream stream = stream_of(port, handle);
  if (stream.file == stdout) platform::flush_stream(stdout);
  if (stream.is_console()) return False;
  prop_value_setter(Value::loc(nullptr), port, port_handle);
  return close_stream(stream) || !port.is(OutPort) ? False : write_failure(port);
}

// A handler of an interrupt may close the port, so each attempt asks for the stream anew.
Value next_character(Value port, bool consume) {
  const Value interrupted = Value::character(platform::interrupted);
  for (;;) {
    const Value c = with_stream(port, [=](std::FILE* stream) {
      const int byte = platform::read_byte(stream);
      if (!consume && byte >= 0) std::ungetc(byte, stream);
      return Value::character(byte);
    });
    if (c != interrupted) return c;
    safe_point();
  }
}

void define_input() {
  define_class(FileInPort, {FilePort, InPort});
  const Parameters file = {{"port", FileInPort}};

  define_method(open, {{"t", t_eq(FileInPort)}, {"name", Str}}, FileInPort,
                [](Value, Value name) { return open_file(FileInPort, name, Direction::input); });
  define_method(close, file, close_file);
  define_method(get, file, [](Value port) {
    const Value c = next_character(port, true);
    if (c == '\n') port_line_setter(as_int(port_line(port)) + 1, port);
    return c;
  });
  define_method(peek, file, [](Value port) { return next_character(port, false); });
  define_method(ready_p, file,
                [](Value port) { return with_stream(port, [](std::FILE*) { return true; }); });
}

void define_output() {
  define_class(FileOutPort, {FilePort, OutPort});

  define_method(open, {{"t", t_eq(FileOutPort)}, {"name", Str}}, FileOutPort,
                [](Value, Value name) { return open_file(FileOutPort, name, Direction::output); });
  define_method(close, {{"port", FileOutPort}}, close_file);
  define_method(force_out, {{"port", FileOutPort}}, flush);
  define_method(put, {{"port", FileOutPort}, {"c", Chr}}, [](Value port, Value c) {
    return with_stream(port, [=](std::FILE* stream) { std::putc(c.chr_code(), stream); });
  });
  define_method(puts, {{"port", FileOutPort}, {"s", Str}}, [](Value port, std::string_view text) {
    return with_stream(
        port, [=](std::FILE* stream) { std::fwrite(text.data(), 1, text.size(), stream); });
  });
}

}  // namespace

void define_file_ports() {
  define_class(FilePort, {Port});
  define_prop(port_filename, FilePort, Str, "");
  define_prop(port_handle, FilePort, Any);
  define_prop(port_generation, FilePort, Int, platform::any_generation);
  define_input();
  define_output();

  in = make_port(FileInPort, "in", {stdin});
  out = make_port(FileOutPort, "out", {stdout});
}

}  // namespace vob::ports

namespace vob {

Value create_file_port(Value name) {
  // The C library would stop at a zero byte, and so make another file.
  if (has_zero_byte(text_of(name))) {
    errno = EINVAL;
    return False;
  }
  const platform::Stream stream = platform::create_stream(bytes_of(name));
  return stream.file ? ports::make_port(FileOutPort, name, stream) : False;
}

}  // namespace vob
