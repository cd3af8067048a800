/*
 * Gives the changing operations on sequences their general behaviour. Most defaults pass their
 * arguments to the operation that builds a new sequence, so callers must use the answer and not
 * count on the argument having changed. Real overwriting goes through one small writer, which
 * moves an enumerator over the target and stores elements as it goes. Replacing a range uses that
 * writer on the target itself when the size stays the same, and otherwise on a fresh sequence of
 * the same class.
 */
#include "vob/cols/seqx.h"

#include "vob/cols/seq.h"
#include "vob/macros.h"
#include "vob/mag.h"
#include "vob/support/elements.h"

namespace vob {
namespace {

// Overwrites the elements of a sequence from its start, and never goes past its end.
class Overwriter {
 public:
  explicit Overwriter(Value target) : position_(enum_(target)) {}

  void skip(int count) {
    // The answer of `nxt` has to be stored, since an enumerator may move by changing itself or by
    // returning another one.
    for (; count > 0 && !fin_p(position_); --count) position_ = nxt(position_);
  }

  // Takes elements from `source` until it ends or comes to index `below`.
  void copy(Elements& source, int below = max_fixnum) {
    // Stops at whichever comes first: index `below`, the end of the source or the end of the
    // target. `source` is a reference, so the caller's walk stays where the copying stopped and
    // can go on from there, as `replace_range` needs.
    for (; source.index() < below && source && !fin_p(position_); ++source) {
      now_setter(*source, position_);
      position_ = nxt(position_);
    }
  }

  void copy_all(Value sequence) {
    Elements source(sequence);
    copy(source);
  }

 private:
  Value position_;
};

Value overwrite(Value target, Value source) {
  // Whichever sequence is longer, its surplus is left alone: 9 written over 1 2 3 gives 9 2 3.
  Overwriter(target).copy_all(source);
  return target;
}

// In place if the lengths agree; otherwise the answer is a new sequence.
Value replace_range(Value replacement, Value target, int from, int below) {
  const int length = length_of(target), added = length_of(replacement);
  // Both checks come before any writing, so a bad range leaves the target unchanged. They ensure 0
  // <= `from` <= `below` <= `length`, on which the size computed below depends.
  if (from < 0 || from > length) return range_error(target, from);
  if (below < from || below > length) return range_error(target, below);

  if (below - from == added) {
    Overwriter writer(target);
    writer.skip(from);
    writer.copy_all(replacement);
    return target;
  }

  // For a length of 5, a range from 1 to 3 and 3 new elements, the size is 5 - 2 + 3 = 6: one old
  // element, the three new ones and the last two old ones.
  const Value result = fab(class_of(target), length - (below - from) + added);
  Overwriter writer(result);
  // One walk over the old elements serves all the steps: it copies those before `from`, passes
  // over the replaced ones and then copies the rest. A second walk would start again at index 0.
  Elements old(target);
  writer.copy(old, from);
  writer.copy_all(replacement);
  while (old.index() < below && old) ++old;
  writer.copy(old);
  return result;
}

void define_forwarding_defaults() {
  const Parameters sequence = {{"x", SeqBang}};

  define_default(rev_bang, sequence, SeqBang, [](Value s) { return rev(s); });
  define_default(cat_bang, {{"x", SeqBang}, "more..."}, SeqBang,
                 [](Value s, Rest more) { return cat(s, more); });
  define_default(push_bang, {{"l", SeqBang}, "x"}, SeqBang,
                 [](Value s, Value x) { return push(s, x); });
  define_default(pop_bang, {{"l", SeqBang}}, t_star(SeqBang, Any), [](Value s) { return pop(s); });
  define_default(ins_bang, {{"x", SeqBang}, "e", {"before", Int}}, SeqBang,
                 [](Value s, Value x, Value before) { return ins(s, x, before); });
  define_default(del_vals_bang, {{"x", SeqBang}, "v"}, SeqBang,
                 [](Value s, Value x) { return del_vals(s, x); });
  define_default(del_dups_bang, sequence, SeqBang, [](Value s) { return del_dups(s); });

  // Only the generic is made here, without a default, so `sort_bang` needs a method for the class
  // of its argument.
  define_generic(sort_by_bang, {{"x", SeqBang}, {"test", Fun}}, SeqBang);
  define_default(sort_bang, sequence, SeqBang, [](Value s) { return sort_by_bang(s, lt); });
}

}  // namespace

VOB_MAIN("vob/cols/seqx") {
  define_forwarding_defaults();

  const Parameter dst = {"dst", SeqBang}, src = {"src", Seq};
  const Parameter from = {"from", Int}, below = {"below", Int};

  define_method(into, {dst, src}, SeqBang, overwrite);
  // The indices are accepted and not used.
  define_default(
      alter, {dst, src, from, below}, SeqBang,
      [](Value target, Value source, Value, Value) { return overwrite(target, source); });

  // As in every setter the new value comes first, whatever the parameters are called.
  define_generic(sub_setter, {dst, src, from, below});
  define_method(sub_setter, {dst, src, from, below}, SeqBang, replace_range);
  define_generic(sub_star_setter, {dst, src, from});
  define_method(sub_star_setter, {dst, src, from}, SeqBang,
                [](Value replacement, Value target, Value start) {
                  // Taking the target's length as the end replaces everything from `start` on. For
                  // a target of three and a start of 1 the range is 1 to 3, and a replacement of
                  // two elements is then written in place.
                  return sub_setter(replacement, target, start, length_of(target));
                });
}

}  // namespace vob
