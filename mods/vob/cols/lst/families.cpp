// Typed list families: the macro that defines one, and the family whose pairs carry source lines.
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/lst/internal.h"
#include "vob/macros.h"
#include "vob/support/macros.h"
#include "vob/types.h"

namespace vob::lists {
namespace {

// Where a line pair keeps its props, which the order of its ancestors decides.
struct {
  int head, tail, line;
} line_slots;

Value expand_def_list(Pattern operands) {
  const auto [name, parents] = operands.take<2>();
  if (!parents.is(Lst)) operands.fail();
  const Value klass = cat_sym("<", name, ">");
  const Value empty = cat_sym("$", name, "-nul");
  const Value h = "h"_sym, t = "t"_sym;
  return form("seq"_sym,  //
              form("dc"_sym, klass, form("<lst>"_sym, splice(parents))),
              form("dv"_sym, empty, form(own(new_), klass)),
              form("df"_sym, name, form(h, t), form(own(new_), klass, own(head), h, own(tail), t)),
              form("dm"_sym, "nul"_sym,
                   form(form("e"_sym, form(own(t_eq), klass)), "=>"_sym, klass), empty));
}

Value new_line_pair(Value first, Value rest, Value line) {
  if (all_as_built(new_) && LineList == LinePah && rest.is(Lst) &&
      (line.is_fixnum() || line == False))
    return line_pah_instance(first, rest, line);
  return new_(LineList, head, first, tail, rest, line_of, line);
}

Value call_line_pair(Value first, Value rest, Value line) {
  return line_pair.as_built() ? new_line_pair(first, rest, line) : line_pair(first, rest, line);
}

Value own_line_or(Value list, Value inherited) {
  if (list.is_exactly(Lst) && all_as_built(line_of)) return inherited;
  const Value line = line_of(list);
  return line ? line : inherited;
}

// A deep copy in line pairs. Atoms, empty ends and endless lists are shared.
Value copy_with_lines(Value source, Value line) {
  check_stack();
  if (is_endless(source)) return source;
  Value first = source, last = False;
  for (; is_pair(source); source = tail_of(source)) {
    if (last) line = own_line_or(source, line);
    Value element = head_of(source);
    if (is_pair(element)) element = copy_with_lines(element, own_line_or(element, line));
    // Each new pair ends in the source's tail until the next one is made.
    const Value pair = call_line_pair(element, tail_of(source), line);
    if (!pair.is(Lst)) return pair;
    if (last)
      set_tail(last, pair);
    else
      first = pair;
    last = pair;
    safe_point();
  }
  return first;
}

}  // namespace

Value line_pah_instance(Value first, Value rest, Value line) {
  const Value pair = blank_instance(LinePah);
  pair.slot(line_slots.head) = first;
  pair.slot(line_slots.tail) = rest;
  pair.slot(line_slots.line) = line;
  return pair;
}

void define_families() {
  define_macro("def-list", [](Pattern operands) { return expand_def_list(operands); });

  define_method(line_of, {"x"}, [](Value) { return False; });
  define_class(Line, {Mag});
  define_prop(line_of, Line, t_p(Int), False);

  define_class(LinePah, {Lst, Line});
  LineList = LinePah;
  k_line_pah_nul = blank_instance(LinePah);
  const auto slot_of = [](Value getter) { return as_int(prop_offset(k_line_pah_nul, getter)); };
  line_slots = {slot_of(head), slot_of(tail), slot_of(line_of)};
  define_function(line_pah, {"h", "t"}, [](Value h, Value t) { return new_pair(LinePah, h, t); });
  define_method(nul, {{"e", t_eq(LinePah)}}, LinePah, [](Value) { return k_line_pah_nul; });

  define_function(line_pair, {"h", "t", "l"}, new_line_pair);
  define_function(line_list, {"l", "elts..."}, [](Value line, Rest elts) {
    Value list = nul(LineList);
    for (int i = elts.size() - 1; i >= 0; --i) list = call_line_pair(elts[i], list, line);
    return list;
  });

  define_method(line_list_of, {{"ctx", Lst}, {"src", Lst}}, [](Value context, Value source) {
    return copy_with_lines(source, line_of(context));
  });
  define_method(line_list_of, {"ctx", "src"}, [](Value, Value source) { return source; });
}

}  // namespace vob::lists
