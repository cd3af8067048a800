// Conditionals, sequences, loops, binding forms, exits and handlers in C.
#include "eval/v2c/internal.h"

namespace vob {
namespace {

void write_branch(Value e, Value branch, Writer c) {
  c.node(branch);
  if (program_register(e)) c.expression(e, value_of(branch));
}

// Whether the test of the node can be written without its bindings, as an expression needs.
Value truth_of(Value condition) {
  return in_statement_mode() || !condition.is(FixLet) ? bb_p(condition) : False;
}

void write_test(Value condition, Value c_truth, Writer c) {
  c_truth ? c.text(value_of(c_truth)) : c.text(value_of(condition), " != ", false_name());
}

// An alternative whose else-branch is again one, as a `cond` or a `case` becomes, is written as a
// flat run of tests, each of whose branches leaves the block with the value of the first: neither
// this writer nor the C compiler then nests once for each test.
void write_chain(Value e, Writer c) {
  c.line("do {");
  const Writer inside = c.deeper();
  Value link = e;
  for (; link.is_exactly(Alternative); link = alternative_alternant(link), safe_point()) {
    const Value condition = alternative_condition(link);
    const Value c_truth = truth_of(condition);
    inside.compute(condition);
    inside.line(
        "if (", [&] { write_test(condition, c_truth, inside); }, ") {");
    write_branch(e, alternative_consequent(link), inside.deeper());
    inside.deeper().line("break;");
    inside.line("}");
  }
  write_branch(e, link, inside);
  c.line("} while (0);");
}

void write_alternative(Value e, Writer c) {
  const Value condition = alternative_condition(e);
  const Value consequent = alternative_consequent(e), alternant = alternative_alternant(e);
  // As an expression, the body of a `let` cannot be written without its bindings.
  const Value c_truth = truth_of(condition);
  const auto test = [&] { write_test(condition, c_truth, c); };
  if (!in_statement_mode())
    return c.text("((", test, ") ? ", value_of(consequent), " : ", value_of(alternant), ")");
  if (alternant.is_exactly(Alternative) && v2c_to_c.as_built()) return write_chain(e, c);

  c.compute(condition);
  c.line("if (", test, ") {");
  write_branch(e, consequent, c.deeper());
  c.line("} else {");
  write_branch(e, alternant, c.deeper());
  c.line("}");
}

void write_bindings(Value e, Writer c) {
  const auto is_checked = [&](Value type) { return !e.is(LowLet) && !unconstrained_type_p(type); };
  for (Value values = fix_let_arguments(e), types = fix_let_types(e), names = fix_let_bindings(e);
       !is_end(values) && !is_end(types) && !is_end(names);
       values = tail_of(values), types = tail_of(types), names = tail_of(names)) {
    const Value value = head_of(values), type = head_of(types);
    c.compute(value);
    if (is_checked(type)) {
      c.compute(type);
      c.step("check_type(", value_of(value), ",", value_of(type), ")");
    }
    c.step(name_of(head_of(names)), " = ", value_of(value));
  }
}

// Blocks and sequences are statements one after the other, the body or the last form of each
// written next: a loop down such a chain, as long as each link is written the same way.
void write_statements(Value e, Writer c) {
  for (Value link = e;; safe_point()) {
    Value next;
    if (is_chain_block(link)) {
      write_bindings(link, c);
      next = fix_let_body(link);
    } else {
      Value rest = link;
      for (; !is_end(tail_of(rest)); rest = tail_of(rest)) c.compute(head_of(rest));
      next = head_of(rest);
    }
    const bool goes_on = (is_chain_block(next) || (next.is_exactly(Sequential) && !is_end(next))) &&
                         v2c_to_c.as_built() && to_pc.as_built();
    if (!goes_on) return c.node(next);
    link = next;
  }
}

void write_sequence(Value e, Writer c) {
  if (!in_statement_mode()) return c.text("(", values_of(e), ")");
  if (e.is_exactly(Sequential) && !is_end(e) && to_pc.as_built()) return write_statements(e, c);
  c.compute_all(e);
}

void write_loop(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const Value number = the_loop_arg_counter.set(as_int(the_loop_arg_counter.get()) + 1);
  loop_continue_setter(number, e);
  c.line("LOOP_", number, ": {");
  if (const int count = count_items(loop_bindings(e)))
    c.deeper().statement("P ", [&] {
      for (int i = 0; i < count; ++i) c.text(i ? ",a" : "a", number, "_", i);
    });
  c.deeper().node(loop_body(e));
  c.line("}");
}

// No variable changes before all the new values are known.
void write_jump(Value e, Writer c) {
  const Value loop = application_loop(e), number = loop_continue(loop);
  c.compute_all(application_arguments(e));
  int i = 0;
  for (Value argument : list_items(application_arguments(e)))
    c.statement("a", number, "_", i++, " = ", value_of(argument));
  i = 0;
  for (Value binding : list_items(loop_bindings(loop)))
    c.statement(name_of(binding), " = a", number, "_", i++);
  c.statement("SAFE_POINT()");
  c.statement("goto LOOP_", number);
}

void write_let(Value e, Writer c) {
  const auto is_checked = [&](Value type) { return !e.is(LowLet) && !unconstrained_type_p(type); };
  // A checked value is named twice, so it must be in a register.
  if (!in_statement_mode() && any_item(fix_let_types(e), is_checked)) return c.block(e);
  if (in_statement_mode() && is_chain_block(e)) return write_statements(e, c);
  c.grouped([&] {
    write_bindings(e, c);
    c.node(fix_let_body(e));
  });
}

// Every shell is bound before any is filled, so that the functions can capture each other.
void write_locals(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const auto for_each_function = [&](auto write) {
    Value closures = locals_functions(e);
    for (Value binding : list_items(locals_bindings(e))) {
      write(binding, head_of(closures));
      closures = tail_of(closures);
    }
  };
  for_each_function([&](Value binding, Value closure) {
    funshell_to_c(binding, closure, c.function, c.depth, c.out);
    c.statement(name_of(binding), " = ", value_of(closure));
  });
  for_each_function([&](Value binding, Value closure) {
    funinit_to_c(binding, closure, c.function, c.depth, c.out);
  });
  c.node(locals_body(e));
}

const char* regs_in(Writer c) { return c.function ? "regs" : "tregs"; }

// Whether the body only calls the exit, with one value, so that it needs no exit function.
bool only_calls(Value body, Value binding) {
  int references = 0, calls = 0;
  for_each_node(body, [&](Value node) {
    if (node.is(LocalReference) && reference_binding(node) == binding) ++references;
    if (!node.is(RegularApplication) || node.is(MethodApplication)) return;
    const Value callee = application_function(node);
    calls += callee.is(LocalReference) && reference_binding(callee) == binding &&
             count_items(application_arguments(node)) == 1;
  });
  return references == calls;
}

// The record of an exit in place lies in the C frame, and the body is written between the two
// calls that open and close it.
void write_exit_block(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const Value let = exit_block_let(e), binding = head_of(fix_let_bindings(let));
  const Value body = fix_let_body(let);
  const bool named = !only_calls(body, binding), token = named && is_called_exit(binding);
  const auto record = [&] { c.text("X", name_of(binding)); };
  const Writer in = c.deeper();
  c.line("{");
  in.line("EXIT_RECORD ", record, ";");
  if (named)
    in.line(name_of(binding), " = vob_open_exit(", regs_in(c), ",&", record,
            token ? ",2);" : ",1);");
  else
    in.line("vob_open_exit(", regs_in(c), ",&", record, ",0);");
  in.line("if (!vob_setjmp(", record, ".landing.jump)) {");
  const Value outer = the_direct_exits.get();
  dynamic_let(the_direct_exits, named && !token ? outer : cons(binding, outer),
              [&] { in.deeper().node(body); });
  in.deeper().line(record, ".landing.value = ", value_of(body), ";");
  in.line("}");
  in.line("vob_close_exit(", regs_in(c), ",&", record, ");");
  in.used_expression(e, record, ".landing.value");
  c.line("}");
}

// A cleanup entry in the C frame, around the body. `opening` writes the arguments of the call that
// opens it after the entry's address.
template <class Opening>
void write_entry_block(Value e, Value body, const char* open, Opening opening, const char* close,
                       Writer c) {
  const Value number = the_loop_arg_counter.set(as_int(the_loop_arg_counter.get()) + 1);
  const auto entry = [&] { c.text("E", number); };
  const auto value = [&] { c.text("V", number); };
  const Writer in = c.deeper(), inner = in.deeper();
  c.line("{");
  in.line("CLEANUP_ENTRY ", entry, ";");
  in.line("P ", value, ";");
  in.line("if (!(", value, " = ", open, "(", regs_in(c), ",&", entry, opening, "))) {");
  inner.line("if (!vob_setjmp(", entry, ".landing.jump)) {");
  inner.deeper().node(body);
  inner.deeper().line(entry, ".landing.value = ", value_of(body), ";");
  inner.line("}");
  inner.line(value, " = ", close, "(", regs_in(c), ",&", entry, ");");
  in.line("}");
  in.used_expression(e, value);
  c.line("}");
}

void write_cleanup_block(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const Value cleanup = cleanup_block_cleanup(e);
  c.compute(cleanup);
  write_entry_block(
      e, cleanup_block_body(e), "vob_open_cleanup", [&] { c.text(",", value_of(cleanup)); },
      "vob_close_cleanup", c);
}

// The handler stands while the body runs in the code around it, as if `%with-monitor` called it.
void write_handler_block(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const Value parts = form(monitor_type(e), monitor_info(e), monitor_test(e), monitor_handler(e));
  c.compute_all(parts);
  write_entry_block(
      e, monitor_main_thunk(e), "vob_open_handler", [&] { c.text(further_values_of(parts)); },
      "vob_close_handler", c);
}

// For a node that hands the values of its children to a function of the run-time.
void define_call_of_children(Value node_class, const char* opening, SourceLine where = {}) {
  const auto write = [=](Value e, Writer c) {
    const Value children = children_of(e);
    c.compute_all(children);
    c.expression(e, opening, values_of(children), ")");
  };
  define_to_c(node_class, write, where);
}

}  // namespace

void define_control_emission() {
  define_dynamic(the_loop_arg_counter, -1);
  define_dynamic(the_direct_exits, Nil);
  define_dynamic(the_called_exits, False);

  define_method(bb_p, {"x"}, [](Value) { return false; });
  define_method(bb_p, {{"x", FixLet}}, [](Value x) { return bb_p(fix_let_body(x)); });
  define_method(bb_p, {{"x", PredefinedApplication}}, [](Value x) {
    const bool is_test = binding_name(application_binding(x)) == "%bb"_sym;
    return is_test ? first(application_arguments(x)) : False;
  });

  define_to_c(Alternative, write_alternative);
  define_to_c(Sequential, write_sequence);
  define_to_c(Loop, write_loop);
  define_to_c(LoopApplication, write_jump);
  define_to_c(FixLet, write_let);
  define_to_c(Locals, write_locals);
  define_to_c(ExitBlock, write_exit_block);
  define_to_c(CleanupBlock, write_cleanup_block);
  define_to_c(HandlerBlock, write_handler_block);
  define_call_of_children(BindExit, "with_exit(");
  define_call_of_children(UnwindProtect, "with_cleanup(");
  define_call_of_children(Monitor, "XCALLN(1,VOB_OWN(YPwith_monitor),5,");
}

}  // namespace vob
