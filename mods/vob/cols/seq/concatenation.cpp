// Putting sequences together and taking them apart. Each operation means a chain of `cat2` or `sub`
// calls, but makes a single pass unless a program's methods would take part in that chain.
#include "vob/cols/seq/internal.h"
#include "vob/support/sizes.h"

namespace vob {
namespace {

// The sequences `part(0)` to `part(count - 1)` one after another, in the kind of the first.
template <class Part>
Value concatenation(int count, Part part) {
  bool all_strings = yields_plain_strings(part(0));
  long bytes = 0;
  for (int i = 0; all_strings && i < count; ++i) {
    all_strings = part(i).is_str();
    if (all_strings) bytes += block_length(part(i));
  }
  if (all_strings) {
    if (!is_string_length(bytes)) return size_error(bytes);
    const Value text = make_str(int(bytes));
    char* end = bytes_of(text);
    for (int i = 0; i < count; ++i) end += text_of(part(i)).copy(end, block_length(part(i)));
    return text;
  }

  SequenceBuilder result(part(0));
  for (int i = 0; i < count; ++i)
    for (Value x : elements(part(i))) result.add(x);
  return result.finish();
}

// Whether `cat2` would use its default on each of the parts.
template <class Part>
bool concatenate_by_default(int count, Part part) {
  for (int i = 0; i < count; ++i)
    if (!part(i).is(Seq) || !cat2.as_built(part(i))) return false;
  return true;
}

Value concatenate(Value s, Rest more) {
  const auto part = [=](int i) { return i == 0 ? s : more[i - 1]; };
  if (!more.empty() && concatenate_by_default(1 + more.size(), part))
    return concatenation(1 + more.size(), part);
  for (Value next : more) s = cat2(s, next);
  return s;
}

Value repeated(Value s, int times) {
  if (times > 0 && cat2.as_built(s)) {
    const long length = long(length_of(s)) * times;
    if (length > (s.is_str() ? max_string_length : max_block_length)) return size_error(length);
    return concatenation(length == 0 ? 1 : times, [=](int) { return s; });
  }
  Value result = nul(class_of(s));
  for (int i = 0; i < times; ++i) result = cat2(s, result);
  return result;
}

Value join_pieces(Value sequences, Value separator) {
  ValueBuffer pieces;
  for (Value piece : elements(sequences)) pieces.add(piece);
  if (pieces.empty()) return nul(class_of(separator));

  const int count = 2 * pieces.size() - 1;
  const auto part = [&](int i) { return i % 2 ? separator : pieces[i / 2]; };
  if (count > 1 && cat.as_built(pieces[0]) && concatenate_by_default(count, part))
    return concatenation(count, part);
  Value result = pieces[0];
  for (int i = 1; i < pieces.size(); ++i) result = cat(result, separator, pieces[i]);
  return result;
}

Value split_by_slicing(Value s, Value separator) {
  ListBuilder pieces;
  while (const Value end = pos(s, separator)) {
    pieces.add(sub(s, 0, end));
    s = sub(s, sum_of(end, 1), length_of(s));
  }
  pieces.add(s);
  return pieces.list();
}

Value split_at(Value s, Value separator) {
  if (!treats_as_built(pos, 0, s) || !treats_as_built(sub, 0, s))
    return split_by_slicing(s, separator);
  if (!pos(s, separator)) return form(s);
  ListBuilder pieces;
  SequenceBuilder piece(s);
  for (Value x : elements(s)) {
    if (is_identical(separator, x)) {
      pieces.add(piece.finish());
      piece = SequenceBuilder(s);
    } else {
      piece.add(x);
    }
  }
  pieces.add(piece.finish());
  return pieces.list();
}

}  // namespace

void define_concatenation() {
  define_default(cat2, {{"x", Seq}, {"y", Seq}}, Seq, [](Value s1, Value s2) {
    return concatenation(2, [=](int i) { return i == 0 ? s1 : s2; });
  });
  define_default(cat, {{"x", Seq}, "more..."}, Seq, concatenate);
  define_default(repeat, {{"s", Seq}, {"n", Int}}, Seq, repeated);
  define_default(join, {{"ss", Seq}, {"sep", Seq}}, Seq, join_pieces);
  define_default(split, {{"s", Seq}, "sep"}, Seq, split_at);
}

}  // namespace vob
