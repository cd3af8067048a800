// The printed forms of collections and of instances, cut at the length limit.
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/map.h"
#include "vob/cols/vec.h"
#include "vob/fun.h"
#include "vob/io/write/internal.h"
#include "vob/macros.h"
#include "vob/support/elements.h"
#include "vob/support/inspection.h"

namespace vob::printer {
namespace {

// Writes the blank before part number `index`, or else the mark that the rest is left out.
bool begin_part(Value port, int index) {
  const bool fits = !has_reached(index, the_max_print_length);
  if (fits)
    put(port, ' ');
  else
    puts(port, " ...");
  return fits;
}

// A lone `quote` counts too, as the quotation of the empty list.
bool is_quotation(Value x) {
  if (!is_pair(x) || head_of(x) != "quote"_sym) return false;
  const Value rest = tail_of(x);
  return rest.is(Lst) && (is_end(rest) || is_end(tail_of(rest)));
}

Value print_any_list(Value port, Value list, Value depth, Value recur) {
  if (is_end(list)) return puts(port, "()");
  if (!quotation_p(list)) return write_list(port, list, depth, recur);
  put(port, '\'');
  const Value rest = tail_of(list);
  return recur(is_end(rest) ? Nil : head_of(rest), depth);
}

Value print_list(Value port, Value list, Value depth, Value recur) {
  put(port, '(');
  recur(head_of(list), depth);
  int index = 1;
  for (Value x : list_items(tail_of(list))) {
    if (!begin_part(port, index++)) break;
    recur(x, depth);
  }
  return put(port, ')');
}

Value print_flat(Value port, Value prefix, Value flat, Value suffix, Value depth, Value recur) {
  puts(port, prefix);
  const int count = as_int(len(flat));
  for (int i = 0; i < count && (i == 0 || begin_part(port, i)); ++i) recur(elt(flat, i), depth);
  return puts(port, suffix);
}

Value print_map(Value port, Value table, Value depth, Value recur) {
  puts(port, "#<");
  emit(port, class_name(class_of(table)));
  int index = 0;
  for (Value at = enum_(table); !fin_p(at) && begin_part(port, index++); at = nxt(at)) {
    recur(now_key(at), depth);
    puts(port, ": ");
    recur(now(at), depth);
  }
  return put(port, '>');
}

// A prop that the object is too old to have shows as #f, like a required one that is unset.
Value prop_values(Value object, Value props) {
  ListBuilder values;
  int index = 0;
  for (Value prop : elements(props)) {
    if (has_reached(index, the_max_print_length)) break;
    values.add(has_slot(object, index++) ? prop_getter(prop)(object) : False);
  }
  return values.list();
}

// The values are all read before anything is written, so that an object with a prop that fails to
// compute is written whole in the form of a part that failed.
void print_props(Value port, Value object, Value depth, Value recur) {
  const Value props = props_of(object);
  Value values = prop_values(object, props);
  puts(port, "#{");
  emit(port, class_name(class_of(object)));
  int index = 0;
  for (Value prop : elements(props)) {
    if (!begin_part(port, index++)) return;
    emit(port, fun_name(prop_getter(prop)));
    puts(port, ": ");
    recur(head_of(values), depth);
    values = tail_of(values);
  }
}

Value print_object(Value port, Value object, Value depth, Value recur) {
  // The flag is shared, so a thread that finds it off must leave it alone both ways.
  const Value reporting = the_report_prop_unbound_errors_p;
  if (reporting) the_report_prop_unbound_errors_p = False;
  ++inspection.depth;
  ensure([&] { print_props(port, object, depth, recur); },
         [&] {
           --inspection.depth;
           if (reporting) the_report_prop_unbound_errors_p = reporting;
         });
  return put(port, '}');
}

}  // namespace

void define_container_forms() {
  define_method(quotation_p, {"x"}, Log, is_quotation);
  define_method(write_list, {"port", {"x", Lst}, "d", "recur"}, print_list);
  define_method(write_flat, {"port", {"prefix", Str}, {"x", Flat}, {"suffix", Str}, "d", "recur"},
                print_flat);
  define_method(write_map, {"port", {"x", Map}, "d", "recur"}, print_map);

  define_form(Lst, print_any_list);
  define_form(Tup, [](Value port, Value x, Value depth, Value recur) {
    return write_flat(port, "#(", x, ")", depth, recur);
  });
  define_form(Vec, [](Value port, Value x, Value depth, Value recur) {
    return write_flat(port, "#[", x, "]", depth, recur);
  });
  define_form(Flat, [](Value port, Value x, Value depth, Value recur) {
    const Value prefix = joined("$$", as_text(as_binding_name(class_name(class_of(x)))), "(");
    return write_flat(port, prefix, x, ")", depth, recur);
  });
  define_form(Map, [](Value port, Value x, Value depth, Value recur) {
    return write_map(port, x, depth, recur);
  });
  define_form(Any, print_object);
}

}  // namespace vob::printer
