// The C spelling of names and strings.
#include "eval/v2c/internal.h"
#include "mangle.h"
#include "platform/thread.h"
#include "vob/support/text.h"

namespace vob {
namespace {

// The first covers every value of an unsigned char. The second is the size of the escape table, so
// codes from 128 up must not be looked up there.
constexpr int character_count = 256, ascii_count = 128;

// Each marker is kept both as a string and as a character. Both come from one text here, so that
// they cannot differ.
void define_markers() {
  const struct {
    Value &string, &character;
    const char* text;
  } markers[] = {
      {k_module_separator, k_module_marker, "Y"},
      {k_local_suffix, k_local_marker, "_"},
      {k_hygiene_marker, k_hygiene_char, "F"},
      {k_escape_separator, k_escape_marker, "Z"},
      {k_iep_suffix, k_iep_marker, "I"},
      {k_method_mangled_marker_string, k_method_mangled_marker, "M"},
  };
  for (const auto& marker : markers) {
    marker.string = marker.text;
    marker.character = marker.text[0];
  }
}

void define_tables() {
  k_min_character_code = 0;
  k_max_character_code = character_count - 1;
  k_number_characters = "0123456789";

  ValueBuffer pairs;
  for (const Mangle& mangle : mangles) pairs.add(tuple_of(mangle.from, mangle.to));
  k_mangles_data = pairs.tuple();

  k_name_mangler_table = vec();
  for (int code = 0; code < character_count; ++code) {
    TextBuffer text;
    mangle_character(code, [&](char c) { text.add(c); });
    // A spelling of one character is stored as a character and a longer one as a string;
    // `append_mangled` chooses how to append by that difference. Entries are added in order of
    // code, so the code is the index.
    add_bang(k_name_mangler_table, text.size() == 1 ? Value(text[0]) : text.str());
  }

  k_c_escapes = make_tup(ascii_count);
  // Each text pairs a raw character with the letter of its escape: a newline followed by `n` puts
  // `\n` in the slot of the newline.
  for (const char* escape : {"\tt", "\ff", "\rr", "\nn", "\"\"", "\\\\"})
    slots_of(k_c_escapes)[escape[0]] = joined('\\', escape[1]);

  the_mangle_buffer = vec();
}

// Empty. The shared buffer has no lock, so other threads get their own.
Value scratch_buffer() {
  // On the main thread each call empties and returns the same vector, so a caller must take its
  // text out before anything else asks for the buffer.
  if (platform::current_thread() != platform::main_thread()) return vec();
  mangler_reset(the_mangle_buffer);
  return the_mangle_buffer;
}

Value spelling_of(Value name) { return name.is(Sym) ? sym_name(name) : name; }

Value append_mangled(Value buffer, std::string_view name) {
  for (const char c : name) {
    // Lowering comes first, so `Foo` and `foo` get one spelling. The unsigned type keeps bytes
    // above 127 from becoming negative indices where char is signed.
    const unsigned char code = lower_case(c);
    const Value entry = elt(k_name_mangler_table, int(code));
    entry.is_chr() ? add_bang(buffer, entry) : buf_cat2_bang(buffer, entry);
  }
  return buffer;
}

Value buffer_text(Value buffer) {
  TextBuffer text;
  for (Value c : elements(buffer)) text.add(as_char(c));
  return text.str();
}

// A C name cannot start with a digit, and two leading underscores are the C compiler's own.
Value local_name(Value name, std::string_view suffix) {
  const std::string_view text = as_text(mangle_raw_name(name));
  const bool is_valid = !(text[0] >= '0' && text[0] <= '9') && !text.starts_with("__");
  // A raw spelling `2x` with the suffix `_` becomes `Z2x_`, while `x` becomes `x_`.
  return joined(is_valid ? "" : as_text(k_escape_separator), text, suffix);
}

Value append_module(Value buffer, Value module) {
  if (!module_mangled_name(module)) {
    // Needs a buffer of its own, since the one passed in may be the shared buffer and already
    // holds the start of a global name. The result is kept in the module, so this runs once for
    // each module that gets a name.
    const Value own_buffer = mangle_name_into(vec(), spelling_of(module_name(module)));
    module_mangled_name_setter(char_buffer_as_string(own_buffer), module);
  }
  return buf_cat2_bang(buffer, module_mangled_name(module));
}

Value global_name(Value module, Value name) {
  const Value buffer = scratch_buffer();
  // The boot module may be given by its name alone, so that case is tested before `module_name` is
  // asked. Where letters stand for themselves, `run` in a module `tools` gives `YtoolsYrun`, and
  // in the boot module just `Yrun`.
  if (module != k_vob_boot_module_name && module_name(module) != k_vob_boot_module_name) {
    buf_cat2_bang(buffer, k_module_separator);
    mangle_module_into(buffer, module);
  }
  buf_cat2_bang(buffer, k_module_separator);
  return char_buffer_as_string(mangle_name_into(buffer, spelling_of(name)));
}

Value module_binding_name(Value binding) {
  const Value name = binding_name(binding), module = binding_module(binding);
  // The name of a quotation is its number, so number 7 is spelled `lit_7` and no module enters
  // into it.
  if (has_kind(binding, "quotation"_sym)) return mangle_quotation_name(name);
  return mangle_global_name(module ? module : k_vob_boot_module_name, name);
}

template <class Compute>
void define_binding_name(Value binding_class, Compute compute, SourceLine where = {}) {
  // The first spelling is stored in the binding and wins from then on: a later change to the
  // binding's name, module or kind does not alter it.
  const auto cached = [=](Value binding) {
    const Value known = binding_mangled_name(binding);
    return known ? known : binding_mangled_name_setter(compute(binding), binding);
  };
  define_method(mangle_binding, {{"binding", binding_class}}, Str, cached, where);
}

Value string_literal(Value x) {
  TextBuffer literal;
  literal.add('"');
  for (const unsigned char code : as_text(spelling_of(x))) {
    // This test must precede the table lookup, which has no slot for codes from 128 up.
    if (code == 0 || code >= ascii_count) {
      // Always three digits, the most that C reads in an octal escape, so a digit that follows in
      // the text is not drawn in. Code 200 gives `\310`: 200 / 64 is 3, 25 % 8 is 1 and 200 % 8 is
      // 0.
      const char octal[] = {'\\', char('0' + code / 64), char('0' + code / 8 % 8),
                            char('0' + code % 8)};
      literal.add(octal, sizeof octal);
    } else if (const Value escape = elt(k_c_escapes, int(code))) {
      literal.add(as_text(escape));
    } else {
      // Two question marks could start a trigraph.
      if (code == '?' && literal.back() == '?') literal.add('\\');
      literal.add(char(code));
    }
  }
  literal.add('"');
  return literal.str();
}

void define_buffer_functions() {
  const Parameter buffer = {"buffer", Vec};
  define_function(mangler_reset, {buffer}, [](Value chars) { return len_setter(0, chars); });
  define_function(buf_cat2_bang, {buffer, {"string", Str}}, [](Value chars, std::string_view text) {
    for (const char c : text) add_bang(chars, c);
  });
  define_function(mangle_name_into, {buffer, {"name", Str}}, append_mangled);
  define_function(mangle_module_into, {buffer, {"module", Module}}, append_module);
  define_function(char_buffer_as_string, {buffer}, Str, buffer_text);
}

}  // namespace

void define_mangling() {
  define_markers();
  define_tables();
  define_buffer_functions();

  define_function(mangle_integer, {{"n", Int}}, Str, [](int n) { return decimal(n); });
  define_function(mangle_raw_name, {"name"}, Str, [](Value name) {
    return char_buffer_as_string(mangle_name_into(scratch_buffer(), spelling_of(name)));
  });
  define_function(mangle_local_name, {"name"}, Str,
                  [](Value name) { return local_name(name, as_text(k_local_suffix)); });
  define_function(mangle_local_marked_name, {{"name", Str}, {"index", Int}}, Str,
                  [](Value name, Value index) {
                    // The index keeps renamed locals of the same name apart: `x` with index 3
                    // becomes `xF3`, where a plain local would be `x_`.
                    return local_name(name, as_text(cat(k_hygiene_marker, mangle_integer(index))));
                  });
  define_function(mangle_quotation_name, {{"n", Int}}, Str,
                  [](Value n) { return joined("lit_", as_text(mangle_integer(n))); });
  define_function(mangle_global_name, {"module", "name"}, Str, global_name);
  define_function(mangle_boot_name, {"name"}, Str,
                  [](Value name) { return mangle_global_name(k_vob_boot_module_name, name); });

  define_generic(mangle_binding, {{"binding", Binding}}, Str);
  define_binding_name(ModuleBinding, module_binding_name);
  define_binding_name(LocalBinding, [](Value b) { return mangle_local_name(binding_name(b)); });
  define_binding_name(RenamedLocalBinding, [](Value b) {
    // `mangle_local_marked_name` accepts only a string, so a symbol is unwrapped here;
    // `mangle_local_name` leaves that to `mangle_raw_name`.
    return mangle_local_marked_name(spelling_of(binding_name(b)), binding_index(b));
  });
  define_function(binding_to_c, {"binding", "out"},
                  [](Value binding, Value out) { return puts(out, mangle_binding(binding)); });

  define_function(mangle_string_literal, {"x"}, Str, string_literal);
}

}  // namespace vob
