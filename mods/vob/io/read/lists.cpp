// What stands between parentheses, brackets and braces.
#include "vob/support/lists.h"
#include "vob/cols/lst.h"
#include "vob/io/read/internal.h"

namespace vob::reader {
namespace {

// Builds a line list from front to back.
class LineListBuilder {
 public:
  void add(Value datum, Value line) { append(line_pair(datum, Nil, line)); }

  // Answers the whole list, which now ends in `pairs`.
  Value append(Value pairs) {
    if (last_ == Nil)
      first_ = pairs;
    else
      tail_setter(pairs, last_);
    last_ = pairs;
    return first_;
  }

 private:
  Value first_ = Nil, last_ = Nil;
};

// An element is held back until the next datum shows whether a bar joins it to a neighbour. The
// first element carries the line of the parenthesis, and the others the line on which they end.
// After a joined pair the list starts afresh, so that a bar there is an ordinary element.
Value read_list(Value, Value port) {
  LineListBuilder elements;
  for (;;) {
    Value line = port_line(port);
    Value held = sub_read(port);
    if (is_eof(held)) return sub_read_list_eof_error(port);
    if (held == k_close_paren) return elements.append(Nil);

    for (Value next = sub_read(port); next != k_vert_sym; next = sub_read(port)) {
      if (is_eof(next)) return sub_read_list_eof_error(port);
      if (next == k_close_paren) return elements.append(line_list(line, without_proxy(held)));
      elements.add(without_proxy(held), line);
      held = next;
      line = port_line(port);
    }
    const Value neighbour = sub_read_carefully(port);
    elements.add(line_pair(without_proxy(held), line_list(line, neighbour), line), line);
  }
}

Value read_sequence(Value, Value closer, Value port) {
  ListBuilder data;
  for (;;) {
    const Value datum = sub_read(port);
    if (is_eof(datum)) return sub_read_list_eof_error(port);
    if (datum == closer) return data.list();
    data.add(without_proxy(datum));
  }
}

Value read_brackets(Value c, Value port) {
  const Value data = sub_read_seq(c, k_close_bracket, port);
  if (!data.is(Lst)) return data;  // a handler's answer
  const int count = count_items(data);
  if (count == 2) return form("elt"_sym, splice(data));
  if (count != 3) return reading_error(port, "invalid [ ... ] form");
  const Value indices = tail_of(data);
  if (head_of(tail_of(indices)) != "*"_sym) return form("sub"_sym, splice(data));
  return form("sub*"_sym, head_of(data), head_of(indices));
}

Value read_braces(Value c, Value port) {
  const Value data = sub_read_seq(c, k_close_curly, port);
  if (!data.is(Lst)) return data;
  ListBuilder before;
  for (Items item = list_items(data); item != item.end(); ++item) {
    if (*item == bs_sym) return form("fun"_sym, before.list(), splice(tail_of(item.rest)));
    before.add(*item);
  }
  return cons("seq"_sym, before.list());
}

void define_delimiters(char opener, Value function, char closer, Value& token,
                       const char* message) {
  token = make_reader_token(message);
  set_standard_read_macro_bang(opener, True, function);
  set_standard_read_macro_bang(closer, True,
                               reader_function([token = &token](Value, Value) { return *token; }));
}

}  // namespace

void define_lists() {
  const Parameters after_character = {{"c", Chr}, {"port", Port}};

  k_vert_sym = "|"_sym;
  k_vert_proxy = form("vert-proxy");
  bs_sym = "\\"_sym;

  define_function(sub_read_list_eof_error, {{"port", Port}}, [](Value port) {
    return reading_error(port, "end of file inside list -- unbalanced parentheses");
  });
  define_method(sub_read_list, after_character, read_list);
  define_method(sub_read_seq, {{"c", Chr}, "e", {"port", Port}}, read_sequence);
  define_method(sub_read_brackets, after_character, read_brackets);
  define_method(sub_read_curlies, after_character, read_braces);

  define_delimiters('(', sub_read_list, ')', k_close_paren, "unexpected right parenthesis");
  define_delimiters('[', sub_read_brackets, ']', k_close_bracket, "unexpected right bracket");
  define_delimiters('{', sub_read_curlies, '}', k_close_curly, "unexpected right curly");
}

}  // namespace vob::reader
