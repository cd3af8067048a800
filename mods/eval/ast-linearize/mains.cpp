// The top-level forms are cut into main functions, since the C compiler is slow on one huge body.
#include "eval/ast-linearize/internal.h"
#include "vob/support/text.h"

namespace vob {
namespace {

// Seven elements with a `max_count` of 3 give chunks of 3, 3 and 1. Anything but a sequence is one
// chunk.
Value split_into_chunks(Value o, int max_count) {
  if (!o.is(Sequential)) return form(o);
  ListBuilder chunks;
  ValueBuffer chunk;
  for (Value element : list_items(o)) {
    // A full chunk is closed only when another element arrives, so six elements give two chunks
    // and no empty third.
    if (chunk.size() == max_count) {
      chunks.add(sequentialize(chunk.list()));
      chunk.truncate(0);
    }
    chunk.add(element);
  }
  chunks.add(sequentialize(chunk.list()));
  return chunks.list();
}

Value main_function(int number, Value body, Value environment) {
  const Value name = intern(text_of(joined("---main-", text_of(decimal(number)), "---")));
  // Made by hand: the converter's would name `<any>`, which the module need not see.
  const Value signature =
      new_(AstSignature, signature_nary_p, constant_node(False), signature_arity, constant_node(0));
  return new_(AstPrimitive, function_binding,
              ast_define_binding(environment, name, False, "predefined"_sym), function_debug_name,
              constant_node(name), function_signature, signature, function_body, body);
}

// Calls through the binding that `main_function` defined, so the primitive must have been made
// first.
Value call_of(Value primitive) {
  return new_(PredefinedApplication, application_binding, function_binding(primitive),
              application_arguments, k_arguments_nul, application_tail_p, False);
}

Value closurize_main(Value o, Value environment, Value max_count) {
  int number = 0;
  const Value mains = map_items(split_program(program_form(o), max_count), [&](Value chunk) {
    return main_function(number++, chunk, environment);
  });
  // The definitions were gathered newest first. Reversed, each method stands at the position that
  // its index gives.
  const Value extracted = reversed_items(program_definitions(o));
  // The main functions go last, so the positions of the extracted methods do not shift.
  program_definitions_setter(form(splice(extracted), splice(mains)), o);
  const Value calls = sequentialize(map_items(mains, call_of));
  // The program's form is now just the calls, in the order of the chunks.
  program_form_setter(new_(TopLevelForm, form_program, calls, form_definitions, mains), o);
  return o;
}

}  // namespace

void define_main_functions() {
  define_function(split_program, {{"o", Program}, {"max-count", Int}}, split_into_chunks);
  define_function(closurize_main_bang, {{"o", FlattenedProgram}, "r", "max-count"},
                  FlattenedProgram, closurize_main);
}

}  // namespace vob
