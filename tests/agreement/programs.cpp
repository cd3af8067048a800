/*
 * Writes a Vob source file out of a fixed prelude, a table of operator checks and a series of
 * random programs. `Generator` builds each program as text by recursive descent, handing a `Scope`
 * down by value so that a form can name only what is bound around it. One random engine serves the
 * whole file, so the order of draws decides the text. When the file is loaded, `report` runs each
 * program, then the closures it kept, and prints a trace that depends on order: noting 2 and then
 * 3 gives 65, the reverse 95.
 */
#include "programs.h"

#include <random>
#include <vector>

namespace {

using Text = std::string;

// Every expression has an integer value. `note` makes the order of evaluation show in the trace.
constexpr const char* prelude = R"(
(dv trace 0)
(dv global 0)
(ddv *dynamic* 0)
(dv kept '())
(df note (x) (set trace (+ (* trace 31) x)) x)
(df call-twice (f x) (f (f x)))
(df keep (f) (pushf kept f) 0)
(df report (number program)
  (set trace 0)
  (set kept '())
  (def value (esc leave (try <error> (fun (c resume) (leave (class-name (class-of c)))) (program))))
  (for ((f kept)) (note (esc leave (try <error> (fun (c resume) (leave -1)) (f)))))
  (post "%d: %= %d %d\n" number value trace global))
)";

// The operators that either runner may open in place, on operands of every built-in class and at
// the edges of fixnums. Each answer is followed by the generic's own, should that differ.
constexpr const char* operator_cases = R"vob(
(dv operands
  (lst 0 1 -1 2 -3 13 31 32 -32 536870911 -536870912 #\a (as <chr> 353) (eof-object)
       (as <chr> 255) (as <chr> -129) 0.0 -0.0 1.5 -2.5 (/ 0.0 0.0) (/ 1.0 0.0) "a" '() '(1) #f 'a))
(df outcome (f) (esc leave (try <error> (fun (c resume) (leave (class-name (class-of c)))) (f))))
(df show (opened name args)
  (def answer (outcome (fun () (app opened args))))
  (def expected (outcome (fun () (app (eval (as <sym> name) 'vob/user) args))))
  (post (if (= (to-str answer) (to-str expected)) " %=" " %= (not %=)") answer expected))
(dv binary-operations
  (lst (fun (x y) (+ x y)) (fun (x y) (- x y)) (fun (x y) (* x y)) (fun (x y) (/ x y))
       (fun (x y) (div x y)) (fun (x y) (rem x y)) (fun (x y) (mod x y))
       (fun (x y) (& x y)) (fun (x y) (| x y)) (fun (x y) (^ x y))
       (fun (x y) (<< x y)) (fun (x y) (>> x y))
       (fun (x y) (< x y)) (fun (x y) (> x y)) (fun (x y) (<= x y)) (fun (x y) (>= x y))
       (fun (x y) (= x y)) (fun (x y) (~= x y)) (fun (x y) (== x y)) (fun (x y) (~== x y))))
(dv unary-operations
  (lst (fun (x) (not x)) (fun (x) (nul? x)) (fun (x) (1+ x)) (fun (x) (1- x))
       (fun (x) (zero? x)) (fun (x) (even? x)) (fun (x) (odd? x))))
(for ((opened binary-operations)
      (name '("+" "-" "*" "/" "div" "rem" "mod" "&" "|" "^" "<<" ">>" "<" ">" "<=" ">=" "="
              "~=" "==" "~==")))
  (for ((x operands))
    (post "%s %=:" name x)
    (for ((y operands)) (show opened name (lst x y)))
    (post "\n")))
(for ((opened unary-operations) (name '("not" "nul?" "1+" "1-" "zero?" "even?" "odd?")))
  (post "%s:" name)
  (for ((x operands)) (show opened name (lst x)))
  (post "\n"))
)vob";

// The arity is 0 or 1, and `Generator::call` relies on that to choose the form of a call.
struct Function {
  Text name;
  int arity;
};

// What an expression may name. Functions see only earlier ones, so nothing recurses for ever.
struct Scope {
  // These two are defined by the prelude, so there is something to pick in every scope. `report`
  // resets neither of them, so what one program sets can show in the next.
  std::vector<Text> variables{"global", "*dynamic*"}, exits;
  std::vector<Function> functions;
  // Set while the body of the more specific method is written; `sup` is generated under this flag
  // alone.
  bool has_next_method = false;
  // The levels of nested expressions still allowed. `expression` lowers its own copy, so sibling
  // expressions do not use up each other's share.
  int depth = 4;

  // A name that is already there is added again. The text then means the innermost binding, and
  // the name is picked more often.
  Scope with(const Text& variable) const {
    Scope inner = *this;
    inner.variables.push_back(variable);
    return inner;
  }
};

// Braces, unlike the arguments of a call, fix the order in which random parts are drawn.
Text form(std::initializer_list<Text> parts) {
  // A part may hold several tokens or none, since it is copied as it stands: the parts "fold + 0"
  // and "x" give "(fold + 0 x)".
  Text text;
  for (const Text& part : parts) text += (text.empty() ? "(" : " ") + part;
  return text + ")";
}

// The engine's sequence is laid down by the C++ standard and is reduced with a plain remainder, so
// a seed that failed gives the same file again.
class Generator {
 public:
  explicit Generator(unsigned seed) : engine_(seed) {}

  // Gives each program a generic of its own, such as `m7` for number 7, with a method for anything
  // and one for `<int>`. The method bodies are written without the generic in scope, so they
  // cannot call it and recurse; the main expression can.
  Text program(int number) {
    const Text generic = "m" + std::to_string(number);
    Scope in_method = Scope().with("a");
    in_method.depth = 2;
    Text text = form({"dm", generic, "(a)", expression(in_method)}) + "\n";
    // Set between the two methods because the general one has nothing less specific to pass on to
    // with `sup`.
    in_method.has_next_method = true;
    text += form({"dm", generic, "(a|<int>)", expression(in_method)}) + "\n";

    Scope scope;
    scope.functions.push_back({generic, 1});
    return text + form({"report", std::to_string(number), form({"fun ()", expression(scope)})}) +
           "\n";
  }

 private:
  // The limit must not be 0. `pick` therefore needs a list with something in it, and `call` tests
  // its lists of exits and functions before picking from them.
  int below(size_t limit) { return static_cast<int>(engine_() % limit); }
  template <class T>
  T pick(const std::vector<T>& choices) {
    return choices[below(choices.size())];
  }
  // Few names, so that they often shadow each other.
  Text variable_name() { return pick<Text>({"a", "b", "c", "d"}); }
  // The counter runs on through the whole file, so no two of these names are alike. The variables
  // `a` to `d` cannot shadow them either.
  Text fresh(const char* stem) { return stem + std::to_string(next_name_++); }

  Text expression(Scope s) {
    // At depth 0, or one time in ten before that, the recursion ends in a leaf: two times in three
    // a variable, otherwise a number from 0 to 19. A depth of 4 thus allows four levels of forms
    // above the leaves.
    if (s.depth-- <= 0 || below(10) == 0)
      return below(3) ? pick(s.variables) : std::to_string(below(20));
    const auto e = [&] { return expression(s); };
    switch (below(21)) {
      case 0:
      case 1: return form({pick<Text>({"+", "-", "*"}), e(), e()});
      case 2: return form({"note", e()});
      case 3: return form({"if", form({pick<Text>({"<", "=", ">="}), e(), e()}), e(), e()});
      case 4: return form({"seq", e(), e()});
      case 5:
      case 6: return form({"set", pick(s.variables), e()});
      case 7:
      case 8: return binding(s);
      case 9:
      case 10: return local_functions(s);
      case 11: return loop(s);
      case 12: return closure(s);
      case 13: return exit(s);
      // The note in the cleanup leaves a mark in the trace, which shows when the cleanup ran, also
      // if the body is left through an exit.
      case 14: return form({"fin", e(), form({"note", e()})});
      case 15: return handler(s);
      case 16: return rest_arguments(s);
      case 17: return form({"dlet", form({form({"*dynamic*", e()})}), e()});
      case 18: return walk(s);
      default: return call(s);
    }
  }

  // Writes one binding in three ways that should mean the same: a `let`, a local `def` and a
  // function applied on the spot. The value is drawn from the outer scope, the body from the inner
  // one.
  Text binding(const Scope& s) {
    const Text name = variable_name(), value = expression(s), body = expression(s.with(name));
    return pick<Text>({form({"let", form({form({name, value})}), body}),
                       form({"let ()", form({"def", name, value}), body}),
                       form({form({"fun", form({name}), body}), value})});
  }

  // Each kind of call needs something in scope, and the fallback is a `note`. With a next method,
  // half of the calls are `sup`; of the rest, a third take an exit if there is one.
  Text call(const Scope& s) {
    if (s.has_next_method && below(2)) return form({"sup", pick(s.variables)});
    if (!s.exits.empty() && below(3) == 0) return form({pick(s.exits), expression(s)});
    if (s.functions.empty()) return form({"note", expression(s)});
    const auto [name, arity] = pick(s.functions);
    // A function without parameters is sometimes kept rather than called. `report` then runs it
    // after the program has ended, when the frames it was made in are gone.
    if (arity == 0) return below(3) ? form({name}) : form({"keep", name});
    return below(3) ? form({name, expression(s)}) : form({"call-twice", name, expression(s)});
  }

  // Defines one or two functions, as the loop starts at 0 or 1. Each joins the scope after its own
  // body is written, so the second may call the first, but neither can call itself or a later one.
  Text local_functions(Scope s) {
    Text definitions;
    for (int i = below(2); i < 2; ++i) {
      const Function function{fresh("f"), below(2)};
      const Text parameter = function.arity ? variable_name() : "";
      definitions += form({function.name, "(" + parameter + ")",
                           expression(function.arity ? s.with(parameter) : s)});
      s.functions.push_back(function);
    }
    return form({"loc", form({definitions}), form({"+", call(s), expression(s)})});
  }

  // The call of itself stands in tail position or not, and inside other forms or not.
  Text loop(const Scope& s) {
    // The counter is left out of the scope, so no random `set` can reach it and the loop ends: it
    // goes 3, 2, 1, 0 and then answers the sum.
    const Text name = fresh("loop"), counter = fresh("i"), sum = variable_name();
    const Scope inside = s.with(sum);
    const Text again =
        form({name, form({"-", counter, "1"}), form({"+", counter, expression(inside)})});
    // The six choices share one text for the repeated call, so they differ in its surroundings
    // alone. The last keeps a closure over the sum in each round, which later shows whether the
    // rounds had bindings of their own.
    const Text step =
        pick<Text>({again, form({"+ 1", again}), form({"let ((t 1))", again}),
                    form({"+ 1", form({"let ((t 1))", again})}), form({"fin", again, "0"}),
                    form({"seq", form({"keep", form({"fun ()", sum})}), again})});
    return form({"rep", name, form({form({counter, "3"}), form({sum, expression(s)})}),
                 form({"if", form({"=", counter, "0"}), sum, step})});
  }

  // A walk over a list, a vector or a range by `for`, `fold`, `map` or `pick`, whose body sees the
  // element, and the sum so far where there is one.
  Text walk(const Scope& s) {
    const Text element = variable_name(), total = fresh("t");
    const auto e = [&] { return expression(s); };
    const Text collection = pick<Text>({"lst", "vec", "below"});
    // The remainder keeps the bound of a range under 5 in size, however large the random value is,
    // so the walk stays short.
    const Text walked = collection == "below" ? form({"below", form({"rem", e(), "5"})})
                                              : form({collection, e(), e(), e()});
    const int way = below(4);
    // `map` and `pick` hand over the element alone. The other two ways have a running total, which
    // the body may read and even set.
    const Text body = expression(way < 2 ? s.with(element) : s.with(total).with(element));
    switch (way) {
      case 0:
        return form({"fold + 0", form({"map", form({"fun", form({element}), body}), walked})});
      case 1:
        // `pick` answers a collection, so its length is taken to keep the value of the expression
        // an integer.
        return form({"len", form({"pick", form({"fun", form({element}), form({"<", body, "5"})}),
                                  walked})});
      case 2: return form({"fold", form({"fun", form({total, element}), body}), "0", walked});
      default:
        return form({"let", form({form({total, "0"})}),
                     form({"for", form({form({element, walked})}),
                           form({"set", total, form({"+", total, body})})}),
                     total});
    }
  }

  // Either keeps a closure for `report` to run later, or binds one that the two calls may use. Its
  // text is finished before its name enters the scope, so it cannot call itself.
  Text closure(Scope s) {
    if (below(2)) return form({"keep", form({"fun ()", expression(s)})});
    const Text name = fresh("f"), parameter = variable_name();
    const Text function = form({"fun", form({parameter}), expression(s.with(parameter))});
    s.functions.push_back({name, 1});
    return form({"let", form({form({name, function})}), call(s), call(s)});
  }

  // The exit is in scope for both operands, and closures kept there may hold it too. One that
  // takes it after the form has ended fails, and `report` notes -1 for that.
  Text exit(Scope s) {
    s.exits.push_back(fresh("k"));
    return form({"esc", s.exits.back(), form({"+", expression(s), call(s)})});
  }

  // The handler only reads a variable: one that failed in its turn would run again.
  Text handler(const Scope& s) {
    const Text answer = form({"fun (condition resume)", form({"resume", pick(s.variables)})});
    // The resumed value takes the place of the failed division: if the expression gives 2 and the
    // variable holds 5, the sum is 7.
    return form({"try <arithmetic-error>", answer, form({"+", expression(s), "(div 1 0)"})});
  }

  // `more` receives two arguments in the direct call and one through `app`, so it is never empty
  // and `last` has something to find. The kept closure reads `more` after the call has returned,
  // so the list must outlive the frame.
  Text rest_arguments(const Scope& s) {
    const Text name = variable_name();
    const Text use = pick<Text>({"(fold + 0 more)", "(len more)", "(keep (fun () (last more)))"});
    const Text function =
        form({"fun", form({name, "more|..."}), form({"+", use, expression(s.with(name))})});
    return below(2) ? form({function, expression(s), expression(s), expression(s)})
                    : form({"app", function, expression(s), form({"lst", expression(s)})});
  }

  std::mt19937 engine_;
  int next_name_ = 0;
};

}  // namespace

// The prelude comes first because everything after it uses its definitions. The programs are drawn
// one after another from one engine, so a larger count with the same seed keeps the earlier
// programs and adds new ones at the end.
std::string random_programs(unsigned seed, int count) {
  Generator generator(seed);
  Text text = Text(prelude) + operator_cases;
  for (int number = 0; number < count; ++number) text += generator.program(number);
  return text;
}
