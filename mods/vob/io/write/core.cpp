// The ways into the printer, and its limits.
#include <cstdio>

#include "vob/any.h"
#include "vob/io/write/internal.h"
#include "vob/mag.h"

namespace vob {
namespace {
thread_local unsigned plain_parts, values_cut_whole;
}  // namespace
}  // namespace vob

namespace vob::printer {

bool has_reached(int count, const DynamicVariable& limit) {
  const Value bound = limit.get();
  return bound.is_fixnum() ? count >= bound.int_value() : bool(gt_eq(count, bound));
}

namespace {

// Prints `x` and each of its parts with the generic, down to the depth limit. An error in a part is
// not the end of the whole: that part is written in the plain form, and the rest goes on.
Value print(const FunctionVariable* generic, Value port, Value x) {
  Value* const part_exit = heap_copy(Value());  // of the innermost part being printed
  const Value failed = cons(False, False);      // what the exit answers
  const Value recur = closure("recur", {"x", "d"}, [=](Next self, Value part, int depth) {
    const Value outer = *part_exit;
    const Value written = ensure(
        [&] {
          return escape([&](Exit fail) {
            *part_exit = fail.function();
            if (!has_reached(depth, the_max_print_depth))
              return (*generic)(port, part, depth + 1, self.running_function());
            values_cut_whole += depth < 0;
            return puts(port, "*");
          });
        },
        [&] { *part_exit = outer; });
    if (written != failed) return written;
    write_plain(port, part);
    return False;
  });
  const auto give_up_part = [&](Value, Value) {
    if (!part_exit->is_null()) (*part_exit)(failed);
    return False;
  };
  return with_handler(Error, give_up_part, [&] { return recur(x, -1); });
}

void define_entries() {
  const Parameters value_on_port = {{"port", OutPort}, "x"};

  define_method(write, value_on_port,
                [](Value port, Value x) { return print(&recurring_write, port, x); });
  define_method(emit, value_on_port, [](Value port, Value x) { return print(&do_emit, port, x); });
  define_method(writeln, value_on_port, [](Value port, Value x) {
    write(port, x);
    return newline(port);
  });
  define_method(write_to_string, {"x"}, Str,
                [](Value x) { return text_written_by([=](Value port) { write(port, x); }); });
  define_function(say, {{"port", OutPort}, "args..."}, [](Value port, Rest arguments) {
    for (Value x : arguments) puts(port, to_str(x));
  });

  define_recurring(do_emit, Str, [](Value port, Value x, Value, Value) { return puts(port, x); });
  define_recurring(do_emit, Chr, [](Value port, Value x, Value, Value) { return put(port, x); });
  define_recurring(do_emit, Any, [](Value port, Value x, Value depth, Value recur) {
    return recurring_write(port, x, depth, recur);
  });
}

}  // namespace

}  // namespace vob::printer

namespace vob {

// It is written with no method that a program may have changed, so it cannot fail in the same way
// again.
void write_plain(Value port, Value x) {
  char identity[sizeof "0x" + 2 * sizeof(P)];
  if (x.is_fixnum() || x.is_chr())
    std::snprintf(identity, sizeof identity, "%d", x.is_chr() ? x.chr_code() : x.int_value());
  else
    std::snprintf(identity, sizeof identity, "0x%lx", x.is_loc() ? YPlu(x.word()) : x.word());
  ++plain_parts;
  const Value name = class_name(x.klass());
  puts(port, joined("#{", name.is(Sym) ? as_text(sym_name(name)) : "?", " ", identity, "}"));
}

unsigned parts_written_plain() { return plain_parts; }

unsigned values_written_cut() { return values_cut_whole; }

VOB_MAIN("vob/io/write") {
  define_dynamic(the_max_print_depth, 4);
  define_dynamic(the_max_print_length, 12);
  printer::define_entries();
  printer::define_literal_forms();
  printer::define_container_forms();
  printer::define_type_forms();
  printer::define_messages();
}

}  // namespace vob
