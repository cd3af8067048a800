// What the sources of eval/v2c offer each other.
#pragma once

#include <vector>

#include "eval/ast-linearize.h"
#include "eval/dependency.h"
#include "eval/module.h"
#include "eval/optimize.h"
#include "eval/support/trees.h"
#include "eval/v2c.h"
#include "eval/v2c/writer.h"
#include "vob/vob.h"

namespace vob {

void define_mangling();
void define_quotations();
void define_emission();
void define_output_macros();
void define_variable_emission();
void define_control_emission();
void define_call_emission();
void define_closure_emission();
void define_function_emission();
void define_file_layout();
void define_module_records();
void define_form_compilation();
void define_makefile();
void define_applications();

// Whether the code is for the running system, and not for an application.
inline bool compiling_for_loading() { return bool(the_dynamic_compilation_p.get()); }

inline bool has_kind(Value binding, Value kind) { return binding_kind(binding) == kind; }

// Whether the module binding is a variable, and not a macro, a special form or a primitive.
inline bool is_variable(Value binding) {
  return has_kind(binding, "global"_sym) || has_kind(binding, "runtime"_sym) ||
         has_kind(binding, "dynamic"_sym);
}

// Writes the C that makes `x`, or fetches it if it is cyclic or too large to spell out.
void write_literal(Value out, Value x);

// Plain lists of all the bindings that a global environment holds, and of a loader's modules.
Value bindings_in(Value environment);
Value modules_of(Value loader);

// The functions of the file that calls through a variable may enter directly (c/genvrt.h): a table
// that gives for such a variable's binding, and for the function itself, the function's definition.
Value direct_entries_of(Value program, Value module);

// The value of `the_called_exits` for the file.
Value called_exits_of(Value program, Value module);

inline bool is_called_exit(Value binding) {
  const Value exits = the_called_exits.get();
  return exits && bool(elt_or(exits, binding, False));
}

// Whether the free reference of the function being written holds the token of such an exit.
inline bool holds_exit_token(Value function, Value reference) {
  const Value exits = the_called_exits.get();
  const Value positions = exits && function ? elt_or(exits, function, False) : False;
  return positions && bool(elt_or(positions, reference_offset(reference), False));
}

// The definition whose entry the application may take, or #f.
Value direct_callee(Value application);

// What one walk of each function of a program finds: whether any of them loops or calls itself,
// and which methods have a great many calls. The tests that each call expands in place would cost
// the C compiler far more than they save there, so such a method makes its calls out of line.
// write_c_code surveys the program it writes, and this thread keeps the survey of its last file.
struct CodeSurvey {
  bool is_hot = false;
  std::vector<P> methods_with_many_calls;
};
void survey_code(Value program);
const CodeSurvey& survey_of_last_file();

// Whether the method being written makes its calls out of line.
bool makes_calls_apart(Value function);

inline bool has_direct_entry(Value definition) {
  const Value entries = the_direct_entries.get();
  return entries && elt_or(entries, definition, False);
}

// The loop being written twice, to run apart from its guards while they hold (c/genvrt.h), or #f.
// Each of its calls is a place where the first copy may go on in the second: before a call of an
// operator that the first copy makes apart from its guard, where its test fails, and after any
// other call, or a read that may signal, either of which may have changed a guard. For a call in
// such a loop: the number of the place before it, or -1; and the family of the call macro for that
// place. For a call or a read: the place after it, if it has one.
Value held_loop();
int held_place_before(Value application, Writer c);
const char* held_call_family(int place);
void write_held_place_after(Value e, Writer c);

// Whether the operand of a walk that calls it with `count` arguments is a closure that the walk
// alone sees, which is then made on the stack (c/opvrt.h); and the computation of such an operand.
bool is_made_for_walk(Value operand, int count);
void compute_operand_of_walk(Value operand, int count, Writer c);

// A short list of `lst` that a `let` binds is made on the stack where the analysis left the binding
// in its frame and every use of it in the body is a read that is written for such a list
// (c/opvrt.h). The computation of a value that a `let` binds; whether the application is the `lst`
// whose list is made so; and whether it is such a read, of a list that may be on the stack.
void compute_bound_value(Value let, Value binding, Value value, Writer c);
bool makes_stacked_list(Value application);
bool reads_stacked_list(Value application, Writer c);

// Whether the application is written with the call macros, and not as one of the steps that
// write_call makes of some calls.
bool is_made_by_call_macros(Value application, Writer c);

// Writes the whole C file of a program, to a port or to the file of that name.
void write_c_code(Value port, Value tree, Value program, Value module);
void write_c_file(Value path, Value tree, Value program, Value module);

// A large file is built in parts at once, each of which builds the code of some of its functions
// (c/dllentry.c). The part that builds the definition's code, or -1 while the file being written
// is built whole; and the number of parts of the file that this thread wrote last.
int part_of(Value definition);
int parts_of_last_file();

// The next library that this thread enters was compiled from a form of `module`, and means the very
// bindings that the form refers to. #f withdraws this.
void expect_library_of(Value module);

// The path of a file in an application's build directory. Makes the directories on the way.
Value build_file(Value loader, Value relpath);

// The relative path of a C file that a module uses.
Value c_file_relpath(Value entry);

// Where an application build looks for the source of the named module.
Value source_file(Value name);

// A module for an application's loader that stands for the compiled-in module of that name; #f if
// there is none, or if the application has a source of its own for it.
Value stand_in_for(Value name, Value loader);

}  // namespace vob
