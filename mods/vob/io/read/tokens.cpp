// Symbols and numbers.
#include "vob/any.h"
#include "vob/cols/col.h"
#include "vob/cols/str.h"
#include "vob/io/read/internal.h"
#include "vob/log.h"
#include "vob/support/elements.h"
#include "vob/support/text.h"

namespace vob::reader {
namespace {

// Gathers a run of characters into a token, then decides whether it is a number or a symbol. Each
// constituent starts sub_read_constituent, which passes the text from sub_read_token to
// parse_token. A bar or a backslash goes to parse_token alone, as a token of one character.
constexpr std::string_view constituents =
    "!$%&*+-./0123456789:<=>?@^_~ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

char in_preferred_case(Value c) {
  // A setting that programs may change, so it is read where they assign it.
  const Value folding = preferred_case.variable;
  // The short path for ASCII letters holds only while the setting is to_lower and the methods of
  // to_lower and upper_p are unchanged; otherwise the chosen function is called.
  const bool lowers_as_built = folding == to_lower && all_as_built(to_lower, upper_p);
  if (!lowers_as_built || !c.is_chr()) return as_char(folding(c));
  const int code = c.chr_code();
  return char('A' <= code && code <= 'Z' ? code - 'A' + 'a' : code);
}

Value read_token(Value first, Value port) {
  TextBuffer token;
  token.add(in_preferred_case(first));
  // The character that ends the token is peeked at and left unread: `foo)` gives `foo`, and the
  // list reader still finds its parenthesis.
  for (Value c = peek(port); !is_eof(c) && !ends_token(c); c = peek(port))
    token.add(in_preferred_case(get(port)));
  return token.str();
}

bool starts_like_a_number(std::string_view token) {
  return !token.empty() && std::string_view("0123456789+-.").find(token[0]) != token.npos;
}

bool is_strange_symbol_name(Value token) {
  for (Value name : elements(k_strange_symbol_names))
    if (eq(name, token)) return true;
  return text_of(token) == ".";
}

Value datum_of_token(Value token, Value port) {
  if (starts_like_a_number(text_of(token))) {
    // The number is tried first, so the list of strange names matters just for what fails to
    // parse. `-5` is a number, `1+` becomes a symbol through the list, and `1abc` is an error;
    // `x1` never comes here.
    if (const Value number = str_to_num(token)) return number;
    if (!is_strange_symbol_name(token))
      return reading_error(port, "unsupported number syntax", token);
  }
  return as(Sym, token);
}

// Takes the characters last one first: the list (c b a) gives "abc".
Value string_of_reversed(Value characters, Value) {
  TextBuffer text;
  for (Value c : list_items(reversed_items(characters))) text.add(as_char(c));
  return text.str();
}

}  // namespace

void define_tokens() {
  const Parameters after_character = {{"c", Chr}, {"port", Port}};

  k_strange_symbol_names = form("+", "-", "...", "1st", "2nd", "3rd", "1+", "1-", "->");
  define_alias(preferred_case, to_lower);
  define_method(reverse_list_to_string, {{"l", Lst}, {"n", Int}}, Str, string_of_reversed);

  define_method(sub_read_token, after_character, read_token);
  define_method(parse_token, {{"string", Str}, {"port", Port}}, datum_of_token);
  define_function(sub_read_constituent, {"c", "port"},
                  [](Value c, Value port) { return parse_token(sub_read_token(c, port), port); });
  // Constituents do not end a token, so `a-b` is one symbol.
  for (const char c : constituents) set_standard_syntax_bang(c, False, sub_read_constituent);

  define_method(sub_read_vertical, after_character,
                [](Value, Value port) { return parse_token("|", port); });
  define_method(sub_read_backslash, after_character,
                [](Value, Value port) { return parse_token("\\", port); });
  // A bar ends a token, so `a|b` reads as three data, and the list reader can recognise the symbol
  // in the middle.
  set_standard_read_macro_bang('|', True, sub_read_vertical);
  set_standard_read_macro_bang('\\', True, sub_read_backslash);
}

}  // namespace vob::reader
