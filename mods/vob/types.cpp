/*
 * Defines the kinds of type and the relations between them: whether one type lies below another,
 * whether a value is an instance, which of two types is more specific for an argument, and what
 * the instances of a class may or must be. Each relation is a generic function with a method for a
 * kind or a pair of kinds, so a new kind needs rules in each. Unions are worked out member by
 * member, by asking the same questions again. The order of types falls back on the subtype
 * relation where no closer rule applies.
 */
#include "vob/types.h"

#include "vob/boot/layout.h"
#include "vob/class.h"
#include "vob/fun.h"

namespace vob {
namespace {

// False, after a resumed error, if a bare subclass type gave no class.
bool is_below(Value below, Value above) {
  // The maker of subclass types accepts any value, so both sides are checked here before
  // is_subclass sees them.
  for (Value klass : {below, above})
    if (!klass.is(Class)) return type_error(klass, Class), false;
  return is_subclass(below, above);
}

// Element 0 or 1 of two results.
Value result_at(Value results, int i) {
  // Anything but a tuple, or one too short, reads as #f, so a malformed answer counts as a no.
  return results.is_exactly(Tup) && i < block_length(results) ? slots_of(results)[i] : False;
}

void define_makers() {
  define_class(Bot, {Type});
  // The members are kept as given: a union within a union is not flattened, and duplicates stay.
  define_function(t_plus, {"types..."},
                  [](Rest types) { return new_(Union, union_elts, types.list()); });
  define_function(t_eq, {"x"}, [](Value x) { return boot_object(VOB_SINGLETON, x); });
  define_function(t_lt, {"class"}, [](Value klass) { return new_(Subclass, type_class, klass); });
  // The type or #f: t_p(Str) is the union of Str and the singleton of #f.
  define_function(t_p, {"type"}, [](Value type) { return t_plus(type, t_eq(False)); });
  k_bot = new_(Bot);
}

void define_subtype_rules() {
  const auto rule = [](Value kind1, Value kind2, const Native& body, SourceLine where = {}) {
    define_method(subtype_p, {{"t1", kind1}, {"t2", kind2}}, body, where);
  };
  const auto never = [](Value, Value) { return false; };
  const auto always = [](Value, Value) { return true; };
  const auto every_member = [](Value t1, Value t2) {
    return all_items(union_elts(t1), [=](Value member) { return is_subtype(member, t2); });
  };

  // The generic has to exist before the rules add their methods to it.
  define_generic(subtype_p, {{"t1", Type}, {"t2", Type}}, Log);
  // Bot lies below every type, and of these kinds only Bot lies below it. The pairs with Union are
  // spelt out because a union against Bot would otherwise match two rules, this one and that of
  // Union against Type.
  rule(Type, Bot, never);
  rule(Union, Bot, never);
  rule(Bot, Type, always);
  rule(Bot, Union, always);
  rule(Bot, Bot, always);

  rule(Union, Type, every_member);
  // One member must hold the whole of t1: Str is below t_p(Str) through the member Str.
  rule(Type, Union, [](Value t1, Value t2) {
    return any_item(union_elts(t2), [=](Value member) { return is_subtype(t1, member); });
  });
  // The left union is taken apart first, and each of its members may then find a different place
  // on the right. Starting from the right would ask a single member to hold the whole left union.
  rule(Union, Union, every_member);

  rule(Class, Class, is_subclass);
  // A singleton lies below each class that its object is an instance of.
  rule(Singleton, Class, [](Value t1, Value t2) { return type_object(t1).is(t2); });
  // The instances of a subclass type are themselves classes, so only Class and what lies above it
  // can hold them all.
  rule(Subclass, Class, [](Value, Value t2) { return is_subclass(Class, t2); });

  rule(Class, Singleton, never);
  // Identity of the two objects decides, as it does for instances of a singleton.
  rule(Singleton, Singleton, [](Value t1, Value t2) { return type_object(t1) == type_object(t2); });
  rule(Subclass, Singleton, never);

  rule(Class, Subclass, [](Value t1, Value t2) { return t1 == Class && type_class(t2) == Class; });
  rule(Subclass, Subclass,
       [](Value t1, Value t2) { return is_below(type_class(t1), type_class(t2)); });
  rule(Singleton, Subclass, [](Value t1, Value t2) {
    // An object that is no class is answered here with false; is_below would raise an error for
    // it.
    return type_object(t1).is(Class) && is_below(type_object(t1), type_class(t2));
  });

  rule(Product, Type, never);
  rule(Type, Product, never);
  rule(Product, Product, [](Value t1, Value t2) {
    return at_tall2_p(subtype_p, product_elts(t1), product_elts(t2));
  });
  // The instances of a product are tuples, so it lies below Tup and the classes above that,
  // whatever its elements are.
  rule(Product, Class, [](Value, Value t2) { return subtype_p(Tup, t2); });
}

void define_instance_rules() {
  define_generic(isa_p, {"x", {"t", Type}}, Log);
  // Any accepts every value without a look at its class.
  define_method(isa_p, {"x", {"t", Class}}, [](Value x, Value t) { return t == Any || x.is(t); });
  define_method(isa_p, {"x", {"t", Singleton}},
                [](Value x, Value t) { return x == type_object(t); });
  define_method(isa_p, {"x", {"t", Subclass}},
                [](Value x, Value t) { return x.is(Class) && is_below(x, type_class(t)); });
  define_method(isa_p, {"x", {"t", Union}}, [](Value x, Value t) {
    return any_item(union_elts(t), [=](Value member) { return is_instance(x, member); });
  });
  define_method(isa_p, {"x", {"t", Product}}, [](Value x, Value t) {
    // The test for a tuple comes first, since the values are then matched in turn against the
    // element types.
    return x.is(Tup) && at_tall2_p(isa_p, x, product_elts(t));
  });
}

void define_order_rules() {
  const auto rule = [](Value kind1, Value kind2, const Native& body, SourceLine where = {}) {
    define_method(order_specs, {{"t1", kind1}, {"t2", kind2}, "arg"}, body, where);
  };

  // The symbol tells how t1 stands to t2, and the second result is the more specific type: t1 for
  // "<", t2 for ">".
  define_generic(order_specs, {{"t1", Type}, {"t2", Type}, "arg"}, t_star(Sym, Type));
  // The objects are not compared, so this holds only for types that both accept arg: two
  // singletons that hold the same value are equal.
  rule(Singleton, Singleton, [](Value t1, Value, Value) { return tuple_of("="_sym, t1); });
  rule(Singleton, Type, [](Value t1, Value, Value) { return tuple_of("<"_sym, t1); });
  rule(Subclass, Subclass, [](Value t1, Value t2, Value arg) {
    if (type_class(t1) == type_class(t2)) return tuple_of("="_sym, t1);
    // For different classes the argument decides, and the answer is always one of the two orders,
    // never "<>".
    return at_class_lt(type_class(t1), type_class(t2), arg) ? tuple_of("<"_sym, t1)
                                                            : tuple_of(">"_sym, t2);
  });
  // A subclass type is the narrower one if the class takes in all classes; otherwise the two are
  // unordered. The next rule is the mirror image.
  rule(Subclass, Class, [](Value t1, Value t2, Value) {
    return tuple_of(is_subtype(Class, t2) ? "<"_sym : "<>"_sym, t1);
  });
  rule(Class, Subclass, [](Value t1, Value t2, Value) {
    return tuple_of(is_subtype(Class, t1) ? ">"_sym : "<>"_sym, t2);
  });
  rule(Class, Class,
       [](Value t1, Value t2, Value arg) { return at_order_specs_class(t1, t2, arg); });
  rule(Type, Type, [](Value t1, Value t2, Value) {
    // Two subtype tests give four cases. Str against t_p(Str) holds one way only and gives "<"
    // with Str; holding both ways gives "=", and neither way "<>" with Any.
    if (is_subtype(t1, t2)) return tuple_of(is_subtype(t2, t1) ? "="_sym : "<"_sym, t1);
    return is_subtype(t2, t1) ? tuple_of(">"_sym, t2) : tuple_of("<>"_sym, Any);
  });
}

// Each answers whether some instance of the class may be of the type, and whether all must.
void define_possibility_rules() {
  const auto rule = [](Value kind, const Native& body, SourceLine where = {}) {
    define_method(may_isa_p, {{"c", Class}, {"t", kind}}, body, where);
  };

  define_generic(may_isa_p, {{"c", Class}, {"t", Type}}, t_star(Log, Log));
  rule(Class, [](Value c, Value t) { return tuple_of(is_subclass(c, t), is_subclass(c, t)); });
  // The object may turn up among the instances of c, but the answer never promises that each
  // instance is that object.
  rule(Singleton, [](Value c, Value t) { return tuple_of(type_object(t).is(c), false); });
  rule(Subclass, [](Value c, Value) { return tuple_of(is_subtype(c, Class), false); });
  // Must becomes true only if a single member takes every instance. Members that cover the class
  // just between them, each answering true and false, give true and false again.
  rule(Union, [](Value c, Value t) {
    bool may = false, must = false;
    for (Value member : list_items(union_elts(t))) {
      const Value answer = at_may_isa_p(c, member);
      may |= bool(result_at(answer, 0));
      must |= bool(result_at(answer, 1));
    }
    return tuple_of(may, must);
  });
  rule(Product, [](Value c, Value t) {
    if (c != Tup) return tuple_of(false, false);
    const Value holds_all =
        closure({"t"}, [](Value type) { return result_at(may_isa_p(Any, type), 1); });
    return tuple_of(true, at_tany_p(holds_all, product_elts(t)));
  });
}

}  // namespace

// The makers come first, because the subtype rules name the class Bot that they define.
VOB_MAIN("vob/types") {
  define_makers();
  define_subtype_rules();
  define_instance_rules();
  define_order_rules();
  define_possibility_rules();
}

}  // namespace vob
