// Reading sequences by index, and searching them.
#include "vob/cols/range.h"
#include "vob/cols/seq/internal.h"
#include "vob/types.h"

namespace vob {
namespace {

bool is_index_of(Value s, int i) { return i >= 0 && i < length_of(s); }

Value position_of(Value s, Value x) {
  if (!find_or.as_built(s))
    return find_or(closure({"e"}, [=](Value element) { return is_identical(x, element); }), s,
                   False);
  for (Elements e(s); e; ++e)
    if (is_identical(x, *e)) return e.key();
  return False;
}

// Reads a sequence by index in constant time. A list is copied for that.
class Indexed {
 public:
  explicit Indexed(Value s) : sequence_(s) {
    if (s.is(Lst))
      for (Value x : elements(s)) copy_.add(x);
    size_ = s.is(Lst) ? copy_.size() : length_of(s);
  }

  int size() const { return size_; }
  Value operator[](int i) const { return copy_.empty() ? elt(sequence_, i) : copy_[i]; }

 private:
  Value sequence_;
  ValueBuffer copy_;
  int size_;
};

// For each count of elements matched, the longest proper prefix of the run that also ends them.
Buffer<int> borders_of(const Indexed& run) {
  Buffer<int> borders;
  borders.add(0);
  borders.add(0);
  for (int i = 1, border = 0; i < run.size(); ++i) {
    while (border > 0 && !is_identical(run[i], run[border])) border = borders[border];
    if (is_identical(run[i], run[border])) ++border;
    borders.add(border);
  }
  return borders;
}

// Knuth, Morris and Pratt's search. It needs `==` to be transitive, so under a program's methods
// every start is tried afresh.
Value start_of_run(Value s, Value sought) {
  const Indexed sequence(s), run(sought);
  const Buffer<int> borders = eq_eq.as_built() ? borders_of(run) : Buffer<int>();
  for (int start = 0, matched = 0; start + run.size() <= sequence.size();) {
    while (matched < run.size() && is_identical(sequence[start + matched], run[matched])) ++matched;
    if (matched == run.size()) return start;
    const bool can_skip = matched > 0 && matched < borders.size();
    const int kept = can_skip ? borders[matched] : 0;
    start += can_skip ? matched - kept : 1;
    matched = kept;
    safe_point();
  }
  return False;
}

// The elements come in the order of the sorted keys.
Value elements_at(Value s, Value wanted) {
  SequenceBuilder result(s);
  const Value sorted = sort(wanted);
  Elements e(s);
  for (Elements key(sorted); key; ++e) {
    if (!e) return range_error(s, e.index());
    if (is_equal(e.index(), *key)) {
      result.add(*e);
      ++key;
    } else if (!(*key).is(Int)) {
      return range_error(s, *key);
    }
  }
  return result.finish();
}

void define_indexing() {
  const Parameters sequence = {{"x", Seq}};

  define_method(key_type, sequence, Type, [](Value) { return Value(Int); });
  define_method(keys, {{"c", Seq}}, [](Value s) { return below(len(s)); });

  define_default(first, sequence, Any, [](Value s) { return elt(s, 0); });
  define_default(second, sequence, Any, [](Value s) { return elt(s, 1); });
  define_default(third, sequence, Any, [](Value s) { return elt(s, 2); });
  define_default(last, sequence, Any, [](Value s) { return elt(s, length_of(s) - 1); });
  define_method(elts, {{"x", Seq}, {"keys", Seq}}, Seq, elements_at);

  const Parameters sequence_and_index = {{"x", Seq}, {"i", Int}};
  inlineable(define_function(range_check_p, sequence_and_index, Log, is_index_of));
  inlineable(define_function(range_check, sequence_and_index, [](Value s, int i) {
    return is_index_of(s, i) ? False : range_error(s, i);
  }));
}

void define_search() {
  define_function(at_t_p, {{"type", Type}}, [](Value type) { return t_p(type); });

  define_default(pos, {{"x", Seq}, "v"}, at_t_p(Int), position_of);
  define_default(finds, {{"x", Seq}, {"y", Seq}}, at_t_p(Int), start_of_run);

  define_default(prefix_p, {{"s", Seq}, {"prefix", Seq}}, Log,
                 [](Value s, Value prefix) { return eq(sub(s, 0, length_of(prefix)), prefix); });
  define_default(suffix_p, {{"s", Seq}, {"suffix", Seq}}, Log, [](Value s, Value suffix) {
    const int length = length_of(s);
    return eq(sub(s, length - length_of(suffix), length), suffix);
  });
}

}  // namespace

VOB_MAIN("vob/cols/seq") {
  define_indexing();
  define_search();
  define_sequence_walks();
  define_sequence_editing();
  define_concatenation();
}

}  // namespace vob
