// Which methods apply to some arguments, and in which order they run.
#include "vob/fun/generics.h"

namespace vob {
namespace {

bool is_applicable(Value method, Rest arguments) {
  const SigSlots& sig = signature_of(method);
  // A method with unification variables is decided by met_app_unify alone, and its specializers
  // are not checked here. The definition of that function below answers False.
  if (sig.unification_vars != Nil && sig.unification_vars != Unset)
    return bool(met_app_unify(method, arguments.opts()));
  int position = 0;
  // Running out of arguments makes the method inapplicable. Arguments past the last specializer
  // are not looked at.
  for (Value spec : list_items(sig.specs))
    if (position == arguments.size() || !is_instance(arguments[position++], spec)) return false;
  return true;
}

// Whichever class comes first in the ancestors of wrt wins. With ancestors (A B C), c1 = C and c2
// = B, the walk meets B first and answers False. If neither is found, an error is signalled.
Value class_precedes(Value c1, Value c2, Value wrt) {
  const Value ancestors = wrt.is(Class) ? class_slots(wrt).ancestors : class_ancestors(wrt);
  for (Value ancestor : list_items(ancestors)) {
    if (ancestor == c1) return True;
    if (ancestor == c2) return False;
  }
  return cpl_error("can't order specializers - arg/reference object %= is neither %= nor %=", wrt,
                   c1, c2);
}

Value order_classes(Value t1, Value t2, Value argument) {
  // Equal classes must be caught here, since class_precedes would answer True for them and so make
  // them "<".
  if (t1 == t2) return tuple_of("="_sym, t1);
  return class_precedes(t1, t2, argument.klass()) ? tuple_of("<"_sym, t1) : tuple_of(">"_sym, t2);
}

Value order_specializers(Value t1, Value t2, Value argument) {
  return is_plain_class(t1) && is_plain_class(t2) ? order_classes(t1, t2, argument)
                                                  : order_specs(t1, t2, argument);
}

// Anything but a non-empty tuple counts as unordered, so an odd answer from order_specs makes
// methods ambiguous.
Value relation_of(Value order) {
  order = check_type(order, Tup);
  return order.is_exactly(Tup) && block_length(order) > 0 ? slots_of(order)[0] : "<>"_sym;
}

// Positions that are equal have no say, and the others must all agree. The relations "<", "=", "<"
// give "<", while "<" followed by ">" gives "<>".
Value order_methods(Value m1, Value m2, Rest arguments) {
  Value result = "="_sym;
  const int arity = signature_of(m1).arity.int_value();
  for (int i = 0; i < arity && i < arguments.size(); ++i) {
    const Value relation =
        relation_of(order_specializers(specializer_at(m1, i), specializer_at(m2, i), arguments[i]));
    if (relation == "="_sym) continue;
    if (relation == "<>"_sym || (result != "="_sym && relation != result)) return "<>"_sym;
    result = relation;
  }
  return result;
}

// Inserts one method after the other. A method that cannot be placed is ambiguous, and so are all
// that would have come after it. Answers the ordered and the ambiguous methods.
template <class Order>
Value sort_methods(Value methods, Order order) {
  // A dummy cell in front lets a method be inserted at the head in the same way as anywhere else.
  const Value before_first = cons(False, Nil);
  Value ambiguous = Nil;
  for (Value method : list_items(methods)) {
    Value place = before_first;
    // Steps past the methods that are more specific than this one, and stops at the first that is
    // not.
    while (tail_of(place) != Nil && order(method, head_of(tail_of(place))) == ">"_sym)
      place = tail_of(place);

    const Value after = tail_of(place);
    const auto is_preceded = [&](Value other) { return order(method, other) == "<"_sym; };
    // With (A C) already ordered and A before B before C, B stops after A and gives (A B C). If B
    // and C are unordered, both become ambiguous and only (A) stays ordered. A later method must
    // also precede all the ambiguous ones to be placed.
    if (all_items(after, is_preceded) && all_items(ambiguous, is_preceded)) {
      place.slot(1) = cons(method, after);
    } else {
      for (Value other : list_items(after)) ambiguous = cons(other, ambiguous);
      ambiguous = cons(method, ambiguous);
      place.slot(1) = Nil;
    }
  }
  return tuple_of(tail_of(before_first), ambiguous);
}

// Methods are filtered before they are compared, because class_precedes signals an error when
// neither class is an ancestor of the argument's class.
Value ordered_and_ambiguous(Value generic, Rest arguments) {
  Value newest_first = Nil;
  for (Value method : list_items(slots<GenSlots>(generic).mets))
    if (is_applicable(method, arguments)) newest_first = cons(method, newest_first);
  return sort_methods(newest_first,
                      [&](Value m1, Value m2) { return order_methods(m1, m2, arguments); });
}

// Answers two empty lists for a generic that cannot be called, so callers can still read both
// slots.
Value checked_ordered_and_ambiguous(Value generic, Rest arguments) {
  return require_callable(generic) ? ordered_and_ambiguous(generic, arguments) : tuple_of(Nil, Nil);
}

}  // namespace

// Does not check the generic, so the caller must pass one that is callable.
Value applicable_methods(Value generic, Rest arguments) {
  return slots_of(ordered_and_ambiguous(generic, arguments))[0];
}

void define_applicability() {
  define_function(at_class_lt, {"c1", "c2", "wrt"}, Log, class_precedes);
  define_function(at_order_specs_class, {"t1", "t2", "arg"}, Tup, order_classes);
  define_function(at_order_specs, {"t1", "t2", "arg"}, Tup, order_specializers);

  define_function(order_mets, {{"m1", Met}, {"m2", Met}, {"args", Opts}}, Sym,
                  [](Value m1, Value m2, Value args) {
                    if (!require_callable(m1) || !require_callable(m2)) return "<>"_sym;
                    return order_methods(m1, m2, Rest::of(args));
                  });

  define_function(ord_app_mets_1, {{"mets", Lst}, {"args", Opts}, {"order-mets", Fun}}, Tup,
                  [](Value mets, Value args, Value order) {
                    return sort_methods(mets,
                                        [=](Value m1, Value m2) { return order(m1, m2, args); });
                  });

  define_function(met_app_unify, {"met", "args"}, [](Value, Value) { return False; });
  define_function(met_app_p, {{"met", Met}, {"args", Opts}}, Log, [](Value met, Value args) {
    return require_callable(met) && is_applicable(met, Rest::of(args));
  });

  define_function(ord_app_mets_star, {{"gf", Gen}, {"args", Opts}}, Tup, [](Value gf, Value args) {
    return checked_ordered_and_ambiguous(gf, Rest::of(args));
  });
  define_function(ord_app_mets, {{"gf", Gen}, "args..."}, t_star(Lst, Lst),
                  checked_ordered_and_ambiguous);

  // Ambiguous methods are dropped here. If two methods apply and neither precedes the other, the
  // ordered list is empty and the error for no applicable methods is signalled.
  define_function(choose_methods, {{"gen", Gen}, {"args", Opts}}, Lst, [](Value gen, Value args) {
    const Value sorted = slots_of(checked_ordered_and_ambiguous(gen, Rest::of(args)))[0];
    return sorted != Nil ? sorted : no_applicable_methods_error(gen, args);
  });
}

}  // namespace vob
