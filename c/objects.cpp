// The makers of objects, raw blocks and lists. None of them checks its arguments.
#include <cstdarg>
#include <cstring>

#include "runtime.h"

// The rows lie side by side, and `VOB_IS_PLAIN_METHOD` counts on that: it accepts a class word up
// to one row past that of `VOB_MET`.
P vob_boot_classes[VOB_BOOT_CLASS_COUNT][VOB_CLASS_WORDS];
P vob_direct_classes[4];
P vob_true[2], vob_false[2], vob_nil[3], vob_nul[2], vob_nul_prop[2];

namespace vob::runtime {
namespace {

P make_block(int boot_class_id, P count, P fill) {
  P* const block = vob_allocate(tregs, VOB_BLOCK_DATA + count);
  block[0] = VOB_BOOT_CLASS(boot_class_id);
  // The length is stored untagged; `YPclone` adds it to `VOB_BLOCK_DATA` as it stands.
  block[VOB_BLOCK_LENGTH] = count;
  for (P i = 0; i < count; ++i) block[VOB_BLOCK_DATA + i] = fill;
  return P(block);
}

char* bytes_of(P str) { return reinterpret_cast<char*>(&RAWELT(str, VOB_BLOCK_DATA)); }

// `length` leaves out the closing zero byte: 5 takes the header and 6 bytes. The caller must fill
// the rest.
P make_unfilled_string(P length) {
  const P str = P(allocate_atomic(VOB_BLOCK_DATA * sizeof(P) + length + 1));
  RAWELT(str, 0) = VOB_BOOT_CLASS(VOB_STR);
  RAWELT(str, VOB_BLOCK_LENGTH) = length;
  bytes_of(str)[length] = 0;
  return str;
}

P copy_words(P from, P to, P words) {
  std::memcpy(reinterpret_cast<P*>(to), reinterpret_cast<P*>(from), words * sizeof(P));
  return to;
}

}  // namespace

extern "C" {

P YPraw_alloc(P words) { return P(allocate(words * sizeof(P))); }

P YPobject_of(P klass, P props) { return vob_object_of(klass, props); }

// The copy is shallow: elements and props are shared with the original.
P YPclone(P x) {
  // A copy of the empty list would be a pair.
  if (TAGBITS(x) || x == Ynil) return x;
  if (has_class(x, VOB_FLO)) return YPflo(RAWELT(x, 1));
  // Copying by length rather than up to a zero byte keeps zeros inside the string.
  if (has_class(x, VOB_STR)) return YPsb_with_len(P(bytes_of(x)), RAWELT(x, VOB_BLOCK_LENGTH));
  if (has_class(x, VOB_OPTS))
    return vob_copy_arguments(reinterpret_cast<P*>(YPlu(RAWELT(x, 1))), YPiu(RAWELT(x, 2)));
  if (has_class(x, VOB_TUP) || has_class(x, VOB_REP)) {
    const P words = VOB_BLOCK_DATA + RAWELT(x, VOB_BLOCK_LENGTH);
    return copy_words(x, YPraw_alloc(words), words);
  }
  const P klass = RAWELT(x, 0);
  // One word more is copied, for the class. With 5 props in the class but a block of 4 words, the
  // count drops to 3, so that the copy does not read past the block.
  P props = YPiu(RAWELT(klass, class_prop_len_word));
  // An instance of a class that has gained props since may be shorter than that.
  if (YPiu(RAWELT(klass, VOB_CLASS_ID)) >= VOB_BOOT_CLASS_COUNT && props >= capacity_in_words(x))
    props = capacity_in_words(x) - 1;
  const P copy = copy_words(x, YPobject_of(klass, props), 1 + props);
  // Caches grow in place, so two generics cannot share one.
  if (has_class(copy, VOB_GEN)) RAWELT(copy, gen_cache_word) = YPfalse;
  return copy;
}

P YPPrfab(P count, P fill) { return make_block(VOB_REP, count, fill); }
P YPPtfab(P count, P fill) { return make_block(VOB_TUP, count, fill); }

// `memset` keeps only the low 8 bits of `byte`: 0x141 fills with 0x41.
P YPPsfab(P count, P byte) {
  const P str = make_unfilled_string(count);
  std::memset(bytes_of(str), static_cast<int>(byte), count);
  return str;
}

// With a count of 0, `bytes` is not read.
P YPsb_with_len(P bytes, P count) {
  const P str = make_unfilled_string(count);
  if (count) std::memcpy(bytes_of(str), reinterpret_cast<const char*>(bytes), count);
  return str;
}

P YPsb(P c_string) {
  return YPsb_with_len(c_string, std::strlen(reinterpret_cast<const char*>(c_string)));
}

P YPopts(P location, P count) { return make_boot_object(VOB_OPTS, location, count); }

// The copies lie behind the view in the same block, last first as on the stack.
P vob_copy_arguments(const P* first, P count) {
  constexpr int view_words = 3;
  P* const view = vob_allocate(tregs, view_words + count);
  view[0] = VOB_BOOT_CLASS(VOB_OPTS);
  // The location is that of the first argument, in the block's last word, and argument i lies i
  // words below it. With a count of 2 the block has 5 words: `first[0]` goes to `view[4]`,
  // `first[-1]` to `view[3]`.
  view[1] = YPlb(P(view + view_words + count - 1));
  view[2] = YPib(count);
  for (P i = 0; i < count; ++i) view[view_words + count - 1 - i] = first[-i];
  return P(view);
}

// Each element must be passed as a full `P`, since `va_arg` reads it as one. A count of 0 gives
// `Ynil`.
P YPPlist(P count, ...) {
  va_list elements;
  va_start(elements, count);
  P list = Ynil;
  P* end = &list;
  for (int i = 0; i < static_cast<int>(count); ++i) {
    *end = YPpair(va_arg(elements, P), Ynil);
    // `end` is the slot that the next pair goes into, first `list` and then the last tail, so the
    // order of the arguments is kept.
    end = &RAWELT(*end, tail_word);
  }
  va_end(elements);
  return list;
}

P YPPsym(P c_string) {
  // Before symbols are ready the answer is `YPtrue`, not a symbol, and the flag records that this
  // happened.
  if (YPsymbols_readyQ != YPtrue) return YPTused_symbols_too_earlyT = YPtrue;
  return vob_call1(tregs, 1, Yfab_sym[VOB_BUILT], YPsb(c_string));
}

P YPlit(P index) { return vob_call1(tregs, 1, YOlit[VOB_BUILT], YPib(index)); }

P YPmacro(P module_name, P name, P expander) {
  if (YTmacros_okQT != YPfalse) {
    vob_call4(tregs, 1, YPPmacro[VOB_BUILT], module_name, name, expander, YPfalse);
  } else {
    // The three lists are pushed together, so that equal positions belong to one macro, the latest
    // first.
    YTboot_macro_module_namesT = YPpair(module_name, YTboot_macro_module_namesT);
    YTboot_macro_namesT = YPpair(name, YTboot_macro_namesT);
    YTboot_macro_expandersT = YPpair(expander, YTboot_macro_expandersT);
  }
  return YPfalse;
}
}

}  // namespace vob::runtime
