// The C function of each method and primitive, and the statement that makes a method's object.
//
// A method's code and object always have a file-static name of their own, so that a name can be
// defined twice in a file, and so that only its definition assigns the variable.
#include <algorithm>

#include "eval/v2c/internal.h"

namespace vob {
namespace {

auto c_name(Value out, Value method) {
  return [=] { generate_function_binding(out, method); };
}

void write_method_name(Value out, Value method) {
  const Writer c(out);
  const Value binding = function_binding(method);
  c.text("fun_");
  if (binding) c.text(mangle_raw_name(binding.is(Binding) ? binding_name(binding) : binding), "_");
  c.text(function_index(method));
}

// The body means the first of several parameters of one name; the others only need a C name.
void rename_repeated_parameters(Value function) {
  Value taken = Nil;
  for (Value binding : list_items(function_bindings(function))) {
    const std::string_view name = as_text(mangle_binding(binding));
    if (any_item(taken, [&](Value other) { return as_text(mangle_binding(other)) == name; }))
      binding_mangled_name_setter(joined(name, text_of(decimal(count_items(taken)))), binding);
    taken = cons(binding, taken);
  }
}

// `write` writes one parameter.
template <class Write>
auto parameter_list(Value function, Writer c, Write write) {
  return [=] {
    const char* separator = "";
    for (Value binding : list_items(function_bindings(function))) {
      c.text(separator, [&] { write(binding); });
      separator = ",";
    }
  };
}

void write_temporaries(Value temporaries, Value out) {
  for (Value binding : list_items(temporaries))
    Writer(out, False, 1).statement("P ", name_of(binding));
}

void write_registers(Value registers, Value out) {
  const Writer c(out, False, 1);
  const int count = as_int(len(registers)), per_line = as_int(the_registers_per_line);
  for (int i = 0; i < count;) {
    c.line("P ", [&] {
      c.text("T", program_register(elt(registers, i++)));
      for (int n = 1; n < per_line && i < count; ++n)
        c.text(",T", program_register(elt(registers, i++)));
      c.text(";");
    });
  }
}

void declare_locals(Value function, Value out) {
  generate_local_temporaries(function_temporaries(function), out);
  generate_registers(function_registers(function), out);
}

// Writes what only the part of the file that builds the definition's code compiles.
template <class Write>
void in_its_part(Value out, Value definition, const char* before, const Write& write) {
  const int part = part_of(definition);
  if (part < 0) return write();
  Writer(out).text(before, "#if VOB_IN_PART(", part, ")", *before ? "" : "\n");
  write();
  Writer(out).text("#endif\n");
}

void write_primitive_forward(Value out, Value primitive) {
  const Writer c(out);
  in_its_part(out, primitive, "", [&] {
    c.line(compiling_for_loading() ? "static" : "extern", " P ",
           name_of(function_binding(primitive)), " (",
           parameter_list(primitive, c, [=](Value) { c.text("P"); }), ");");
  });
}

void write_primitive_body(Value out, Value primitive) {
  const Writer c(out, primitive, 1);
  rename_repeated_parameters(primitive);
  c.text("\n", compiling_for_loading() ? "static " : "",
         function_inlineable_p(primitive) ? "INLINE " : "", "P ",
         name_of(function_binding(primitive)), "(",
         parameter_list(primitive, c, [=](Value binding) { c.text("P ", name_of(binding)); }),
         ") {\n");
  declare_locals(primitive, out);
  c.text("DEFCREGS();\n");
  c.node(function_body(primitive));
  generate_return(primitive, False, 1, out);
  c.text("}\n");
}

void write_primitive_code(Value out, Value primitive) {
  in_its_part(out, primitive, "\n", [&] { write_primitive_body(out, primitive); });
}

void fetch_arguments(Value method, Writer c) {
  const int required = as_int(function_arity(method));
  int i = 0;
  for (Value binding : list_items(function_bindings(method))) {
    const bool is_rest = i == required;
    c.statement(is_rest ? "NARGS(" : "ARG(", name_of(binding), ", ", i, ")");
    if (is_rest && !binding_dynamic_extent_p(binding))
      c.statement("COPY_NARGS(", name_of(binding), ", ", i, ")");
    ++i;
  }
}

// The entry of a function that calls may enter directly, with the base of its frame and a C
// parameter for each argument: its code only passes them on.
void write_entry_head(Value out, Value method) {
  const Writer c(out, method, 1);
  const char* const comma = is_end(function_bindings(method)) ? "" : ",";
  int i = 0;
  c.text("\nLOCCODEDEF(", c_name(out, method), ") {\n");
  c.statement("return ", c_name(out, method), "_entry(regs,ENTRYBASE(",
              as_int(function_arity(method)), ")", comma,
              parameter_list(method, c, [&](Value) { c.text("ENTRYARG(", i++, ")"); }), ")");
  c.text("}\n\nLOCFUN P ", c_name(out, method), "_entry(REGS* regs,P* vob_base", comma,
         parameter_list(method, c, [=](Value binding) { c.text("P ", name_of(binding)); }),
         ") {\n");
}

// Beyond so many calls, a method's calls are made out of line.
constexpr int most_calls_in_place = 256;

thread_local CodeSurvey survey_of_file;

// The children of a function are its signature and its body; only the calls of a method's body
// count. The walk ends once nothing more it could find would change the survey.
void survey_function(Value definition, CodeSurvey& survey) {
  const Value self = function_binding(definition);
  const auto is_hot = [&](Value node) {
    return node.is(Loop) ||
           (self.is(Binding) && node.is(RealReference) && reference_binding(node) == self);
  };
  const bool counts_calls = !definition.is(AstPrimitive);
  bool hot = survey.is_hot || any_node(function_signature(definition), is_hot);
  int calls = 0;
  any_node(function_body(definition), [&](Value node) {
    if (!hot) hot = is_hot(node);
    if (counts_calls && node.is(RegularApplication)) ++calls;
    return hot && (!counts_calls || calls > most_calls_in_place);
  });
  survey.is_hot = hot;
  if (calls > most_calls_in_place) survey.methods_with_many_calls.push_back(definition.word());
}

thread_local P method_with_calls_apart = 0;

// Whether the node's code can neither call nor signal: constants, quotations, locals, and choices
// among them.
bool calls_nothing(Value node) {
  if (node.is(Constant) || node.is(LocalReference)) return true;
  if (node.is(ModuleBindingReference)) return has_kind(reference_binding(node), "quotation"_sym);
  return node.is(Alternative) && calls_nothing(alternative_condition(node)) &&
         calls_nothing(alternative_consequent(node)) && calls_nothing(alternative_alternant(node));
}

// A method that takes its arguments as they lie, has no result to check and whose body calls
// nothing links no frame (c/vrt.h).
bool is_leaf(Value method) {
  return !function_nary_p(method) && unconstrained_type_p(function_value(method)) &&
         calls_nothing(function_body(method));
}

void write_method_body(Value out, Value method) {
  const Writer c(out, method, 1);
  const P outer = method_with_calls_apart;
  const std::vector<P>& apart = survey_of_file.methods_with_many_calls;
  method_with_calls_apart =
      std::find(apart.begin(), apart.end(), method.word()) != apart.end() ? method.word() : 0;
  struct Restore {
    P outer;
    ~Restore() { method_with_calls_apart = outer; }
  } restore{outer};
  rename_repeated_parameters(method);
  const bool has_entry = has_direct_entry(method);
  if (has_entry) {
    write_entry_head(out, method);
  } else {
    c.text("\nLOCCODEDEF(", c_name(out, method), ") {\n");
    if (!is_end(function_bindings(method)))
      c.statement("P ",
                  parameter_list(method, c, [=](Value binding) { c.text(name_of(binding)); }));
  }
  declare_locals(method, out);
  const bool leaf = is_leaf(method);
  if (has_entry)
    c.text(leaf ? "LEAF_ENTRY(" : "LINK_ENTRY(", as_int(function_arity(method)), ");\n");
  else
    c.text(leaf ? "LINK_LEAF();\n" : "LINK_STACK();\n");
  if (!has_entry) fetch_arguments(method, c);
  c.node(function_body(method));
  if (leaf) {
    c.statement("return ", value_of(function_body(method)));
  } else {
    c.text("UNLINK_STACK();\n");
    generate_return(method, method, 1, out);
  }
  c.text("}\n");
}

void write_method_code(Value out, Value method) {
  in_its_part(out, method, "\n", [&] { write_method_body(out, method); });
}

// Whether the function takes just two arguments, and its code never looks at the second: a handler
// that never resumes, to which the system need not give a function to resume with.
bool ignores_second_argument(Value method) {
  const Value bindings = function_bindings(method);
  if (as_int(function_arity(method)) != 2 || count_items(bindings) != 2) return false;
  const Value second = head_of(tail_of(bindings));
  const auto looks = [&](Value node) {
    return (node.is(LocalReference) && reference_binding(node) == second) ||
           (node.is(LocalAssignment) && assignment_binding(node) == second);
  };
  return !any_node(function_signature(method), looks) && !any_node(function_body(method), looks);
}

// Whether the function takes no arguments and its code does nothing but answer true: the test of a
// handler that is always active, which the search need not call.
bool only_answers_true(Value method) {
  if (as_int(function_arity(method)) != 0 || function_nary_p(method)) return false;
  const Value body = function_body(method);
  return body.is(Constant) && constant_value(body) == True &&
         unconstrained_type_p(function_value(method));
}

void write_closure_structure(Value method, Value f, int d, Value out) {
  const Writer c(out, f, d);
  const Value line = program_line(method);
  const Value description =
      form(function_signature(method), function_debug_name(method), function_names(method));
  const char* const mark = ignores_second_argument(method) ? "vob_mark_ignoring_second("
                           : only_answers_true(method)     ? "vob_mark_answering_true("
                                                           : nullptr;
  c.compute(function_signature(method));
  c.expression(
      method, c_name(out, method), " = ", mark ? mark : "", "YPfab_met",
      function_inlineable_p(method) ? "_inlineable(" : "(",
      [&] { generate_function_body_reference(out, method); }, further_values_of(description), ",",
      [&] { line ? c.text("sloc(", line, ")") : c.text(false_name()); }, ",",
      value_of(function_source(method)), mark ? "))" : ")");
}

void write_top_level_form(Value e, Writer c) {
  generate_quotations(c.out, form_quotations(e));
  generate_functions(form_definitions(e), c.function, c.depth, c.out);
  c.compute(form_program(e));
  c.used_expression(e, value_of(form_program(e)));
}

bool has_dispatcher_name(Value definition) {
  const Value binding = function_binding(definition);
  if (!binding.is(ModuleBinding)) return false;
  constexpr std::string_view ending = "-dispatch";
  const std::string_view name = as_text(to_str(binding_name(binding)));
  return name == "%dispatch" ||
         (name.ends_with(ending) && name.find(ending) == name.size() - ending.size());
}

void define_section(FunctionVariable& section, const char* heading, FunctionVariable& write_one,
                    SourceLine where = {}) {
  const auto write = [heading, one = &write_one](Value out, Value definitions) {
    Writer(out).text(heading);
    for (Value definition : elements(definitions)) (*one)(out, definition);
  };
  define_function(section, {"out", "definitions"}, write, where);
}

}  // namespace

void survey_code(Value program) {
  survey_of_file = {};
  for (Value definition : elements(program_definitions(program)))
    survey_function(definition, survey_of_file);
}

const CodeSurvey& survey_of_last_file() { return survey_of_file; }

bool makes_calls_apart(Value function) {
  return method_with_calls_apart && function.word() == method_with_calls_apart;
}

void define_function_emission() {
  the_registers_per_line = 16;
  define_function(generate_local_temporaries, {"temps", "out"}, write_temporaries);
  define_function(generate_registers, {{"regs", Vec}, "out"}, write_registers);
  define_function(dispatcher_p, {"definition"}, Log, has_dispatcher_name);

  define_function(generate_function_binding, {"out", "defn"}, write_method_name);
  define_function(generate_function_body_reference, {"out", "defn"}, [](Value out, Value method) {
    Writer(out).text("FUNCODEREF(", c_name(out, method), ")");
  });

  define_method(generate_function_forward, {"out", "defn"}, [](Value out, Value method) {
    const Writer c(out);
    c.line("LOCFOR(", c_name(out, method), ");");
    if (has_direct_entry(method))
      c.line("LOCFUN P ", c_name(out, method), "_entry(REGS*,P*",
             is_end(function_bindings(method)) ? "" : ",",
             parameter_list(method, c, [=](Value) { c.text("P"); }), ");");
  });
  define_method(generate_function_forward, {"out", {"defn", AstPrimitive}},
                write_primitive_forward);
  define_section(generate_function_forwards, "\n/* FUNCTIONS: */\n\n", generate_function_forward);

  define_method(
      generate_return, {"defn", "f", "d", "out"}, [](Value method, Value f, int d, Value out) {
        Writer(out, f, d).statement(unconstrained_type_p(function_value(method)) ? "QRET(" : "RET(",
                                    value_of(function_body(method)), ")");
      });
  define_method(generate_return, {{"defn", AstPrimitive}, "f", "d", "out"},
                [](Value primitive, Value f, int d, Value out) {
                  Writer(out, f, d).statement("return ", value_of(function_body(primitive)));
                });

  define_method(generate_function_code, {"out", "defn"}, write_method_code);
  define_method(generate_function_code, {"out", {"defn", AstPrimitive}}, write_primitive_code);
  define_section(generate_function_bodies, "\n/* FUNCTION CODES: */\n", generate_function_code);

  define_function(generate_closure_structure, {"defn", "f", "d", "out"}, write_closure_structure);
  define_function(generate_functions, {"definitions", "f", "d", "out"},
                  [](Value definitions, Value f, Value d, Value out) {
                    for (Value method : list_items(reversed_items(definitions)))
                      if (!method.is(AstPrimitive)) generate_closure_structure(method, f, d, out);
                  });
  define_to_c(TopLevelForm, write_top_level_form);
}

}  // namespace vob
