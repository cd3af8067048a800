/*
 * Builds the `op` macro and fills the variables through which other macros match patterns and make
 * names. An `op` form goes through a walk that replaces its holes and collects parameters, and the
 * two results are joined into a `fun` form. The matching steps share one convention: each looks at
 * the front of the remaining list and calls `fail` with a message if it doesn't fit. Generated
 * names, including those of the holes, are made by `cat_sym`, so its method must be in place
 * before a macro that needs one is expanded.
 */
#include "vob/late-macros.h"

#include "vob/any.h"
#include "vob/cols/lst.h"
#include "vob/cols/seqx.h"
#include "vob/macros.h"
#include "vob/support/macros.h"

namespace vob {

namespace {

// Rewrites the call inside an `op` form, turning each `_` into a parameter.
class HoleFiller {
 public:
  // Holes are numbered as they are met, also in nested lists: `(f _ (g _))` becomes `(f _1 (g
  // _2))`.
  Value walk(Value x) {
    check_stack();
    if (x == "_"_sym) return new_parameter();
    if (!x.is(Lst)) return x;
    const Value walked = map_items(x, [&](Value part) { return walk(part); });
    // A list with `...` needs a call whose argument count is known only at run time. `(f a ...)`
    // becomes an `app` of `f` to the joined lists `(lst a)` and `_*`, the latter converted to a
    // list.
    if (!has_item(x, "..."_sym)) return walked;
    return form("app"_sym, head_of(walked),
                cons(own(cat_bang), map_items(tail_of(walked), argument_list)));
  }

  // To be called after `walk`, which collects the parameters. The rest parameter comes last.
  Value parameters(bool with_rest) {
    return parameters_.list(with_rest ? form(form("_*"_sym, "..."_sym)) : Nil);
  }

 private:
  static Value argument_list(Value argument) {
    return argument == "..."_sym ? form(own(as), own(Lst), "_*"_sym) : form(own(lst), argument);
  }

  Value new_parameter() {
    const Value name = cat_sym("_", ++count_);
    parameters_.add(name);
    return name;
  }

  ListBuilder parameters_;
  int count_ = 0;
};

bool mentions_rest(Value x) {
  check_stack();
  return x.is(Lst) ? any_item(x, mentions_rest) : x == "..."_sym;
}

Value expand_op(Pattern operands) {
  const Value call = operands.rest();
  const auto [function, arguments] = operands.take_with_rest<1>();
  // Without arguments there is no call to rewrite: `(op _)` is the identity function, and `(op k)`
  // a function that takes any arguments and answers `k`.
  if (is_end(arguments)) {
    return function == "_"_sym ? form("fun"_sym, form("x"_sym), "x"_sym)
                               : form("fun"_sym, form(form("x"_sym, "..."_sym)), function);
  }
  HoleFiller holes;
  // The walk covers the whole call, so `_` may also stand in the place of the function.
  const Value body = holes.walk(call);
  return form("fun"_sym, holes.parameters(mentions_rest(arguments)), body);
}

// Each takes the part of a form that is still to be matched.
void define_match_steps() {
  const Parameters step = {{"x", Lst}, {"fail", Fun}};

  define_function(match_nul_list, step, [](Value x, Value fail) {
    return is_end(x) ? x : fail("Match Empty Failure of %=", x);
  });
  // Answers the item and leaves the list as it is, whereas `match_atom` answers the rest of the
  // list after its item.
  define_function(match_unquote, step, [](Value x, Value fail) {
    return is_end(x) ? fail("Match Failure Nul List on Unquote") : head_of(x);
  });
  define_function(
      match_atom, {{"x", Lst}, "pat", {"fail", Fun}}, [](Value x, Value atom, Value fail) {
        if (is_end(x)) return fail("Match Failure Nul List on %=", atom);
        const Value found = head_of(x);
        return eq_eq(found, atom) ? tail_of(x) : fail("Match Failure of %= on %=", found, atom);
      });
  define_function(match_sublist, step, [](Value x, Value fail) {
    const Value found = head_of(x);
    return found.is(Lst) ? found : fail("Match Failure on Sub List on %=", found);
  });
}

void define_name_functions() {
  define_method(cat_sym, {"args..."}, [](Rest parts) {
    TextBuffer name;
    for (Value part : parts) name.add(as_text(to_str(part)));
    return as(Sym, name.str());
  });

  // Fresh names are ordinary symbols, so they differ only by this counter, and setting it back
  // would repeat them. The first one is `x-1001`.
  the_gensym_counter = 1000;
  define_method(gensym, {}, [] {
    const Value number = as_int(the_gensym_counter) + 1;
    the_gensym_counter = number;
    return cat_sym("x-", number);
  });

  define_method(fab_setter_name, {{"x", Sym}}, [](Value x) { return cat_sym(x, "-setter"); });

  define_generic(var_name, {"x"});
  // A variable is written as a bare symbol or as a list of name and type; a bare symbol has the
  // type `<any>`.
  define_method(var_name, {{"x", Sym}}, [](Value x) { return x; });
  define_method(var_name, {{"x", Lst}}, [](Value x) { return elt(x, 0); });

  define_generic(var_type, {"x"});
  define_method(var_type, {{"x", Sym}}, [](Value) { return "<any>"_sym; });
  define_method(var_type, {{"x", Lst}}, [](Value x) { return elt(x, 1); });
}

}  // namespace

VOB_MAIN("vob/late-macros") {
  define_macro("op", expand_op);
  define_match_steps();
  define_name_functions();
}

}  // namespace vob
