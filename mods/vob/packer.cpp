/*
 * Collects values by folding: `packer_add` runs a packer's adder over the value so far and stores
 * the outcome, and `packer_res` passes that value through a finishing function. `packer_fab` picks
 * the starting value and both functions by the type wanted. The macros are rewritten in steps
 * towards these calls: `packing` and `packing-as` become `packing-in`, which makes the packers and
 * hands them to `packing-with`, which binds them with `let`.
 */
#include "vob/packer.h"

#include "vob/any.h"
#include "vob/class.h"
#include "vob/macros.h"
#include "vob/math.h"
#include "vob/support/macros.h"
#include "vob/types.h"

namespace vob {

namespace {

Value unchanged() {
  return closure({"x"}, [](Value x) { return x; });
}

void define_packers() {
  define_class(Packer, {Any});
  define_generic(packer, {"init", {"add", Fun}, {"res", Fun}}, Packer);
  define_generic(packer_add, {{"x", Packer}, "a"}, Packer);
  define_generic(packer_res, {{"a", Packer}});
  define_generic(packer_fab, {{"t", Type}}, Packer);

  define_class(SimPacker, {Packer});
  define_prop(packer_value, packer_value_setter, SimPacker, Any);
  define_prop(packer_adder, SimPacker, Fun);
  define_prop(packer_reser, SimPacker, Fun, unchanged());

  define_method(packer, {"init", {"add", Fun}, {"res", Fun}}, [](Value init, Value add, Value res) {
    return new_(SimPacker, packer_value, init, packer_adder, add, packer_reser, res);
  });
  // The adder takes the new value first and the value so far second, the order that suits `pair`:
  // adding 3 to (2 1) gives (3 2 1). The packer is changed in place, so whoever holds it sees the
  // addition.
  define_method(packer_add, {{"x", SimPacker}, "a"}, [](Value x, Value addition) {
    packer_value_setter(packer_adder(x)(addition, packer_value(x)), x);
    return x;
  });
  define_method(packer_res, {{"a", SimPacker}},
                [](Value a) { return packer_reser(a)(packer_value(a)); });

  // The result is made from a reversed copy, so that it can be asked for again.
  define_method(packer_fab, {{"t", t_lt(Seq)}}, [](Value type) {
    // New items go in front, so 1, 2, 3 are held as (3 2 1) and turned back into (1 2 3) before
    // the conversion.
    return packer(Nil, pair, closure({"x"}, [=](Value x) { return as(type, reversed_items(x)); }));
  });
  define_method(packer_fab, {{"t", t_lt(Int)}}, [](Value) { return packer(0, plus, unchanged()); });
}

bool is_list_of_two(Value x) { return x.is(Lst) && count_items(x) == 2; }

// Takes off one binding per expansion: `((x p) (y q))` becomes a `let` of x around a
// `packing-with` of `((y q))`, so q may refer to x. With none left, only the body remains.
Value expand_packing_with(Pattern operands) {
  const Value bindings = operands.next_list();
  const Splice body = splice(operands.rest());
  if (is_end(bindings)) return form("seq"_sym, body);
  const Value binding = head_of(bindings);
  if (!is_list_of_two(binding)) return syntax_error("failed to match.");
  return form("let"_sym, form(form(splice(binding))),
              form("packing-with"_sym, form(splice(tail_of(bindings))), body));
}

Value expand_packing_in(Pattern operands) {
  const Value bindings = operands.next_list();
  const Splice body = splice(operands.rest());
  if (is_end(bindings)) return form("seq"_sym, body);
  const Value binding = head_of(bindings);
  const Splice more = splice(tail_of(bindings));
  // A bare `x` is paired with the own name of `Lst` and expanded again, and then takes the path
  // below.
  if (!is_list_of_two(binding))
    return form("packing-in"_sym, form(form(binding, own(Lst)), more), body);
  const Value making = form(own(packer_fab), head_of(tail_of(binding)));
  return form("packing-with"_sym, form(form(head_of(binding), making)),
              form("packing-in"_sym, form(more), body));
}

// `pack` finds the innermost packer under the fixed name `packer-`.
Value packing_into(Value type, Value body) {
  // `packed` stands after the body, so that it sees all that the body has packed.
  return form("packing-in"_sym, form(form("packer-"_sym, type)),
              form("seq"_sym, splice(body), form("packed"_sym, "packer-"_sym)));
}

void define_packing_macros() {
  define_macro("packing-with", expand_packing_with);
  define_macro("packing-in", expand_packing_in);
  define_macro("packing", [](Pattern operands) { return packing_into(own(Lst), operands.rest()); });
  define_macro("packing-as", [](Pattern operands) {
    const auto [type, body] = operands.take_with_rest<1>();
    return packing_into(type, body);
  });
  define_macro("pack-in", [](Pattern operands) {
    const auto [name, value] = operands.take<2>();
    return form("opf"_sym, name, form(own(packer_add), "_"_sym, value));
  });
  define_macro("pack", [](Pattern operands) {
    return form("pack-in"_sym, "packer-"_sym, operands.take<1>()[0]);
  });
  define_macro("packed",
               [](Pattern operands) { return form(own(packer_res), operands.take<1>()[0]); });
}

}  // namespace

VOB_MAIN("vob/packer") {
  define_packers();
  define_packing_macros();
}

}  // namespace vob
