// Walking sequences, alone or side by side: mapping, comparing and printing.
#include "vob/cols/seq/internal.h"
#include "vob/types.h"

namespace vob {
namespace {

// How far two sequences must agree before it is worth asking whether they end at all.
constexpr int suspiciously_long = 1 << 20;

// Answers whether `visit` holds of every pair of elements, up to the end of the shorter sequence.
template <class Visit>
bool all_in_step(Value s1, Value s2, Visit visit) {
  for (Elements e1(s1), e2(s2); e1 && e2; ++e1, ++e2) {
    // Reading an element can run a program's function, as it does for a `<step>`, and C++ leaves
    // the order of arguments open. The local variable makes sure that the first sequence is read
    // before the second.
    const Value x = *e1;
    if (!visit(x, *e2)) return false;
  }
  return true;
}

Value have_equal_elements(Value s1, Value s2) {
  // Comparing whole texts skips `eq`, `eq_eq` and the enumeration, so it is allowed only while all
  // of these are as built. Otherwise the loop below has to consult the program's methods.
  if (s1.is_str() && s2.is_str() && all_as_built(eq, eq_eq) && enumerates_as_built())
    return text_of(s1) == text_of(s2);
  for (Elements e1(s1), e2(s2);; ++e1, ++e2) {
    // Sequences are equal only if they end together: with 1 2 against 1 2 3, the first ends at
    // index 2 while the second goes on, which gives false.
    if (!e1) return !e2;
    if (!e2) return false;
    const Value x = *e1;
    if (!is_equal(x, *e2)) return false;
    // Asked once, after index 1,048,576 has also agreed. Both must be endless, because if just one
    // is, the other's end stops the loop by itself. Without this check two equal endless sequences
    // would be compared for ever.
    if (e1.index() == suspiciously_long && is_endless(s1) && is_endless(s2))
      return stack_overflow_error();
  }
}

Value texts_of_elements(Value s) {
  // This has to come before the walk, which would never finish and would keep adding to the
  // buffer.
  if (is_endless(s)) return stack_overflow_error();
  TextBuffer texts;
  for (Value x : elements(s)) {
    if (!texts.empty()) texts.add(' ');
    texts.add(as_text(to_str(x)));
  }
  return texts.str();
}

void define_mapping() {
  // Kept in a variable for folds.cpp, whose checks for running `map` in place fail while it is
  // unset.
  map_on_sequences = define_method(map, {{"f", Fun}, {"x", Seq}}, Seq, [](Value f, Value s) {
    SequenceBuilder result(s);
    for (Value x : elements(s)) result.add(f(x));
    return result.finish();
  });
  define_method(map_keyed, {{"f", Fun}, {"x", Seq}}, Seq, [](Value f, Value s) {
    SequenceBuilder result(s);
    for (Elements e(s); e; ++e) result.add(e.call_keyed(f));
    return result.finish();
  });
}

void define_parallel_walks() {
  const Parameters function_and_two = {{"f", Fun}, {"x", Seq}, {"y", Seq}};
  const Parameters test_and_two = {{"test", Fun}, {"x", Seq}, {"y", Seq}};

  define_default(do2, function_and_two, Any, [](Value f, Value s1, Value s2) {
    all_in_step(s1, s2, [=](Value x, Value y) {
      f(x, y);
      // The constant answer keeps the walk going whatever `f` returns.
      return true;
    });
  });
  define_default(do3, {{"f", Fun}, {"x", Seq}, {"y", Seq}, {"z", Seq}}, Any,
                 [](Value f, Value s1, Value s2, Value s3) {
                   for (Elements e1(s1), e2(s2), e3(s3); e1 && e2 && e3; ++e1, ++e2, ++e3) {
                     const Value x = *e1, y = *e2;
                     f(x, y, *e3);
                   }
                 });
  define_default(map2, function_and_two, Seq, [](Value f, Value s1, Value s2) {
    // The result is modelled on the first sequence alone, and is as long as the shorter of the
    // two.
    SequenceBuilder result(s1);
    all_in_step(s1, s2, [&](Value x, Value y) {
      result.add(f(x, y));
      return true;
    });
    return result.finish();
  });
  define_default(any2_p, test_and_two, Log, [](Value test, Value s1, Value s2) {
    // Some pair passes exactly when not every pair fails, so the walk stops at the first pass. If
    // either sequence is empty the answer is false, whereas `all2_p` then answers true.
    return !all_in_step(s1, s2, [=](Value x, Value y) { return !test(x, y); });
  });
  define_default(all2_p, test_and_two, Log,
                 [](Value test, Value s1, Value s2) { return all_in_step(s1, s2, test); });
}

void define_key_value_walks() {
  define_default(do_key_vals, {{"fn", Fun}, {"key-vals", Seq}}, Any, [](Value f, Value key_vals) {
    for (Elements e(key_vals); e; ++e) {
      const Value key = *e;
      ++e;
      const bool has_value = bool(e);
      f(key, has_value ? *e : False);
      // A last key without a value is passed with False: a 1 b calls `f` with a and 1, then with b
      // and False. Leaving here keeps the loop's own `++e` from stepping past the end.
      if (!has_value) break;
    }
  });

  define_method(col, {{"t", t_lt(Col)}, "key-vals..."}, [](Value type, Rest key_vals) {
    const Value c = fab(type, key_vals.size() / 2);
    // The closure holds only a pointer, so the filler is put on the heap, where it does not depend
    // on this call's frame.
    Filler* const filler = heap_copy(Filler(c));
    do_key_vals(closure({"key", "val"}, [=](Value key, Value x) { filler->store(key, x); }),
                key_vals.opts());
    return c;
  });
}

}  // namespace

void define_sequence_walks() {
  define_mapping();
  define_parallel_walks();
  define_key_value_walks();
  define_method(eq, {{"x", Seq}, {"y", Seq}}, Log, have_equal_elements);
  define_default(vals_to_str, {{"s", Seq}}, Str, texts_of_elements);
}

}  // namespace vob
