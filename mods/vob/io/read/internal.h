// What the reader's sources share.
#pragma once

#include "vob/boot.h"
#include "vob/io/read.h"
#include "vob/support/ports.h"

namespace vob::reader {

// The definitions, in the order in which they are made.
void define_tables();
void define_tokens();
void define_lists();
void define_strings();
void define_inline_c();
void define_sharp_syntax();

// The entries of the two tables for a character.
Value reader_function_of(Value c);
bool ends_token(Value c);

// A reader function, which takes the character just read and the port.
inline Value reader_function(const Native& body, SourceLine where = {}) {
  return make_function(False, {"c", "port"}, Any, body, where);
}

// What `#|` reads as stands for a bar that groups nothing; only a parenthesised list needs to know.
inline Value without_proxy(Value datum) { return datum == k_vert_proxy ? k_vert_sym : datum; }

// Blanks and comments have reader functions that skip them and then read the next datum. `sub-read`
// knows these and loops in place of calling them, so that any amount of skipping takes no stack.
extern Value blank_reader, line_comment_reader, sharp_reader;

// Reads what follows a sharp sign; the null value if that was a comment.
Value read_after_sharp(Value port);

}  // namespace vob::reader
