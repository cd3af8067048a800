// Strings in the collection protocol, and as the names of symbols.
#include "vob/any.h"
#include "vob/chr.h"
#include "vob/cols/col.h"
#include "vob/cols/seq.h"
#include "vob/cols/str/internal.h"
#include "vob/macros.h"
#include "vob/mag.h"
#include "vob/support/fast_paths.h"
#include "vob/support/sizes.h"
#include "vob/support/text.h"
#include "vob/types.h"

namespace vob {
namespace {

// Defines the methods by which strings take part in the collection protocol, and those that turn
// strings and symbols into each other. Reads through low_elt and elt_or share one bounds-checked
// reader of bytes, and the element setter makes the same check before it writes. When the module
// runs, both groups are defined first, then the definitions for ASCII, number parsing and number
// printing follow.
Value character_at(Value string, int index) {
  return is_index(index, block_length(string)) ? Value(bytes_of(string)[index])
                                               : range_error(string, index);
}

void define_collection_methods() {
  define_method(nul, {{"x", t_eq(Str)}}, Str, [](Value) { return make_str(0); });
  define_method(fab, {{"x", t_eq(Str)}, {"n", Fixnum}}, Str, [](Value, int length) {
    // The length is checked before the string is made; for a refused one the answer is whatever
    // size_error gives.
    return is_string_length(length) ? make_str(length) : size_error(length);
  });
  define_default(str, {"objects..."}, Any, [](Rest objects) { return fabs(Str, objects); });

  define_method(elt_default, {{"x", Str}}, [](Value) { return ' '; });
  define_method(elt_type, {{"x", Str}}, Type, [](Value) -> Value { return Chr; });
  inlineable(define_method(len, {{"x", Str}}, Fixnum, block_length));
  inlineable(define_method(low_elt, {{"x", Str}, {"i", Fixnum}}, Chr, character_at));

  define_method(elt_or, {{"x", Str}, {"i", Fixnum}, "default"}, [](Value x, int i, Value missing) {
    // An index outside the string is no error here: the default comes back as it was passed, and
    // it need not be a character.
    return is_in_range(x, i) ? character_at(x, i) : missing;
  });

  inlineable(define_method(fab_elt_setter, {{"z", Chr}, {"x", Str}, {"i", Fixnum}},
                           [](Value character, Value x, int i) {
                             if (!is_index(i, block_length(x))) return range_error(x, i);
                             // The answer is the character passed in, not one read back from the
                             // byte.
                             bytes_of(x)[i] = as_char(character);
                             return character;
                           }));

  // The new character goes in front: adding a to bc gives abc.
  define_method(add, {{"s", Str}, {"c", Chr}}, Str,
                [](Value s, Value c) { return cat(to_str(c), s); });
  define_method(to_str, {{"x", Str}}, Str, [](Value x) { return x; });
}

void define_symbol_methods() {
  inlineable(define_method(as, {{"x", t_eq(Str)}, {"s", Sym}}, Str,
                           [](Value, Value symbol) { return sym_name(symbol); }));
  inlineable(define_method(as, {{"x", t_eq(Sym)}, {"s", Str}}, Sym,
                           [](Value, Value name) { return fab_sym(name); }));
  define_method(to_str, {{"x", Sym}}, Str, [](Value x) { return sym_name(x); });
  // Order follows the text of the names, not the identity of the symbols.
  define_method(lt, {{"x", Sym}, {"y", Sym}}, Log,
                [](Value x, Value y) { return as_text(sym_name(x)) < as_text(sym_name(y)); });
}

}  // namespace

VOB_MAIN("vob/cols/str") {
  define_collection_methods();
  define_symbol_methods();
  strings::define_ascii();
  strings::define_number_parser();
  strings::define_number_printer();
}

}  // namespace vob
