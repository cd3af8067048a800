// The protocol that all methods of `to-c` share.
#include "eval/v2c/internal.h"

namespace vob {

void Writer::compute_all(Value nodes) const {
  for (Value e : list_items(nodes)) compute(e);
}

void Writer::block(Value e) const {
  text("({\n");
  dynamic_let(the_gen_statements_p, True, [&] {
    deeper().node(e);
    deeper().statement(value_of(e));
  });
  text("})");
}

void Writer::put_piece(ValuesPiece piece) const {
  const char* separator = piece.before_first;
  for (Value e : list_items(piece.nodes)) {
    text(separator, value_of(e));
    separator = ",";
  }
}

void Writer::put_text(std::string_view text) const {
  if (!text.empty()) puts(out, text);
}

void Writer::put_value(Value x) const {
  if (x.is_fixnum()) x = decimal(x.int_value());
  x.is_str() ? puts(out, x) : emit(out, x);
}

void Writer::start_assignment(Value node) const {
  if (in_statement_mode()) gen_result(node, depth, out);
}

bool Writer::is_used(Value node) { return !in_statement_mode() || program_register(node); }

namespace {

void write_register(Value e, Value out) {
  const Value number = program_register(e);
  Writer(out).text("T", number ? number : "_1");
}

// A reference has a register only if its variable must be read before some later operand runs.
void write_passive(Value e, Writer c) {
  if (!in_statement_mode())
    gen_ref_star(e, c.out);
  else if (e.is(ModuleBindingReference) && program_register(e)) {
    c.expression(e, [&] { reference_to_c(reference_binding(e), c.out); });
    if (held_loop()) write_held_place_after(e, c);
  }
}

void define_value_text_of(Value node_class, const Native& body, SourceLine where = {}) {
  define_method(gen_ref_star, {{"e", node_class}, "out"}, body, where);
}

void define_value_texts() {
  define_value_text_of(Program, write_register);
  define_value_text_of(Reference,
                       [](Value e, Value out) { reference_to_c(reference_binding(e), out); });
  define_value_text_of(ModuleBindingReference, [](Next next, Value e, Value out) {
    in_statement_mode() && program_register(e) ? write_register(e, out) : void(next(e, out));
  });
  define_value_text_of(FreeReference, [](Value e, Value out) {
    Writer(out).text("FREEREF(", reference_offset(e), ")");
  });
  define_value_text_of(Constant, [](Value e, Value out) { write_literal(out, constant_value(e)); });
  define_value_text_of(RawConstant,
                       [](Value e, Value out) { Writer(out).text("(P)", constant_value(e)); });
  for (Value node_class : {Sequential, Locals, FixLet, Loop})
    define_value_text_of(node_class, [](Value e, Value out) { gen_ref_star(value_node(e), out); });
}

}  // namespace

void define_emission() {
  define_dynamic(the_gen_statements_p, True);
  define_dynamic(the_definitions, False);
  define_dynamic(the_direct_entries, False);

  define_function(gen_depth, {{"d", Int}, "out"}, [](int depth, Value out) {
    for (int i = 0; i < depth; ++i) puts(out, "  ");
  });

  define_function(gen_result, {{"e", Program}, "d", "out"}, Log, [](Value e, Value, Value out) {
    const Value number = program_register(e);
    if (number) Writer(out).text("T", number, " = ");
    return bool(number);
  });

  define_generic(v2c_to_c, {{"e", Program}, "f", "d", "out"});
  define_to_c(PassiveProgram, write_passive);
  define_function(to_pc, {"e", "f", "d", "out"}, [](Value e, Value f, Value d, Value out) {
    return in_statement_mode() ? v2c_to_c(e, f, d, out) : False;
  });

  define_value_texts();
  define_function(gen_ref, {"e", "f", "d", "out"}, [](Value e, Value f, Value d, Value out) {
    return in_statement_mode() ? gen_ref_star(e, out) : v2c_to_c(e, f, d, out);
  });
}

}  // namespace vob
