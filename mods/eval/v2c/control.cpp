// Conditionals, sequences, loops, binding forms, exits and handlers in C.
#include <algorithm>
#include <iterator>
#include <utility>

#include "eval/v2c/internal.h"
#include "opvrt.h"

namespace vob {

// The variables of the operators whose fast paths rest on their guards, by their C names.
#define VOB_HELD_VARIABLE(name, variable, ...) extern P held_##variable asm(#variable);
VOB_GUARDED_OPERATORS(VOB_HELD_VARIABLE, VOB_HELD_VARIABLE, VOB_HELD_VARIABLE)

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
    if (is_checked(type))
      c.compute(value);
    else
      compute_bound_value(e, head_of(names), value, c);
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

// The operators whose calls a held loop makes in place, by their variables, and their counts of
// arguments.
#define VOB_HELD_UNARY(name, variable, ...) {&held_##variable, 1},
#define VOB_HELD_BINARY(name, variable, ...) {&held_##variable, 2},
constexpr std::pair<const P*, int> quick_operators[] = {
    VOB_GUARDED_OPERATORS(VOB_HELD_UNARY, VOB_HELD_BINARY, VOB_HELD_BINARY)};

// The test of the guards on which the first copy rests.
void write_held_guards(Writer c) {
  c.text("HOLD_EPOCH(), ");
  const char* separator = "";
  for (Value binding : list_items(the_held_bindings.get())) {
    c.text(separator, "HOLDS(", name_of(binding), ")");
    separator = " & ";
  }
}

// A variable of the system that has a value, which it keeps, and so is read without a test.
bool reads_safely(Value binding) {
  if (!has_kind(binding, "runtime"_sym) || !is_system_binding(binding)) return false;
  const Value locative = binding_locative(binding);
  return locative.is_loc() && *locative.address<P>() != PNUL;
}

// One that holds one of the system's functions, and so has guards.
bool is_function_binding(Value binding) {
  return reads_safely(binding) && is_function_variable(binding_locative(binding).address());
}

bool is_quick_call(Value application, Value binding) {
  const P* const variable = binding_locative(binding).address<P>();
  const int count = count_items(application_arguments(application));
  return std::any_of(std::begin(quick_operators), std::end(quick_operators),
                     [&](const auto& row) { return row.first == variable && row.second == count; });
}

// Whether the first copy of a held loop would make the call apart from the guard of its variable.
bool is_quick_operator_call(Value application, Writer c) {
  const Value callee = application_function(application);
  return !application.is(MethodApplication) && callee.is(ModuleBindingReference) &&
         is_function_binding(reference_binding(callee)) &&
         is_quick_call(application, reference_binding(callee)) &&
         is_made_by_call_macros(application, c);
}

bool is_unchecked_let(Value let) {
  return let.is(LowLet) ||
         all_items(fix_let_types(let), [](Value type) { return bool(unconstrained_type_p(type)); });
}

// The variables whose guards the first copy of the loop rests on, in the order in which its body
// first calls them; or none where anything in the body could go out of line other than through a
// call or the safe point, or where a call is not written as a statement of its own. A read of a
// variable that may have no value signals, and a handler may change a guard before it resumes:
// such a read is a statement of its own, with a place after it, or the callee or an operand of
// another call, whose place after it covers the read too. Each place after a call costs the first
// copy a test, and both copies the registers that it keeps: so the loop is held only where it makes
// at least three calls of the operators for each of those. The calls of the operators are kept in
// `quick`, for the copies to find.
Value bindings_to_hold(Value loop, Value& quick, Writer c) {
  if (!c.function || c.function.is(AstPrimitive) || makes_calls_apart(c.function)) return Nil;
  Value bindings = Nil, covered = Nil, quick_calls = Nil;
  int quick_count = 0, places_after = 0;
  bool holds = true;
  const auto cover = [&](Value operand) {
    if (operand.is(ModuleBindingReference) && !program_register(operand))
      covered = cons(operand, covered);
  };
  for_each_node(loop_body(loop), [&](Value node) {
    if (!holds) return;
    if (node.is(ModuleBindingReference)) {
      if (reads_safely(reference_binding(node)) || has_item(covered, node)) return;
      holds = bool(program_register(node));
      ++places_after;
    } else if (node.is(LoopApplication))
      holds = application_loop(node) == loop;
    else if (node.is(FixLet))
      holds = is_unchecked_let(node);
    else if (node.is(RegularApplication) && !node.is(MethodApplication)) {
      const Value callee = application_function(node);
      if (is_quick_operator_call(node, c)) {
        ++quick_count;
        quick_calls = cons(node, quick_calls);
        if (!has_item(bindings, reference_binding(callee)))
          bindings = cons(reference_binding(callee), bindings);
        return;
      }
      ++places_after;
      cover(callee);
      for (Value operand : list_items(application_arguments(node))) cover(operand);
    } else
      holds = node.is(Alternative) || node.is(Sequential) || node.is(Arguments) ||
              node.is(FabList) || node.is(LocalReference) || node.is(FreeReference) ||
              node.is(Constant);
  });
  if (!holds || 3 * places_after > quick_count) return Nil;
  quick = quick_calls;
  return reversed_items(bindings);
}

void write_loop_copy(Value e, Value number, const char* label, Writer c) {
  c.line(label, number, ": {");
  if (const int count = count_items(loop_bindings(e)))
    c.deeper().statement("P ", [&] {
      for (int i = 0; i < count; ++i) c.text(i ? ",a" : "a", number, "_", i);
    });
  c.deeper().node(loop_body(e));
  c.line("}");
}

const char* regs_in(Writer c) { return c.function ? "regs" : "tregs"; }

// The loop is written twice while the bindings of its guards are known (c/genvrt.h). Only one loop
// is held at a time: its body holds no other loop.
void write_rounds(Value e, Value number, Writer c) {
  Value quick = Nil;
  const Value held = the_held_loop.get() ? Nil : bindings_to_hold(e, quick, c);
  if (is_end(held)) return write_loop_copy(e, number, "LOOP_", c);

  const Writer in = c.deeper();
  c.line("{");
  dynamic_let(the_held_loop, e, [&] {
    dynamic_let(the_held_bindings, held, [&] {
      dynamic_let(the_held_quick_calls, quick, [&] {
        in.statement("HOLDING()");
        in.line(
            "if (!(", [&] { write_held_guards(in); }, ")) goto LOOP_", number, ";");
        for (const bool fast : {true, false})
          dynamic_let(the_fast_copy_p, Value(fast), [&] {
            dynamic_let(the_held_places, 0, [&] {
              write_loop_copy(e, number, fast ? "FAST_" : "LOOP_", in);
              if (fast) in.statement("goto DONE_", number);
            });
          });
      });
    });
  });
  in.line("DONE_", number, ":;");
  c.line("}");
}

// Whether the node makes a group of local functions of which one at least lies on the stack.
bool makes_group_on_stack(Value node) {
  if (!node.is(Locals)) return false;
  Value closures = locals_functions(node);
  for (Value binding : list_items(locals_bindings(node))) {
    if (binding_dynamic_extent_p(binding) && !is_end(closure_creation_free(head_of(closures))))
      return true;
    closures = tail_of(closures);
  }
  return false;
}

// A loop whose body, or a loop in it, makes such a group gives the stack back at each round: the
// group of one round is gone by the next, which makes it again (c/genvrt.h).
void write_loop(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const Value number = the_loop_arg_counter.set(as_int(the_loop_arg_counter.get()) + 1);
  loop_continue_setter(number, e);
  if (!any_node(loop_body(e), makes_group_on_stack)) return write_rounds(e, number, c);
  c.line("{");
  c.deeper().statement("ROUND_START(", regs_in(c), ",S", number, ")");
  dynamic_let(the_stack_loops, cons(e, the_stack_loops.get()),
              [&] { write_rounds(e, number, c.deeper()); });
  c.line("}");
}

// Takes the next place in the body of the held loop where the first copy may go on in the second,
// and answers its number. The second copy has a label there; the first copy the step `check` on
// the place, if any: where there is none, a call macro of the place names it.
int write_held_place(const char* check, Writer c) {
  const Value number = loop_continue(held_loop());
  const int place = as_int(the_held_places.get());
  the_held_places.set(place + 1);
  if (!the_fast_copy_p.get())
    c.line("HELD_", number, "_", place, ":;");
  else if (check)
    c.statement(check, "(HELD_", number, "_", place, ")");
  return place;
}

// Whether the first copy of the held loop makes the call apart from the guard of its variable.
bool is_held_quick_call(Value application) {
  return has_item(the_held_quick_calls.get(), application);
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
  if (has_item(the_stack_loops.get(), loop))
    c.statement("ROUND_AGAIN(", regs_in(c), ",S", number, ")");
  if (loop != the_held_loop.get()) {
    c.statement("SAFE_POINT()");
    return c.statement("goto LOOP_", number);
  }
  write_held_place("HELD_SAFE_POINT", c);
  if (the_fast_copy_p.get()) return c.statement("goto FAST_", number);
  c.statement("SAFE_POINT()");
  c.line(
      "if (", [&] { write_held_guards(c); }, ") goto FAST_", number, ";");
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
// calls that open and close it. The body's own calls of the exit go on at a label of the block's
// own just before the close.
void write_exit_block(Value e, Writer c) {
  if (!in_statement_mode()) return c.block(e);
  const Value let = exit_block_let(e), binding = head_of(fix_let_bindings(let));
  const Value body = fix_let_body(let);
  const bool named = !only_calls(body, binding), token = named && is_called_exit(binding);
  const auto record = [&] { c.text("X", name_of(binding)); };
  const Writer in = c.deeper();
  const bool direct = !named || token;
  const auto label = [&] { c.text("L", name_of(binding)); };
  c.line("{");
  if (direct) in.line("__label__ ", label, ";");
  in.line("EXIT_RECORD ", record, ";");
  if (named)
    in.line(name_of(binding), " = vob_open_exit(", regs_in(c), ",&", record,
            token ? ",2);" : ",1);");
  else
    in.line("vob_open_exit(", regs_in(c), ",&", record, ",0);");
  in.line("if (!vob_setjmp(", record, ".landing.jump)) {");
  const Value outer = the_direct_exits.get();
  dynamic_let(the_direct_exits, direct ? cons(binding, outer) : outer,
              [&] { in.deeper().node(body); });
  in.deeper().line(record, ".landing.value = ", value_of(body), ";");
  in.line("}");
  if (direct) in.line(label, ": __attribute__((unused));");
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

Value held_loop() { return the_held_loop.get(); }

int held_place_before(Value application, Writer c) {
  return is_held_quick_call(application) ? write_held_place(nullptr, c) : -1;
}

const char* held_call_family(int place) { return place >= 0 && the_fast_copy_p.get() ? "Q" : ""; }

void write_held_place_after(Value e, Writer c) {
  if (e.is(ModuleBindingReference) ? reads_safely(reference_binding(e)) : is_held_quick_call(e))
    return;
  write_held_place("HELD_CHECK", c);
}

void define_control_emission() {
  define_dynamic(the_loop_arg_counter, -1);
  define_dynamic(the_direct_exits, Nil);
  define_dynamic(the_called_exits, False);
  define_dynamic(the_held_loop, False);
  define_dynamic(the_held_bindings, Nil);
  define_dynamic(the_held_quick_calls, Nil);
  define_dynamic(the_fast_copy_p, False);
  define_dynamic(the_held_places, 0);
  define_dynamic(the_stack_loops, Nil);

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
