// Interpreted functions as the generics make them: ordinary methods whose code arranges the
// arguments into a frame and hands that to a body function.
#include "define/frames.h"
#include "eval/ast-eval/internal.h"

namespace vob::interpreter {
namespace {

// `enter_exported_method` unpacks these by position, so the order here, there and in
// `export_method` must stay the same.
struct Captured {
  Value nary, arity, env, names, body;
};

// The body function gets the finished frame as its one argument and finds the parameters in it.
P enter_exported_method(REGS* regs) {
  return run_in_frame(regs, [](vob::Frame call, Value next_methods) {
    const auto [nary, arity, env, names, body] = captured_by<Captured>(call.function());
    return body(
        call_frame(call.function(), nary, arity, env, names, call.arguments(), next_methods));
  });
}

Value export_method(Value f, Value names, Value specs, Value nary, Value value, Value body,
                    Value env) {
  // The types are evaluated once, in the environment where the function is made, and not again at
  // each call. A missing result type counts as Any.
  const Value name = as_fun_name(f);
  const Value types = ast_eval_specs(specs, nary, env);
  const Value value_type = value ? ast_eval(value, env) : Value(Any);
  const Value model = make_model(enter_exported_method, name, names, types, nary, value_type);
  // The arity is the number of evaluated types, from which `evaluate_specs` has already left out
  // the rest parameter. Two specs with `nary` set give one type and arity 1.
  return closure_of(tregs, model, Captured{nary, count_items(types), env, names, body});
}

// Gives one item for each parameter. With arity 2 and a rest parameter, (1 2 3 4) becomes (1 2 (3
// 4)), and (1 2) becomes (1 2 ()). Without one, the list is returned as it came, provided that its
// length matches.
Value arrange(Value f, Value nary, int arity, Value args) {
  const int count = count_items(args);
  if (!nary) return count == arity ? args : arity_error(f, args);
  if (count < arity) return narity_error(f, args);
  ListBuilder arranged;
  for (int i = 0; i < arity; ++i, args = tail_of(args)) arranged.add(head_of(args));
  arranged.add(args);
  return arranged.list();
}

Value evaluate_specs(Value specs, Value nary, Value env) {
  ListBuilder types;
  // The last spec belongs to the rest parameter and is skipped when `nary` is set. If there are no
  // specs at all, `left` starts at -1 and the result is empty.
  for (int left = count_items(specs) - bool(nary); left > 0; --left, specs = tail_of(specs)) {
    const Value spec = head_of(specs);
    types.add(spec ? ast_eval(spec, env) : Value(Any));
  }
  return types.list();
}

// A node or constant is resolved by asking again about what it holds, until a function, binding or
// symbol gives the name. Whatever has no method of its own ends as False.
void define_function_names() {
  define_method(as_fun_name, {"x"}, [](Value) { return False; });
  define_method(as_fun_name, {{"x", Fun}}, [](Value x) { return fun_name(x); });
  define_method(as_fun_name, {{"x", AstFunction}},
                [](Value x) { return as_fun_name(function_debug_name(x)); });
  define_method(as_fun_name, {{"x", ModuleBinding}}, [](Value x) { return binding_name(x); });
  define_method(as_fun_name, {{"x", Constant}},
                [](Value x) { return as_fun_name(constant_value(x)); });
  define_method(as_fun_name, {{"x", Sym}}, Sym, [](Value x) { return x; });
}

// The code of an interpreted function, written in the language.
Value expand_ifun(Pattern operands) {
  const auto [env, f, nary, arity, names, body] = operands.take<6>();
  const auto def = [](Value name, Value value) { return form("def"_sym, name, value); };
  const auto followed_by = [](Value list, Value last) {
    return form("cat2"_sym, list, form("lst"_sym, last));
  };
  // The definitions build on each other, so their order counts: `frame` uses both `args` and
  // `nms`. The frame has the same layout as one from `call_frame`, with the next methods under
  // `%next-methods` in the last place.
  return form("fun"_sym, form(form("arg-vector"_sym, "..."_sym)),
              def("args"_sym, form("arrange-arguments"_sym, f, nary, arity,
                                   form("as"_sym, "<lst>"_sym, "arg-vector"_sym))),
              def("nms"_sym, form("%next-methods"_sym)),
              def("frame"_sym,
                  form("env-frame!"_sym, env, f, followed_by(names, quoted("%next-methods"_sym)),
                       followed_by("args"_sym, "nms"_sym))),
              form(body, "frame"_sym));
}

}  // namespace

// `specs` holds the required parameters only, and its length becomes the arity in the signature,
// while `names` also includes a rest parameter. A function of a, b and a rest thus has two specs
// and three names.
Value make_model(VOB_CODE code, Value name, Value names, Value specs, Value nary,
                 Value value_type) {
  const P signature = YPsig(form(splice(specs)).word(), YPbb(bool(nary)), YPib(count_items(specs)),
                            value_type.word(), Ynil);
  return Value::from_word(
      YPfab_met(code, signature, name.word(), form(splice(names)).word(), YPfalse, YPfalse));
}

// For a function of a and a rest called with 1 2 3, the names are (a rest %next-methods) and the
// values are 1, (2 3) and the next methods. The evaluation of `%next-methods` in nodes.cpp looks
// that last entry up by name.
Value call_frame(Value function, Value nary, Value arity, Value env, Value names, Rest arguments,
                 Value next_methods) {
  const Value arranged = arrange_arguments(function, nary, arity, arguments.list());
  return env_frame_bang(env, function, form(splice(names), "%next-methods"_sym),
                        form(splice(arranged), next_methods));
}

void define_interpreted_functions() {
  define_function(arrange_arguments, {"f", {"nary?", Log}, {"arity", Int}, {"args", Lst}}, Lst,
                  arrange);
  define_function_names();
  define_method(ast_eval_specs, {{"specs", Lst}, {"nary?", Log}, "env"}, evaluate_specs);
  define_method(export_vob_method, {"f", "names", "specs", "nary?", "value", "body", "env"},
                export_method);
  define_macro("ifun", expand_ifun);
}

}  // namespace vob::interpreter
