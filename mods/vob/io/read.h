// The reader turns text into forms. The first character of a datum selects a reader function from
// a table that programs may change; a second table says which characters end a token. Lists read
// between parentheses remember the line of each element.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/io/read", uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/conditions",
                               "vob/types", "vob/any", "vob/log", "vob/chr", "vob/math",
                               "vob/io/port", "vob/cols", "vob/cols/lst"));

VOB_REEXPORT("read");
VOB_EXPORT(Function, read_from_string, "read-from-string");
VOB_EXPORT(Function, read_delimited_list, "read-delimited-list");
VOB_PRIVATE(Function, sub_read, "sub-read");
VOB_PRIVATE(Function, sub_read_carefully, "sub-read-carefully");
VOB_PRIVATE(Function, flush_whitespace, "flush-whitespace");
VOB_PRIVATE(Function, gobble_line, "gobble-line");
VOB_PRIVATE(Function, reading_error, "reading-error");
VOB_PRIVATE(Function, warn, "warn");

// The tables.
VOB_PRIVATE(Value, the_read_dispatch_vector, "*read-dispatch-vector*");
VOB_PRIVATE(Value, the_read_terminating_p_vector, "*read-terminating?-vector*");
VOB_PRIVATE(Function, set_standard_syntax_bang, "set-standard-syntax!");
VOB_EXPORT(Function, set_standard_read_macro_bang, "set-standard-read-macro!");
VOB_EXPORT(Function, get_standard_read_macro, "get-standard-read-macro");

// What a closing character reads as.
VOB_PRIVATE(Class, ReaderToken, "<reader-token>");
VOB_PRIVATE(Accessor, token_message, "token-message");
VOB_PRIVATE(Function, make_reader_token, "make-reader-token");
VOB_PRIVATE(Function, reader_token_p, "reader-token?");
VOB_PRIVATE(Value, k_close_paren, "$close-paren");
VOB_PRIVATE(Value, k_close_bracket, "$close-bracket");
VOB_PRIVATE(Value, k_close_curly, "$close-curly");

// Symbols and numbers.
VOB_PRIVATE(Function, sub_read_constituent, "sub-read-constituent");
VOB_PRIVATE(Function, sub_read_token, "sub-read-token");
VOB_PRIVATE(Function, parse_token, "parse-token");
VOB_PRIVATE(Function, sub_read_vertical, "sub-read-vertical");
VOB_PRIVATE(Function, sub_read_backslash, "sub-read-backslash");
VOB_PRIVATE(Function, preferred_case, "preferred-case");
VOB_PRIVATE(Function, reverse_list_to_string, "reverse-list->string");
VOB_PRIVATE(Value, k_strange_symbol_names, "$strange-symbol-names");

// Parentheses, brackets and braces.
VOB_PRIVATE(Function, sub_read_list, "sub-read-list");
VOB_PRIVATE(Function, sub_read_list_eof_error, "sub-read-list-eof-error");
VOB_PRIVATE(Function, sub_read_seq, "sub-read-seq");
VOB_PRIVATE(Function, sub_read_brackets, "sub-read-brackets");
VOB_PRIVATE(Function, sub_read_curlies, "sub-read-curlies");
VOB_PRIVATE(Value, k_vert_sym, "$vert-sym");
VOB_PRIVATE(Value, k_vert_proxy, "$vert-proxy");
VOB_PRIVATE(Value, bs_sym, "bs-sym");

// Strings.
VOB_PRIVATE(Function, read_string_literal, "read-string-literal");
VOB_PRIVATE(Function, read_long_string_literal, "read-long-string-literal");
VOB_PRIVATE(Value, k_string_escape_chars, "$string-escape-chars");

// What follows a sharp sign.
VOB_PRIVATE(Value, the_sharp_macros, "*sharp-macros*");
VOB_PRIVATE(Function, define_sharp_macro, "define-sharp-macro");
VOB_PRIVATE(Function, gobble_nested_comment, "gobble-nested-comment");
VOB_EXPORT(Value, k_char_long_names, "$char-long-names");

// Inline C.
VOB_PRIVATE(Function, read_c_inline_literal, "read-c-inline-literal");
VOB_PRIVATE(Function, read_c_statement_literal, "read-c-statement-literal");
VOB_PRIVATE(Function, read_c_expression_literal, "read-c-expression-literal");
VOB_PRIVATE(Function, parse_c_inline, "parse-c-inline");

}  // namespace vob
