// Writing C text. A text is given as pieces, each of which is one of:
//
//   a C string or a <str>      written as it is
//   an int or a fixnum         written in decimal, whatever the print base is
//   any other value            displayed
//   name_of(binding)           the binding's C name
//   value_of(node)             where the node's value is, or in expression mode the node itself
//   values_of(nodes, ...)      the same for each node of a list, with commas
//   a lambda                   called, to write something itself
#pragma once

#include "eval/v2c.h"
#include "vob/support/lists.h"
#include "vob/support/text.h"

namespace vob {

inline bool in_statement_mode() { return bool(the_gen_statements_p.get()); }

struct NamePiece {
  Value binding;
};
struct ValuePiece {
  Value node;
};
struct ValuesPiece {
  Value nodes;
  const char* before_first;
};

inline NamePiece name_of(Value binding) { return {binding}; }
inline ValuePiece value_of(Value node) { return {node}; }
inline ValuesPiece values_of(Value nodes) { return {nodes, ""}; }
// For a list that goes on after other arguments.
inline ValuesPiece further_values_of(Value nodes) { return {nodes, ","}; }

// A place in the output: a port, the function whose code is being written, and the depth.
class Writer {
 public:
  explicit Writer(Value out, Value function = False, int depth = 0)
      : out(out), function(function), depth(depth) {}

  Writer deeper() const { return Writer(out, function, depth + 1); }

  template <class... Pieces>
  void text(const Pieces&... pieces) const {
    (put_piece(pieces), ...);
  }

  // Indented, and ended by a newline.
  template <class... Pieces>
  void line(const Pieces&... pieces) const {
    gen_depth(depth, out);
    text(pieces..., "\n");
  }

  // A line with a semicolon; in expression mode, the bare text.
  template <class... Pieces>
  void statement(const Pieces&... pieces) const {
    in_statement_mode() ? line(pieces..., ";") : text(pieces...);
  }

  // The same where more follows, so that an expression needs a comma.
  template <class... Pieces>
  void step(const Pieces&... pieces) const {
    in_statement_mode() ? line(pieces..., ";") : text(pieces..., ", ");
  }

  // The text is the value of `node`, which a statement leaves in the node's register.
  template <class... Pieces>
  void expression(Value node, const Pieces&... pieces) const {
    statement([&] { start_assignment(node); }, pieces...);
  }

  // The same for a text without effects, which needs no statement unless its value is used.
  template <class... Pieces>
  void used_expression(Value node, const Pieces&... pieces) const {
    if (is_used(node)) expression(node, pieces...);
  }

  // Runs `write`, whose output is a sequence of steps and a value.
  template <class Write>
  void grouped(Write write) const {
    in_statement_mode() ? void(write()) : text("(", write, ")");
  }

  // Writes the node.
  void node(Value e) const { v2c_to_c(e, function, depth, out); }
  // Writes the statements that must run before the node's value is used.
  void compute(Value e) const { to_pc(e, function, depth, out); }
  void compute_all(Value nodes) const;
  // Writes, as one expression, a node that only statements can express.
  void block(Value e) const;

  Value out, function;
  int depth;

 private:
  template <class Piece>
  void put_piece(const Piece& piece) const {
    if constexpr (std::is_convertible_v<Piece, std::string_view>)
      put_text(piece);
    else if constexpr (std::is_convertible_v<Piece, Value>)
      put_value(piece);
    else
      piece();
  }
  void put_piece(NamePiece piece) const { binding_to_c(piece.binding, out); }
  void put_piece(ValuePiece piece) const { gen_ref(piece.node, function, depth, out); }
  void put_piece(ValuesPiece piece) const;

  void put_text(std::string_view text) const;
  void put_value(Value x) const;
  void start_assignment(Value node) const;
  static bool is_used(Value node);
};

// Defines the method of `to-c` for a class as `write(node, writer)`.
template <class Write>
void define_to_c(Value node_class, Write write, SourceLine where = {}) {
  const auto method = [=](Value e, Value f, int d, Value out) { write(e, Writer(out, f, d)); };
  define_method(v2c_to_c, {{"e", node_class}, "f", "d", "out"}, method, where);
}

}  // namespace vob
