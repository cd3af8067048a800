// Ordering methods by the types of the arguments alone.
#include "eval/optimize/internal.h"

namespace vob {
namespace {

// Compares the specializers position by position, noting which method wins anywhere, and stops at
// the end of the shortest list.
Value relate(Value first_method, Value second_method, Value types) {
  bool first_precedes = false, second_precedes = false;
  for (Value xs = fun_specs(first_method), ys = fun_specs(second_method);
       !is_end(xs) && !is_end(ys) && !is_end(types);
       xs = tail_of(xs), ys = tail_of(ys), types = tail_of(types)) {
    const Value x = head_of(xs), y = head_of(ys), type = head_of(types);
    if (x == y) continue;
    if (preceding_specializer_p(x, y, type) && !subtype_p(y, x))
      first_precedes = true;
    else if (preceding_specializer_p(y, x, type))
      second_precedes = true;
  }
  // Equal flags mean that neither method won a position or that each won one. With B a strict
  // subtype of A, specializers (B A) against (A B) set both flags and are unordered, while (B B)
  // against (A B) sets only the first.
  if (first_precedes == second_precedes) return k_methods_unordered;
  return first_precedes ? k_method1_precedes : k_method2_precedes;
}

// Answers `sorted` with the method in its place, moving what cannot be ordered to `ambiguous`.
Value merge_method(Value method, Value sorted, Value& ambiguous, Value types) {
  // Collects the methods already found to precede the new one; they stay in front whichever way
  // the merge ends.
  ListBuilder before;
  for (; !is_end(sorted); sorted = tail_of(sorted)) {
    const Value relationship = method_relationship(method, head_of(sorted), types);
    // The sorted list runs from most to least specific, so the first method that the new one
    // precedes marks its place, and the rest is kept as it is.
    if (relationship == k_method1_precedes) return before.list(cons(method, sorted));
    if (relationship != k_method2_precedes) {
      // From the first unordered method on, nothing keeps its place. With sorted (a b c), a method
      // m that follows a but is unordered with b leaves (a) sorted and puts m, b and c before the
      // earlier ambiguous ones.
      ambiguous = form(method, splice(sorted), splice(ambiguous));
      return before.list();
    }
    before.add(head_of(sorted));
  }
  const auto follows = [&](Value other) { return bool(method_precedes_p(method, other, types)); };
  // Here every sorted method precedes the new one. It may end the sorted list only if it also
  // precedes all the ambiguous methods, which come after that list; otherwise it joins them.
  if (all_items(ambiguous, follows))
    before.add(method);
  else
    ambiguous = cons(method, ambiguous);
  return before.list();
}

// Methods whose specializers cannot match the argument types are left out. The rest are merged in
// one at a time, with `ambiguous` updated by reference, and the answer is a tuple of the sorted
// and the ambiguous lists.
Value sort_methods(Value methods, Value types) {
  Value sorted = Nil, ambiguous = Nil;
  for (Value method : list_items(methods))
    if (arguments_potentially_joint_p(types, fun_specs(method), count_items(types)))
      sorted = merge_method(method, sorted, ambiguous, types);
  return tuple_of(sorted, ambiguous);
}

}  // namespace

void define_method_ordering() {
  ArgSeq = MetSeq = Lst;
  k_method1_precedes = "method1"_sym;
  k_method2_precedes = "method2"_sym;
  k_methods_unordered = "unordered"_sym;

  const Parameters two_types = {{"t1", Type}, {"t2", Type}};
  // Types count as joint only if one is a subtype of the other, so two that merely overlap do not.
  define_function(potentially_joint_p, two_types, Log,
                  [](Value x, Value y) { return subtype_p(x, y) || subtype_p(y, x); });
  define_function(type_equiv_p, two_types, Log,
                  [](Value x, Value y) { return subtype_p(x, y) && subtype_p(y, x); });
  define_function(
      arguments_potentially_joint_p, {{"types", Lst}, {"specs", Lst}, "count"}, Log,
      [](Value types, Value specs, Value) { return all2_p(potentially_joint_p, types, specs); });
  // This method compares by subtype and ignores the argument type, which is passed so that methods
  // for other kinds of specializer can use it.
  define_method(preceding_specializer_p, {{"spec1", Type}, {"spec2", Type}, {"type", Type}}, Log,
                [](Value x, Value y, Value) { return subtype_p(x, y); });

  const Parameters two_methods = {{"met1", Met}, {"met2", Met}, {"types", Lst}};
  define_function(method_relationship, two_methods, relate);
  define_function(method_precedes_p, two_methods, Log, [](Value x, Value y, Value types) {
    return method_relationship(x, y, types) == k_method1_precedes;
  });
  define_function(sorted_applicable_methods_using_types, {{"mets", Lst}, {"types", Lst}},
                  sort_methods);
}

}  // namespace vob
