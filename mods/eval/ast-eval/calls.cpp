// Steps that call functions.
#include "eval/ast-eval/translator.h"

namespace vob::interpreter {
namespace {

constexpr int checked = 1;

// The function is evaluated first, then the arguments from left to right.
template <class Callee>
Step call_step(Callee callee, const Steps& args) {
  // Up to three arguments travel as plain words; only longer calls gather them in an array.
  switch (args.size()) {
    case 0:
      return [=](Activation& a) {
        return Value::from_word(vob_call0(a.regs, checked, callee(a).word()));
      };
    case 1:
      return args[0].open<SlotRead>([&](auto first) -> Step {
        return [=](Activation& a) {
          const P f = callee(a).word(), x = first(a).word();
          // A call with one argument is often a prop read, so that is tried before the full call.
          // Zero means it was not one; no value of the language is the null word, so the two
          // cannot be confused.
          const P prop = vob_read_slot(f, x);
          return Value::from_word(prop ? prop : vob_call1(a.regs, checked, f, x));
        };
      });
    case 2:
      return [=, first = args[0], second = args[1]](Activation& a) {
        // Separate declarators are evaluated from left to right. Written as arguments of the call,
        // C++ would leave their order open.
        const P f = callee(a).word(), x = first(a).word(), y = second(a).word();
        return Value::from_word(vob_call2(a.regs, checked, f, x, y));
      };
    case 3:
      return [=, first = args[0], second = args[1], third = args[2]](Activation& a) {
        const P f = callee(a).word(), x = first(a).word(), y = second(a).word(),
                z = third(a).word();
        return Value::from_word(vob_call3(a.regs, checked, f, x, y, z));
      };
    default:
      return [=](Activation& a) {
        // Held in a variable so that it is evaluated before the arguments. The temporary `Results`
        // lives until the call returns, which keeps its slots valid.
        const Value function = callee(a);
        return call_with(function, Nil, Results(args, a).slots());
      };
  }
}

}  // namespace

Step application_step(Translator& t, Value node) {
  const Step callee = t.step(application_function(node));
  Steps args;
  // If the arguments cannot be turned into steps, the whole node is left to the generic.
  if (!t.argument_steps(application_arguments(node), args)) return t.deferred(node);

  // Only a callee that is read from a variable can be recognised as an operator and replaced by a
  // step of its own.
  const VariableRead* const named = callee.as<VariableRead>();
  if (Step opened; named && operator_step(named->variable, args, opened)) return opened;
  return callee.open<VariableRead, HolderRead, FrameRead>(
      [&](auto opened_callee) { return call_step(opened_callee, args); });
}

// These two names are answered from the activation, as they differ from call to call.
Step primitive_step(Translator& t, Value node) {
  const Value name = binding_name(application_binding(node));
  if (name == "%next-methods"_sym) return [](Activation& a) { return a.next_methods; };
  if (name == "%fun-reg"_sym) return [](Activation& a) { return a.function; };
  return t.deferred(node);
}

Step monitor_step(Translator& t, Value node) {
  // The order is that in which `sys_with_monitor` receives its arguments.
  const Steps parts = t.steps(form(monitor_type(node), monitor_info(node), monitor_test(node),
                                   monitor_handler(node), monitor_main_thunk(node)));
  return [=](Activation& a) { return call_with(sys_with_monitor, Nil, Results(parts, a).slots()); };
}

}  // namespace vob::interpreter
