// Interpreted functions as the steps make them. All closures of one node share its translated body
// and, as long as its types come out the same, one signature.
#include "define/frames.h"
#include "eval/ast-eval/translator.h"

namespace vob::interpreter {
namespace {

// Like `Model`, it is replaced whole, for other threads may be reading it.
struct Body {
  // The value of the global `epoch` at the time of the translation. `enter_closure` runs the body
  // only while the two are equal.
  unsigned epoch;
  Translation translation;
};

struct Model {
  Value function;
  Slots types;  // those of the required parameters, then that of the result
};

// What the closures of one node have in common. `closure_step` allocates it once, and later
// changes only swap the two pointers at its end: `body` starts at `untranslated` and is not null,
// while `model` is null until the first closure is made.
struct Code {
  Value node, names;
  const Scope* outer;
  int arity;
  bool nary;
  const Body* body;
  const Model* model;
};

struct Captured {
  Code* code;
  Frame* frame;
};

constexpr Body untranslated = {};

// The caller has already checked the argument count. The parameters go into the activation's own
// slots, or, if their scope is framed, into a new frame whose parent is the one the closure
// captured.
[[gnu::always_inline]] inline Value run_body(const Code& code, const Translation& body, REGS* regs,
                                             Value function, Rest args, Value next_methods) {
  Activation& a = VOB_ACTIVATION(body.slot_count, regs, captured_by<Captured>(function).frame,
                                 function, next_methods);
  Value* slot = a.slots();
  if (const Scope* scope = body.parameters; scope->is_framed()) {
    a.frame = Frame::make(regs, a.frame, function, scope->names, scope->count);
    slot = a.frame->slots();
  }
  // The slots must be filled in the order of the scope's names. With arity 2, a rest parameter and
  // arguments 1 2 3 4, they get 1, 2, the list (3 4) and then the next methods.
  for (Value x : args.take(code.arity)) *slot++ = x;
  if (VOB_UNLIKELY(code.nary)) *slot++ = args.drop(code.arity).list();
  *slot = next_methods;
  return body.step(a);
}

// A first call, a call after a change to the interpreter, or one with the wrong number of
// arguments.
[[gnu::noinline]] Value run_slowly(Code& code, Value function, Rest args, Value next_methods) {
  if (code.nary ? args.size() < code.arity : args.size() != code.arity)
    return (code.nary ? narity_error : arity_error)(function, args.list());

  // The steps would bypass a generic that the program has changed, so the call evaluates the tree
  // through the generics and leaves `code.body` as it was.
  if (!helpers_as_built) {
    const Value env = environment_of(captured_by<Captured>(function).frame);
    return ast_eval(function_body(code.node), call_frame(function, code.nary, code.arity, env,
                                                         code.names, args, next_methods));
  }

  // The added name stands for the last slot that `run_body` fills.
  const Value names = form(splice(code.names), "%next-methods"_sym);
  const Body* const body =
      heap_copy(Body{epoch, Translator::translate(function_body(code.node), code.outer, names)});
  // Release order keeps the writes that fill the new `Body` ahead of the store of its pointer. If
  // two threads translate at once, each runs its own copy and the later store stays.
  __atomic_store_n(&code.body, body, __ATOMIC_RELEASE);
  return run_body(code, body->translation, tregs, function, args, next_methods);
}

P enter_closure(REGS* regs) {
  return run_in_frame(
      regs, [=](vob::Frame call, Value next_methods) __attribute__((always_inline)) {
        const Value function = call.function();
        const Rest args = call.arguments();
        Code& code = *captured_by<Captured>(function).code;
        const Body& body = *code.body;
        // With arity 2, two arguments fit, and three fit only if there is a rest parameter; two
        // then leave the rest list empty.
        const bool fits =
            VOB_LIKELY(args.size() == code.arity) || (code.nary && args.size() > code.arity);
        return VOB_LIKELY(fits && body.epoch == epoch)
                   ? run_body(code, body.translation, regs, function, args, next_methods)
                   : run_slowly(code, function, args, next_methods);
      });
}

bool has_types(const Model& model, Slots types) {
  for (int i = 0; i < types.size(); ++i)
    if (model.types[i] != types[i]) return false;
  return true;
}

// `kept_types` is taken before the pop, so it still counts the result type, while `kept` is left
// with the parameters alone. From the types Int, Sym, Any the model gets the parameters (Int Sym)
// and the result Any.
[[gnu::noinline]] const Model* remodel(Code& code, Slots types) {
  ValueBuffer kept;
  kept.add(types.data, types.size());
  const Slots kept_types = kept.slots();
  const Value value_type = kept.pop();
  const Value function = make_model(enter_closure, as_fun_name(code.node), code.names, kept.list(),
                                    code.nary, value_type);
  const Model* const model = heap_copy(Model{function, kept_types});
  __atomic_store_n(&code.model, model, __ATOMIC_RELEASE);
  return model;
}

}  // namespace

Step closure_step(Translator& t, Value node) {
  const Value bindings = function_bindings(node);
  const bool nary = bool(function_nary_p(node));
  // The rest parameter is not counted. A node marked as having one but with no bindings gives -1
  // and is deferred.
  const int arity = count_items(bindings) - nary;
  if (arity < 0) return t.deferred(node);

  Steps types;
  const auto add_type = [&](Value type) { types.add(type ? t.step(type) : Step(Literal{Any})); };
  // The size test leaves out the rest parameter: of the bindings a, b and a rest, only a and b add
  // a type, and the result's type comes third.
  for (Value binding : list_items(bindings))
    if (types.size() < arity) add_type(binding_type(binding));
  add_type(function_value(node));

  Code* const code = heap_copy(
      Code{node, names_of(bindings), t.exposed_scope(), arity, nary, &untranslated, nullptr});
  return [=](Activation& a) {
    const Results evaluated(types, a);
    const Model* model = code->model;
    // Types are evaluated each time a closure is made, since they may depend on variables. Only
    // the latest model is kept, so a node whose types alternate makes a new one at each change.
    if (!model || !has_types(*model, evaluated.slots())) model = remodel(*code, evaluated.slots());
    return closure_of(a.regs, model->function, Captured{code, a.frame});
  };
}

}  // namespace vob::interpreter
