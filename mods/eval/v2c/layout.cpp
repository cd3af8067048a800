// The sections of a generated file.
#include <algorithm>
#include <map>
#include <vector>

#include "eval/module/references.h"
#include "eval/v2c/internal.h"
#include "vob/support/ports.h"
#include "vob/support/tables.h"

namespace vob {
namespace {

constexpr const char* revision = "1.0";

Value header_name(Value entry) {
  if (entry.is(Sym)) {
    const Value name = sym_name(entry);
    return as_text(name).starts_with('<') && as_text(name).ends_with(".h>") ? name : False;
  }
  if (!entry.is_str() || !text_of(entry).ends_with(".h")) return False;
  return joined('"', text_of(entry), '"');
}

void write_header(Value out, Value module) {
  const Writer c(out);
  c.text("/* VOB 2 C $REVISION: ", revision, " $ \n  */\n\n#include \"vrt.h\"\n");
  if (compiling_for_loading()) c.line("#include \"dlvrt.h\"");
  for (Value entry : elements(module_uses_c_includes(module)))
    if (const Value header = include_filename(entry)) c.line("#include ", header);
  // Only the main functions, which run once, give source locations. A function of its own would
  // cost the C compiler more than these calls in their place.
  c.line(
      "\n#define sloc(line) YPsrc_loc(YPib((P)(line)), ",
      [&] { generate_quotation(out, module_name(module)); }, ")");
}

Value as_comment_text(Value name) {
  TextBuffer text;
  for (const char c : as_text(to_str(name))) {
    const char before = text.empty() ? ' ' : text.back();
    if ((before == '*' && c == '/') || (before == '/' && c == '*')) text.add(' ');
    text.add(c);
  }
  return text.str();
}

void write_global_binding(Value out, Value imported, Value binding) {
  if (!is_variable(binding)) return;
  const char* const prefix = has_kind(binding, "runtime"_sym)   ? "RTV"
                             : has_kind(binding, "dynamic"_sym) ? "DYN"
                                                                : "";
  Writer(out).line(prefix, imported ? "EXT(" : "DEF(", name_of(binding), ",",
                   mangle_string_literal(binding_module_name(binding)), ",",
                   mangle_string_literal(binding_name(binding)), ");");
}

struct NamedBinding {
  Value name, binding;
};

// The table of referenced bindings keeps them in no fixed order, and a form must give the same text
// each time.
Value in_order_of_names(Value bindings) {
  Buffer<NamedBinding> named;
  for (Value binding : elements(bindings))
    if (is_variable(binding)) named.add({mangle_binding(binding), binding});
  std::sort(named.begin(), named.end(), [](const NamedBinding& a, const NamedBinding& b) {
    return as_text(a.name) < as_text(b.name);
  });
  ValueBuffer sorted;
  for (const NamedBinding& entry : named) sorted.add(entry.binding);
  return sorted.list();
}

void write_global_environment(Value out, Value module) {
  Writer(out).line("\n/* MODULE ENVIRONMENT: ", as_comment_text(module_name(module)), " */\n");
  const Value declared = fab(StrTab, 0);
  const auto declare_all = [&](Value bindings) {
    for (Value binding : elements(bindings))
      if (is_variable(binding) && enter_once(declared, mangle_binding(binding)))
        generate_global_binding(out, !binding_native_to_p(binding, module), binding);
  };
  if (!compiling_for_loading()) declare_all(bindings_in(module_target_environment(module)));
  declare_all(in_order_of_names(module_referenced_bindings(module)));
}

template <class Visit>
void for_each_node_in_file(Value program, Value module, const Visit& visit) {
  for (Value roots : {program_definitions(program), module_c_forms(module)})
    for (Value root : elements(roots)) for_each_node(root, visit);
}

// The converter's record is not enough: a nested load empties it, and a tree may be older than it.
void record_variables_used(Value program, Value module) {
  const Value referenced = module_referenced_bindings(module);
  for_each_node_in_file(program, module, [&](Value node) {
    const Value binding = node.is(ModuleBindingReference) ? reference_binding(node)
                          : node.is(GlobalAssignment)     ? assignment_binding(node)
                                                          : False;
    if (binding && is_variable(binding)) elt_setter(binding, referenced, binding);
  });
}

// A function that a variable holds may be entered directly when nothing in the file assigns the
// variable otherwise, and when a call with the right count has nothing to check.
bool may_be_entered_directly(Value definition) {
  return definition.is(AstMethod) && !definition.is(AstGeneric) && !dispatcher_p(definition) &&
         !function_nary_p(definition) && as_int(function_arity(definition)) <= 5 &&
         all_items(function_bindings(definition),
                   [](Value binding) { return bool(unconstrained_type_p(binding_type(binding))); });
}

Value defined_function(Value assignment) {
  const Value value = value_node(assignment_form(assignment));
  if (assignment.is(AstMethodDefinition) || assignment.is(AstGenericDefinition) ||
      !value.is(ClosureCreation) || !is_end(closure_creation_free(value)) ||
      closure_creation_signature(value))
    return False;
  const Value definition = elt(the_definitions.get(), closure_creation_index(value));
  return may_be_entered_directly(definition) ? definition : False;
}

// The definition whose entry a call may take, when `entries` gives the definitions of bindings.
Value entered_definition(Value entries, Value callee, Value e) {
  if (!callee.is(ModuleBindingReference)) return False;
  const Value definition = elt_or(entries, reference_binding(callee), False);
  return definition && count_items(application_arguments(e)) == as_int(function_arity(definition))
             ? definition
             : False;
}

// Without a declaration, C would cut the value down to an int. The run-time's header declares the
// primitives of the boot module.
void declare_foreign_primitives(Value out, Value program, Value module) {
  const Writer c(out);
  const Value declared = fab(Tab, 0);
  for_each_node_in_file(program, module, [&](Value node) {
    if (!node.is(PredefinedApplication)) return;
    const Value binding = application_binding(node);
    if (binding_native_to_p(binding, module) ||
        binding_module_name(binding) == k_vob_boot_module_name || !enter_once(declared, binding))
      return;
    c.text("extern P ", name_of(binding), " (");
    for (int i = 0, count = count_items(application_arguments(node)); i < count; ++i)
      c.text(i ? ",P" : "P");
    c.line(");");
  });
}

void write_c_forms(Value out, Value forms) {
  const Writer c(out);
  c.text("\n/* C-FORMS: */\n\n");
  for (Value c_form : elements(forms)) {
    c.node(c_form);
    c.text("\n");
  }
}

// While a file is written, the part that builds each function's code, by the function's index.
// Empty when the file is built whole.
thread_local std::vector<int> function_parts;
thread_local int file_parts = 1;

constexpr int most_parts = 4;
// A part costs a start of the compiler and the headers, which only a file of some size repays.
constexpr int least_nodes_in_parts = 150;
// What a function costs the compiler beyond its nodes: its frame and the macros around it.
constexpr int nodes_per_function = 20;

int node_count(Value definition) {
  int count = 0;
  for_each_node(definition, [&](Value) { ++count; });
  return count;
}

// The first of the functions joined with `index`: a function is built with those that it makes
// closures of, so that the C compiler may open their code where it walks a collection in place.
int group_of(std::vector<int>& joined_with, int index) {
  while (joined_with[index] != index) index = joined_with[index] = joined_with[joined_with[index]];
  return index;
}

// Deals the functions of the file out to parts of about equal size, the largest first, with the
// main functions in part 0. A primitive may be inlined into any function, and C-forms may define
// anything, so a file with either is built whole, as is one that the system does not load.
void plan_parts(Value program, Value module) {
  function_parts.clear();
  file_parts = 1;
  if (!compiling_for_loading() || !is_end(module_c_forms(module))) return;
  const Value mains = form_definitions(program_form(program));
  const int count = as_int(len(program_definitions(program)));
  std::vector<int> weights(count, 0), joined_with(count);
  for (int i = 0; i < count; ++i) joined_with[i] = i;
  int in_mains = 0, total = 0, functions = 0;
  for (Value definition : elements(program_definitions(program))) {
    const int weight = node_count(definition);
    if (definition.is(AstPrimitive)) {
      if (!any_item(mains, [&](Value main) { return main == definition; })) return;
      in_mains += weight;
      continue;
    }
    const int index = as_int(function_index(definition));
    if (index < 0 || index >= count) return;
    weights[index] = weight + nodes_per_function;
    total += weights[index];
    ++functions;
    for_each_node(definition, [&](Value node) {
      if (!node.is(ClosureCreation)) return;
      const int made = as_int(closure_creation_index(node));
      if (made >= 0 && made < count)
        joined_with[group_of(joined_with, made)] = group_of(joined_with, index);
    });
  }
  if (functions < 2 || total < least_nodes_in_parts) return;
  struct Group {
    int first, weight;
  };
  std::vector<Group> groups;
  for (int i = 0; i < count; ++i)
    if (const int first = group_of(joined_with, i); first != i) weights[first] += weights[i];
  for (int i = 0; i < count; ++i)
    if (group_of(joined_with, i) == i && weights[i] > 0) groups.push_back({i, weights[i]});
  const int parts = std::min<int>(most_parts, groups.size());
  if (parts < 2) return;
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.weight > b.weight; });
  // The main functions are built without optimisation, at a small part of the cost.
  std::vector<int> load(parts, 0), part_of_group(count, 0);
  load[0] = in_mains / 4;
  for (const Group& group : groups) {
    const int lightest = std::min_element(load.begin(), load.end()) - load.begin();
    load[lightest] += group.weight;
    part_of_group[group.first] = lightest;
  }
  function_parts.resize(count);
  for (int i = 0; i < count; ++i) function_parts[i] = part_of_group[group_of(joined_with, i)];
  file_parts = parts;
}

