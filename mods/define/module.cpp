// What the layer knows of the native modules that have been entered: their names, for source
// locations, and the names of their variables.
#include "define/internal.h"

namespace vob {
namespace {

constexpr size_t max_modules = 128;
// At least one entry has to stay null, because a null entry is what ends the search for a variable
// that is not in the table.
constexpr size_t max_variables = 8192;

// Kept in the order of entry. Only addresses are stored, so a record has to outlive every later
// lookup.
const MODULE_INFO* entered[max_modules];
size_t entered_count;

// Open addressing by the variable's address, with the record of the module that owns each.
const BINDING_INFO* variables[max_variables];
const MODULE_INFO* owners[max_variables];

// Gives the slot that holds `variable`, or else the empty one where it belongs, so the same search
// serves to insert and to look up. With words of 8 bytes, address 65552 gives 8194 and so slot 2;
// if another variable has that, slot 3 is tried.
size_t slot_of(const void* variable) {
  size_t i = reinterpret_cast<size_t>(variable) / sizeof(P);
  while (variables[i % max_variables] && variables[i % max_variables]->variable != variable) ++i;
  return i % max_variables;
}

const BINDING_INFO*& entry_for(const void* variable) { return variables[slot_of(variable)]; }

// A module's sources lie at its path below mods/, so the longest path that fits is the owner's.
std::string_view module_of_file(std::string_view file) {
  constexpr std::string_view root = "mods/";
  // The last "mods/" counts, so directories above the source tree may bear that name too:
  // "/a/mods/b/mods/eval/ast.cpp" becomes "eval/ast.cpp".
  if (const size_t at = file.rfind(root); at != file.npos) file.remove_prefix(at + root.size());
  std::string_view best = "vob";
  for (size_t i = 0; i < entered_count; ++i) {
    const std::string_view path = entered[i]->name;
    // Starting from "vob", only a path of more than three characters can win. If both "eval/ast"
    // and "eval/ast-eval" are entered, "eval/ast-eval/calls.cpp" goes to the second, in whichever
    // order they came.
    if (path.size() > best.size() && file.starts_with(path)) best = path;
  }
  return best;
}

constexpr std::string_view rest_mark = "...";

}  // namespace

// The variables are recorded before `main` runs, since its definitions ask for their names and
// owners. The bindings end at a null name; one without a variable is passed over.
void run_module_main(const MODULE_INFO& record, void (*main)()) {
  entered[entered_count++] = &record;
  for (const BINDING_INFO* binding = record.bindings; binding->name; ++binding)
    if (binding->variable) {
      const size_t slot = slot_of(binding->variable);
      variables[slot] = binding;
      owners[slot] = &record;
    }
  if (main) main();
}

// The latest module entered, which it remains after its `main` has returned. At least one must
// have been entered.
Value module_being_entered() { return intern(entered[entered_count - 1]->name); }

Value name_of_variable(const void* variable) {
  const BINDING_INFO* const binding = entry_for(variable);
  if (!binding) YPbreak(P("A variable was defined before its module was entered."));
  return intern(binding->name);
}

Value module_of_variable(const void* variable) {
  const size_t slot = slot_of(variable);
  if (!variables[slot]) YPbreak(P("A variable was defined before its module was entered."));
  return intern(owners[slot]->name);
}

Value source_location(SourceLine where) {
  // Definitions come in runs from one file. The symbol table keeps the symbol alive.
  static thread_local const char* last_file;
  static thread_local Value last_module;
  // Compares addresses, not text. The same path at another address only costs a second lookup.
  if (where.file != last_file) {
    last_module = intern(module_of_file(where.file));
    last_file = where.file;
  }
  return Value::from_word(YPsrc_loc(YPib(where.line), last_module.word()));
}

// A parameter whose name ends in the mark takes the rest and has no spec. For "x" and "more..."
// the list holds one type, the arity is 1, and 1 < 2 makes the signature n-ary.
Value make_signature(Parameters parameters, Value result_type) {
  ListBuilder specs;
  int arity = 0;
  for (const Parameter& parameter : parameters) {
    if (std::string_view(parameter.name).ends_with(rest_mark)) break;
    specs.add(parameter.type);
    ++arity;
  }
  const bool nary = size_t(arity) < parameters.size();
  return Value::from_word(
      YPsig(specs.list().word(), YPbb(nary), YPib(arity), result_type.word(), Ynil));
}

// The rest parameter is listed too, without its mark, so an n-ary function has one name more than
// it has specs.
Value parameter_names(Parameters parameters) {
  ListBuilder names;
  for (const Parameter& parameter : parameters) {
    std::string_view name = parameter.name;
    if (name.ends_with(rest_mark)) name.remove_suffix(rest_mark.size());
    names.add(intern(name));
  }
  return names.list();
}

void refuse_definition(const char* problem, SourceLine where) {
  TextBuffer message;
  message.add(where.file);
  message.add(':');
  message.add_decimal(where.line);
  message.add(": ");
  message.add(problem);
  YPbreak(P(bytes_of(message.str())));
}

Value make_function(Value name, Parameters parameters, Value result_type, const Native& body,
                    SourceLine where) {
  const Value sig = make_signature(parameters, result_type);
  // Both counts include the rest parameter. Slot 1 of the signature is the n-ary flag set above.
  if (int(parameters.size()) != body.parameter_count || bool(sig.slot(1)) != body.nary)
    refuse_definition("the parameters do not match those of the body", where);
  // A null type comes from a class variable whose definition has not run yet.
  for (const Parameter& parameter : parameters)
    if (parameter.type.is_null()) refuse_definition("a parameter's type is not made yet", where);
  if (result_type.is_null()) refuse_definition("the result type is not made yet", where);

  const P function =
      YPfab_met(body.code, sig.word(), name.word(), parameter_names(parameters).word(),
                source_location(where).word(), YPfalse);
  // A body without captures needs no closure; the bare method is the function.
  if (!body.captures) return Value::from_word(function);
  const P closure = vob_make_closure(tregs, function, body.capture_words);
  // Copied as plain words, with no constructor run, so a body may capture only what survives that.
  // The caller's copy is not needed afterwards.
  __builtin_memcpy(VOB_ENV_VALUES(closure), body.captures, body.capture_words * sizeof(P));
  return Value::from_word(closure);
}

void define_dynamic(DynamicVariable& variable, Value initial) {
  // `set` finds its place through the index, so the index comes first. Only the running thread's
  // table receives the initial value here.
  DYNFAB(&variable.index);
  variable.set(initial);
}

// The function takes one argument of any class and ignores it. As it captures `x`, it becomes a
// closure.
Value Initial::constant(Value x, SourceLine where) {
  return make_function(
      False, {"x"}, Value::at(vob_boot_classes[VOB_ANY]), [x](Value) { return x; }, where);
}

}  // namespace vob
