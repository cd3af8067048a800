// Tuples, and the type predicates that answer for classes before vob/types exists.
#include "vob/boot/layout.h"

namespace vob {

// Two plain classes are settled by their rows alone; any other pair goes through `subtype_p`.
bool is_subtype(Value t1, Value t2) {
  if (is_plain_class(t2) && is_plain_class(t1)) return is_subclass(t1, t2);
  return bool(subtype_p(t1, t2));
}

// Distinct plain classes are never the same type, and a plain class never equals another kind of
// type. Only two types that are both not plain are compared, each as a subtype of the other.
bool is_same_type(Value t1, Value t2) {
  if (t1 == t2) return true;
  return !is_plain_class(t1) && !is_plain_class(t2) && is_subtype(t1, t2) && is_subtype(t2, t1);
}

void define_early_type_functions() {
  // Runs from the last item to the first and returns the test's own answer, not just true; an
  // empty tuple gives #f.
  define_function(at_tany_p, {{"test", Fun}, {"c", Tup}}, Log, [](Value test, Value c) {
    for (int i = block_length(c) - 1; i >= 0; --i)
      if (const Value answer = test(slots_of(c)[i])) return answer;
    return False;
  });

  define_function(at_tall2_p, {{"test", Fun}, {"c1", Tup}, {"c2", Tup}}, Log,
                  [](Value test, Value c1, Value c2) {
                    // The lengths must agree before one index can serve both; two empty tuples
                    // pass.
                    if (block_length(c1) != block_length(c2)) return false;
                    for (int i = block_length(c1) - 1; i >= 0; --i)
                      if (!test(slots_of(c1)[i], slots_of(c2)[i])) return false;
                    return true;
                  });

  define_function(at_tup, {"objects..."}, Tup, [](Rest objects) { return objects.tuple(); });
  define_alias(tup, at_tup);

  define_function(t_star, {"types..."}, Product,
                  [](Rest types) { return boot_object(VOB_PRODUCT, types.tuple()); });

  define_function(at_type_equal_p, {"t1", "t2"}, Log, is_same_type);
  define_function(at_subtype_p, {"t1", "t2"}, Log, is_subtype);

  define_function(
      at_may_isa_p, {{"c", Class}, {"t", Type}}, t_star(Log, Log), [](Value c, Value t) {
        // For a plain class `is_subclass` decides outright, so both answers are the same.
        return is_plain_class(t) ? tuple_of(is_subclass(c, t), is_subclass(c, t)) : may_isa_p(c, t);
      });
}

}  // namespace vob
