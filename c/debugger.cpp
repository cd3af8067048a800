// The last resort: a printer that needs no working library, and the orderly stop.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "runtime.h"

namespace vob::runtime {
namespace {

// Elements at depth 3 appear as `<>`, so `(((1)))` prints as `(((<>)))`. The limit also ends the
// printing of objects that contain themselves.
constexpr int max_depth = 3;
constexpr int max_length = 10;

// The result points into the string object itself and is printed up to its terminating zero.
const char* characters_of(P str) {
  return has_class(str, VOB_STR) ? reinterpret_cast<char*>(&RAWELT(str, VOB_BLOCK_DATA)) : "DYN";
}

// The class word is tested for null and for tag bits before it is followed, so a damaged object
// still gets a name to print.
const char* class_name_of(P object) {
  const P klass = object ? RAWELT(object, 0) : PNUL;
  if (!klass) return "UNBOUND";
  if (TAGBITS(klass)) return "BOGUS";
  const P name = RAWELT(klass, class_name_word);
  return name && has_class(name, VOB_SYM) ? characters_of(RAWELT(name, 1)) : "DYN";
}

// `next(x)` stores the next element, or answers false at the end.
template <class Next>
void print_sequence(const char* open, const char* close, int depth, Next next) {
  std::fputs(open, stdout);
  P element;
  // One element beyond the limit is fetched, to learn whether more follow: ten elements print in
  // full, while eleven print as ten and `...`. This also bounds a circular list.
  for (int i = 0; i <= max_length && next(element); ++i) {
    if (i > 0) std::putchar(' ');
    if (i < max_length)
      print_object(element, depth + 1);
    else
      std::fputs("...", stdout);
  }
  std::fputs(close, stdout);
}

// A `step` of -1 reads towards lower addresses, as the options need: from `first` on, the words at
// 0, -1, -2 and so on.
void print_words(const char* open, const char* close, int depth, P first, P count, int step) {
  P i = 0;
  print_sequence(open, close, depth, [&](P& element) {
    if (i == count) return false;
    element = RAWELT(first, step * i++);
    return true;
  });
}

void print_list(P list, int depth) {
  print_sequence("(", ")", depth, [&](P& element) {
    // A tail that is not a list ends the output just as the empty list does.
    if (list == Ynil || !has_class(list, VOB_LST)) return false;
    element = RAWELT(list, head_word);
    list = RAWELT(list, tail_word);
    return true;
  });
}

void print_function(const char* kind, P function, int depth) {
  const P info = RAWELT(function, VOB_FUN_INFO_WORD), sig = RAWELT(function, VOB_FUN_SIG);
  std::printf("(%s ", kind);
  // Info or a signature of an unexpected class is replaced by `#f` or the empty list, and its
  // words are not read.
  print_object(has_class(info, VOB_FUN_INFO) ? RAWELT(info, 1) : YPfalse, depth + 1);
  print_object(has_class(sig, VOB_SIG) ? RAWELT(sig, sig_specs_word) : Ynil, depth + 1);
  std::printf(" 0x%lx)", function);
}

void print_instance(P object, std::string_view name, int depth) {
  std::printf("(%s", name.data());
  // A bogus class word cannot be followed to a property count, so such an object prints only its
  // name and address.
  const P props = name == "BOGUS" ? 0 : YPiu(RAWELT(RAWELT(object, 0), class_prop_len_word));
  for (P word = 1; word <= props && word <= max_length; ++word) {
    std::putchar(' ');
    const bool may_be_short = YPiu(RAWELT(RAWELT(object, 0), VOB_CLASS_ID)) >= VOB_BOOT_CLASS_COUNT;
    // An object of a class beyond the boot classes may have fewer words than its class has
    // properties. With a capacity of 3, words 1 and 2 are read, and later ones print as UNBOUND,
    // or as `<>` at the depth limit.
    const bool missing = may_be_short && word >= capacity_in_words(object);
    print_object(missing ? PNUL : RAWELT(object, word), depth + 1);
  }
  std::printf(" 0x%lx)", object);
}

void print_by_class(P x, int depth) {
  // The name is taken first because null must be recognised before the class tests below read the
  // object's first word.
  const std::string_view name = class_name_of(x);
  if (name == "UNBOUND")
    std::fputs("UNBOUND", stdout);
  else if (has_class(x, VOB_FLO))
    std::printf("%f", __builtin_bit_cast(float, static_cast<unsigned>(RAWELT(x, 1))));
  else if (has_class(x, VOB_SYM))
    std::fputs(characters_of(RAWELT(x, 1)), stdout);
  else if (has_class(x, VOB_CLASS))
    print_object(RAWELT(x, class_name_word), depth);
  else if (has_class(x, VOB_STR))
    std::printf("\"%s\"", characters_of(x));
  else if (has_class(x, VOB_LST))
    print_list(x, depth);
  else if (has_class(x, VOB_TUP))
    print_words("#(", ")", depth, P(&RAWELT(x, VOB_BLOCK_DATA)), RAWELT(x, VOB_BLOCK_LENGTH), 1);
  else if (has_class(x, VOB_REP))
    print_words("#<", ">", depth, P(&RAWELT(x, VOB_BLOCK_DATA)), RAWELT(x, VOB_BLOCK_LENGTH), 1);
  else if (has_class(x, VOB_OPTS))
    print_words("#<", ">", depth, YPlu(RAWELT(x, 1)), YPiu(RAWELT(x, 2)), -1);
  else if (has_class(x, VOB_MET))
    print_function("MET", x, depth);
  else if (has_class(x, VOB_GEN))
    print_function("GEN", x, depth);
  else if (name == "<file-out-port>")
    std::printf("(OUT-PORT 0x%lx)", x);
  else if (name == "<file-in-port>")
    std::printf("(IN-PORT 0x%lx)", x);
  else
    print_instance(x, name, depth);
}

}  // namespace

extern "C" {

// Tagged values are dealt with before `print_by_class`, which treats what it gets as an address.
// The depth test precedes even these, so a number that lies too deep prints as `<>` too.
void print_object(P x, int depth) {
  if (depth >= max_depth)
    std::fputs("<>", stdout);
  else if (x == YPfalse || x == YPtrue)
    std::fputs(x == YPtrue ? "#t" : "#f", stdout);
  else if (TAGBITS(x) == VOB_FIXNUM_TAG)
    std::printf("%ld", YPiu(x));
  else if (TAGBITS(x) == VOB_CHR_TAG)
    std::putchar(static_cast<int>(YPiu(x)));
  else if (TAGBITS(x) == VOB_LOC_TAG)
    std::printf("&0x%lx", YPlu(x));
  else
    print_by_class(x, depth);
}

// The argument is the address of a C string, not a string object. Leaving through `exit` flushes
// what was printed before.
P YPbreak(P c_string) {
  std::puts(reinterpret_cast<const char*>(c_string));
  std::exit(EXIT_FAILURE);
}

// Does not return, since `YPbreak` ends the process once the value is printed.
P YPinvoke_debugger(P value) {
  std::fputs("ERROR: ", stdout);
  print_object(value, 0);
  std::putchar('\n');
  ::YPbreak(P(""));
}
}

}  // namespace vob::runtime