Value write_module(Value out, Value, Value program, Value module) {
  plan_parts(program, module);
  generate_header(out, module);
  while_holding(references_lock, [&] {
    record_variables_used(program, module);
    return generate_global_environment(out, module);
  });
  generate_quotation_forwards(out, program_quotations(program));
  generate_function_forwards(out, program_definitions(program));
  declare_foreign_primitives(out, program, module);
  generate_c_forms(out, module_c_forms(module));
  generate_function_bodies(out, program_definitions(program));
  if (!compiling_for_loading()) generate_module_info(out, module);
  generate_module_init(out, module, program_form(program));
  generate_trailer(out);
  return program;
}

}  // namespace

int part_of(Value definition) {
  if (file_parts == 1) return -1;
  if (definition.is(AstPrimitive)) return 0;
  const int index = as_int(function_index(definition));
  return index < int(function_parts.size()) ? function_parts[index] : 0;
}

int parts_of_last_file() { return file_parts; }

Value direct_entries_of(Value program, Value module) {
  const Value entries = fab(Tab, 0), counts = fab(Tab, 0);
  ListBuilder bindings;
  for_each_node_in_file(program, module, [&](Value node) {
    if (!node.is(GlobalAssignment)) return;
    const Value binding = assignment_binding(node);
    const int count = as_int(elt_or(counts, binding, 0));
    if (count == 0) bindings.add(binding);
    elt_setter(count + 1, counts, binding);
    elt_setter(has_kind(binding, "global"_sym) ? defined_function(node) : False, entries, binding);
  });
  for (Value binding : list_items(bindings.list()))
    if (as_int(elt(counts, binding)) != 1) elt_setter(False, entries, binding);
  // Only a function that some call of a method may enter gets an entry.
  for (Value definition : elements(program_definitions(program)))
    if (!definition.is(AstPrimitive))
      for_each_node(definition, [&](Value node) {
        if (!node.is(RegularApplication)) return;
        const Value callee = value_node(application_function(node));
        if (const Value entered = entered_definition(entries, callee, node))
          elt_setter(entered, entries, entered);
      });
  return entries;
}

