// Literals. Compiled code rebuilds them when it is loaded; one that C cannot spell is fetched from
// a table of the process that compiled it.
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "eval/v2c/internal.h"
#include "vob/support/locking.h"

namespace vob {
namespace {

void write_table_lookup(Value out, Value x) {
  // The index means something only to the process that holds the table, hence the test for code
  // that is to be loaded.
  if (compiling_for_loading()) return Writer(out).text("YPlit((P)", ref_lit(x), ")");
  ast_error("Cannot write the literal %= into an application.", x);
  Writer(out).text(false_name());
}

// A cyclic literal exhausts one limit or the other. The elements of a vector or tuple are also all
// on the language stack at once while it is rebuilt.
constexpr int max_literal_depth = 200, max_rebuilt_length = 4000;

// `elements_left` is shared by the whole walk, so nested elements count too: `((1 2) 3)` uses up
// four. Anything but a list, vector or tuple passes at once, and its own method decides how to
// write it.
bool fits_in_c(Value x, int depth, int& elements_left) {
  if (!x.is(Lst) && !x.is(Vec) && !x.is(Tup)) return true;
  if (depth == max_literal_depth) return false;
  if (!x.is(Lst) && as_int(len(x)) > max_rebuilt_length) return false;
  for (Value element : elements(x))
    if (--elements_left < 0 || !fits_in_c(element, depth + 1, elements_left)) return false;
  return true;
}

// The shortest text that C, which reads it as a double first, takes for this very float.
Value float_text(Value f) {
  const float x = as_float(f);
  // Filled with zeros because `to_chars` writes no terminator, which `strtod` and the string view
  // below rely on.
  char text[32] = {};
  std::to_chars(text, text + sizeof text, x);
  // Rounding to double and then to float can land on a neighbouring float. The digits of the exact
  // double avoid that.
  if (float(std::strtod(text, nullptr)) != x) std::to_chars(text, text + sizeof text, double(x));
  // The `n` catches `inf` and `nan`. A text such as `3` becomes `3.0`, since C would otherwise
  // read an integer, while `1e+20` is a floating literal already.
  const bool looks_whole = std::string_view(text).find_first_of(".en") == std::string_view::npos;
  return joined(std::string_view(text), looks_whole ? ".0" : "");
}

void write_float(Value out, Value x) {
  if (std::isfinite(x.flo_value()))
    Writer(out).text("YPflo(FLOINT(", float_to_c_string(x), "))");
  else
    Writer(out).text("YPflo((P)", decimal(FLOINT(x.flo_value())), ")");
}

void write_string(Value out, Value x) {
  // C code that looks for the end of a string stops at the first zero byte, so such a string
  // carries its length.
  if (has_zero_byte(as_text(x)))
    Writer(out).text("YPsb_with_len((P)", mangle_string_literal(x), ",(P)", len(x), ")");
  else
    Writer(out).text("YPsb((P)", mangle_string_literal(x), ")");
}

void write_symbol(Value out, Value x) {
  // No length can be passed for a symbol here, so one with a zero byte goes to the table, and in
  // an application that is an error.
  if (has_zero_byte(as_text(sym_name(x)))) return write_table_lookup(out, x);
  Writer(out).text("YPPsym((P)", mangle_string_literal(x), ")");
}

// Elements are written in place as nested expressions. A vector of 1 and 2 ends in `, 2,
// YPint((P)1), YPint((P)2))`, the count coming before the elements.
void write_constructor_call(Value out, const char* constructor, Value x) {
  const Writer c(out);
  c.text("XCALLN(1, ", constructor, ", ", len(x));
  for (Value element : elements(x)) c.text(", ", [&] { generate_quotation(out, element); });
  c.text(")");
}

// The caller's `write_element` decides how an item is spelled. With plain quotations, the list of
// 1 and 2 becomes `YPPlist(2,YPint((P)1),YPint((P)2))`.
void write_list_builder(Value write_element, Value out, Value items) {
  const Writer c(out);
  if (nul_p(items)) return c.text("Ynil");
  c.text("YPPlist(", len(items));
  for (Value item : elements(items)) c.text(",", [&] { write_element(item); });
  c.text(")");
}

Value in_order_of_number(Value quotations) {
  const Value ordered = fab(Vec, len(quotations));
  // A quotation's name is its number and serves as the index, so the numbers must be distinct and
  // run from 0 to one less than the count.
  for (Value binding : elements(quotations)) elt_setter(binding, ordered, binding_name(binding));
  return ordered;
}

void define_quotation_of(Value type, const Native& body, SourceLine where = {}) {
  define_method(generate_quotation, {"out", {"x", type}}, body, where);
}

void define_literal_texts() {
  // The fallback for types without a method below.
  define_quotation_of(Any, write_table_lookup);
  define_quotation_of(Log, [](Value out, Value x) {
    if (x != True && x != False) return write_table_lookup(out, x);
    Writer(out).text(x ? "YPtrue" : "YPfalse");
  });
  define_quotation_of(t_eq(Nil), [](Value out, Value) { Writer(out).text("Ynil"); });
  define_quotation_of(Lst, [](Value out, Value x) {
    const auto write_element = [=](Value element) { return generate_quotation(out, element); };
    out_list_builder(closure({"elt"}, write_element), out, x);
  });
  define_quotation_of(Fixnum, [](Value out, Value x) { Writer(out).text("YPint((P)", x, ")"); });
  define_quotation_of(Chr,
                      [](Value out, Value x) { Writer(out).text("YPchr((P)", x.chr_code(), ")"); });
  define_quotation_of(Flo, write_float);
  define_quotation_of(Str, write_string);
  define_quotation_of(Sym, write_symbol);
  define_quotation_of(Vec, [](Value out, Value x) {
    write_constructor_call(out, "VOB_OWN(YvobScolsSvecYvec)", x);
  });
  define_quotation_of(Tup,
                      [](Value out, Value x) { write_constructor_call(out, "VOB_OWN(Ytup)", x); });
}

Value literal_index(Value x) {
  if (const Value known = elt_or(the_lits_at, x, False)) return known;
  // The length before the addition is the index of the new literal, so the first gets 0. Nothing
  // is removed here, so indices already written into code stay valid.
  const Value index = len(the_lits);
  add_bang(the_lits, x);
  elt_setter(index, the_lits_at, x);
  return index;
}

// The table serves all threads, and two of them must not give one index to different literals.
void define_literal_table() {
  // Static, because the functions defined below use it long after this call has returned.
  static platform::RecursiveLock lock;
  the_lits = vec();
  the_lits_at = fab(Tab, 0);
  define_function(ref_lit, {"x"},
                  [](Value x) { return while_holding(lock, [&] { return literal_index(x); }); });
  define_function(at_lit, {"i"}, [](Value index) {
    return while_holding(lock, [&] { return elt(the_lits, index); });
  });
}

}  // namespace

void write_literal(Value out, Value x) {
  // An application has no table to fall back on, so it spells out much more.
  int elements_left = compiling_for_loading() ? 20'000 : 1'000'000;
  // The whole literal is measured before a character is written, so one that is too large goes to
  // the table in one piece. The allowance starts afresh for each literal.
  fits_in_c(x, 0, elements_left) ? void(generate_quotation(out, x)) : write_table_lookup(out, x);
}

void define_quotations() {
  define_literal_table();
  define_function(false_name, {}, [] { return "YPfalse"; });
  define_function(float_to_c_string, {{"f", Flo}}, Str, float_text);
  define_function(out_list_builder, {"f", "out", "elts"}, write_list_builder);
  define_literal_texts();

  define_function(generate_quotation_forwards, {"out", "quotations"},
                  [](Value out, Value quotations) {
                    const Writer c(out);
                    c.text("\n/* FORWARD QUOTATIONS: */\n\n");
                    for (Value binding : elements(in_order_of_number(quotations)))
                      c.line("DEFLIT(", name_of(binding), ");");
                  });

  define_function(generate_quotations, {"out", "quotations"}, [](Value out, Value quotations) {
    // Assignments follow the list from its end, whereas the forward declarations go by number.
    for (Value binding : list_items(reversed_items(quotations)))
      Writer(out, False, 1).statement(name_of(binding), " = ", [&] {
        write_literal(out, binding_info(binding));
      });
  });
}

}  // namespace vob