Value direct_callee(Value e) {
  const Value entries = the_direct_entries.get();
  if (!entries) return False;
  const Value callee =
      in_statement_mode() ? value_node(application_function(e)) : application_function(e);
  const Value definition = entered_definition(entries, callee, e);
  return definition && has_direct_entry(definition) ? definition : False;
}

Value bindings_in(Value environment) {
  ListBuilder* const bindings = heap_copy(ListBuilder());
  do_static_global_bindings(closure({"b"}, [=](Value b) { bindings->add(b); }), environment);
  return bindings->list();
}

namespace {

bool is_call_of_one_value(Value node) {
  return node.is(RegularApplication) && !node.is(MethodApplication) &&
         count_items(application_arguments(node)) == 1;
}

// Counts the uses of each key that are not calls of it with one value.
struct OtherUses {
  std::map<std::pair<P, long>, int> counts;

  void add(Value key, long position, int n) { counts[{key.word(), position}] += n; }
  bool none(Value key, long position) const {
    const auto found = counts.find({key.word(), position});
    return found == counts.end() || found->second == 0;
  }
};

}  // namespace

// A closure's definition sees its captured values by position, in bindings of its own. The
// positions that it only calls are counted first; then each exit's binding, whose references in the
// function around it are the callee of such a call, or a capture at such a position.
Value called_exits_of(Value program, Value module) {
  const Value definitions = program_definitions(program);
  OtherUses free;
  for (Value definition : elements(definitions))
    for_each_node(definition, [&](Value node) {
      if (node.is(FreeReference)) free.add(definition, as_int(reference_offset(node)), 1);
      if (!is_call_of_one_value(node)) return;
      const Value callee = application_function(node);
      if (callee.is(FreeReference)) free.add(definition, as_int(reference_offset(callee)), -1);
    });

  OtherUses local;
  ListBuilder exits, captures;
  for_each_node_in_file(program, module, [&](Value node) {
    if (node.is(ExitBlock)) {
      exits.add(head_of(fix_let_bindings(exit_block_let(node))));
    } else if (node.is(LocalReference)) {
      local.add(reference_binding(node), 0, 1);
    } else if (node.is(LocalAssignment)) {
      local.add(assignment_binding(node), 0, 1);
    } else if (node.is(ClosureCreation)) {
      captures.add(node);
      const Value definition = elt(definitions, closure_creation_index(node));
      long position = 0;
      for (Value captured : list_items(closure_creation_free(node))) {
        if (captured.is(LocalReference) && free.none(definition, position))
          local.add(reference_binding(captured), 0, -1);
        ++position;
      }
    } else if (is_call_of_one_value(node) && application_function(node).is(LocalReference)) {
      local.add(reference_binding(application_function(node)), 0, -1);
    }
  });

  // The answer gives the exits' bindings, and for each definition of a closure that captures them
  // the positions at which every closure of it does.
  const Value called = fab(Tab, 0);
  for (Value binding : list_items(exits.list()))
    if (local.none(binding, 0)) elt_setter(True, called, binding);
  OtherUses others;
  for (Value closure : list_items(captures.list())) {
    const Value definition = elt(definitions, closure_creation_index(closure));
    long position = 0;
    for (Value captured : list_items(closure_creation_free(closure))) {
      const bool exit =
          captured.is(LocalReference) && bool(elt_or(called, reference_binding(captured), False));
      others.add(definition, position++, exit ? 0 : 1);
    }
  }
  for (Value closure : list_items(captures.list())) {
    const Value definition = elt(definitions, closure_creation_index(closure));
    const long count = count_items(closure_creation_free(closure));
    const Value positions = fab(Tab, 0);
    for (long position = 0; position < count; ++position)
      if (others.none(definition, position)) elt_setter(True, positions, Value(int(position)));
    if (length_of(positions) > 0) elt_setter(positions, called, definition);
  }
  return called;
}

void write_c_code(Value port, Value tree, Value program, Value module) {
  survey_code(program);
  // Closures find their definitions by index.
  dynamic_let(the_definitions, as(Vec, program_definitions(program)), [&] {
    dynamic_let(the_direct_entries, direct_entries_of(program, module), [&] {
      dynamic_let(the_called_exits, called_exits_of(program, module),
                  [&] { generate_c_module(port, tree, program, module); });
    });
  });
}

void write_c_file(Value path, Value tree, Value program, Value module) {
  with_open_port(FileOutPort, path, [&](Value port) { write_c_code(port, tree, program, module); });
}

void define_file_layout() {
  define_function(include_filename, {"x"}, header_name);
  define_function(pp, {"x", "out"}, [](Value x, Value out) { return write(out, x); });
  define_function(generate_header, {"out", {"module", Module}}, write_header);
  define_function(generate_trailer, {"out"},
                  [](Value out) { Writer(out).line("\n/* END OF GENERATED CODE. */"); });
  define_function(generate_global_binding, {"out", "imported?", {"binding", ModuleBinding}},
                  write_global_binding);
  define_function(generate_global_environment, {"out", {"module", Module}},
                  write_global_environment);
  define_function(generate_c_forms, {"out", "forms"}, write_c_forms);
  define_function(generate_c_module, {"out", "ast", "program", {"module", Module}}, write_module);
}

}  // namespace vob
