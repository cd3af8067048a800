// A value of the language as C++ sees it: one word, copied freely.
//
// C++ integers, truth values, characters, floats and C strings convert to values by themselves.
// The way back is explicit: `int_value` and its kin where a signature or a test has proved the
// class, `as_int` and its kin everywhere else.
#pragma once

#include <string_view>
#include <type_traits>

#include "vrt.h"

namespace vob {

class Value {
 public:
  // The null word, which is no value of the language.
  constexpr Value() = default;

  Value(bool truth) : pointer_(truth ? vob_true : vob_false) {}
  Value(char c) : Value(from_word(YPchr(static_cast<signed char>(c)))) {}
  Value(float x) : Value(from_word(YPflo(FLOINT(x)))) {}
  Value(double x) : Value(static_cast<float>(x)) {}
  Value(const char* text) : Value(std::string_view(text)) {}
  Value(std::string_view text);  // a new string
  template <class Integer>
  requires std::is_integral_v<Integer> Value(Integer n) : Value(from_word(YPib(P(n)))) {}
  Value(const void*) = delete;

  static constexpr Value at(P* object) { return Value(object, 0); }
  static Value from_word(P word) { return at(reinterpret_cast<P*>(word)); }
  static Value character(int code) { return from_word(YPchr(code)); }
  static Value loc(const void* address) { return from_word(YPlb(reinterpret_cast<P>(address))); }

  P word() const { return reinterpret_cast<P>(pointer_); }

  // True for everything but #f.
  explicit operator bool() const { return pointer_ != vob_false; }

  bool is_null() const { return !pointer_; }
  bool is_object() const { return TAGBITS(word()) == VOB_OBJECT_TAG; }
  bool is_fixnum() const { return TAGBITS(word()) == VOB_FIXNUM_TAG; }
  bool is_chr() const { return TAGBITS(word()) == VOB_CHR_TAG; }
  bool is_loc() const { return TAGBITS(word()) == VOB_LOC_TAG; }
  bool is_flo() const { return has_boot_class(VOB_FLO); }
  bool is_str() const { return has_boot_class(VOB_STR); }
  bool has_boot_class(int id) const { return is_object() && pointer_[0] == VOB_BOOT_CLASS(id); }

  Value klass() const { return from_word(vob_class_of(word())); }
  // `klass` must be a class; `is_instance` takes any type.
  bool is(Value klass) const { return vob_is_subclass(vob_class_of(word()), klass.word()); }
  bool is_exactly(Value klass) const { return vob_class_of(word()) == klass.word(); }

  // Unchecked.
  int int_value() const { return static_cast<int>(YPiu(word())); }
  int chr_code() const { return static_cast<int>(YPiu(word())); }
  float flo_value() const { return __builtin_bit_cast(float, static_cast<unsigned>(pointer_[1])); }
  template <class T = void>
  T* address() const {
    return reinterpret_cast<T*>(YPlu(word()));
  }
  // The slot of prop number `index`, which holds `Unset` until it is given a value.
  Value& slot(int index) const { return reinterpret_cast<Value*>(pointer_)[1 + index]; }

  // A checked call. A `Rest` as the last argument is spread.
  template <class... Arguments>
  Value operator()(const Arguments&... arguments) const;

 private:
  constexpr Value(P* object, int) : pointer_(object) {}

  P* pointer_ = nullptr;
};

// Identity.
inline bool operator==(Value x, Value y) { return x.word() == y.word(); }

inline constexpr Value True = Value::at(vob_true);
inline constexpr Value False = Value::at(vob_false);
inline constexpr Value Nil = Value::at(vob_nil);
inline constexpr Value Unset = Value::at(vob_nul_prop);

inline constexpr int max_fixnum = (1 << 29) - 1;
inline constexpr int min_fixnum = -(1 << 29);

// Stores `object` where other threads may look, after everything that was stored into it.
inline void publish(Value& place, Value object) {
  __atomic_store(&place, &object, __ATOMIC_RELEASE);
}

// ---- Strings, tuples and reps; all unchecked ----

inline constexpr int max_string_length = 100'000'000 - 17;
inline constexpr int max_block_length = 25'000'000 - 2;

inline int block_length(Value block) {
  return static_cast<int>(RAWELT(block.word(), VOB_BLOCK_LENGTH));
}

// The bytes are followed by a zero byte.
inline char* bytes_of(Value str) {
  return reinterpret_cast<char*>(&RAWELT(str.word(), VOB_BLOCK_DATA));
}
inline std::string_view text_of(Value str) { return {bytes_of(str), size_t(block_length(str))}; }

struct Slots {
  Value* data;
  int count;

  int size() const { return count; }
  Value& operator[](int i) const { return data[i]; }
  Value* begin() const { return data; }
  Value* end() const { return data + count; }
};

inline Slots slots_of(Value tup_or_rep) { return {&tup_or_rep.slot(1), block_length(tup_or_rep)}; }

// Length 0 gives the shared empty block. A length outside 0 to the maximum stops the process.
Value make_str(int length, char fill = ' ');
Value make_tup(int length, Value fill = False);
Value make_rep(int length, Value fill = False);

// A tuple of the arguments: several results.
template <class... Elements>
Value tuple_of(const Elements&... elements) {
  const Value tuple = make_tup(sizeof...(elements));
  Value* next = slots_of(tuple).data;
  ((*next++ = Value(elements)), ...);
  return tuple;
}

// A plain pair. `rest` must be a list.
inline Value cons(Value first, Value rest) {
  return Value::from_word(YPpair(first.word(), rest.word()));
}

// ---- Checked conversions ----
//
// A value of another class is a `type-error`. If a handler resumes that with a fitting value, it is
// used; if with anything else, zero or the empty text.

Value require_class(Value x, int boot_class_id, Value fallback);

inline int as_int(Value x) {
  return (VOB_LIKELY(x.is_fixnum()) ? x : require_class(x, VOB_FIXNUM, 0)).int_value();
}
inline int as_code(Value x) {
  return (VOB_LIKELY(x.is_chr()) ? x : require_class(x, VOB_CHR, '\0')).chr_code();
}
inline float as_float(Value x) {
  return (VOB_LIKELY(x.is_flo()) ? x : require_class(x, VOB_FLO, 0.0f)).flo_value();
}
// The text is followed by a zero byte.
inline std::string_view as_text(Value x) {
  return text_of(VOB_LIKELY(x.is_str()) ? x : require_class(x, VOB_STR, make_str(0)));
}

// What `isa?` answers, without a call where the type is a class.
bool is_instance(Value x, Value type);

// `x` if it is of `type`, else what `type-error` answers.
inline Value check_type(Value x, Value type) {
  return Value::from_word(YPcheck_type(tregs, x.word(), type.word()));
}

// ---- Symbols ----

Value intern(std::string_view name);

template <size_t size>
struct Spelling {
  constexpr Spelling(const char (&text)[size]) {
    for (size_t i = 0; i < size; ++i) characters[i] = text[i];
  }
  char characters[size];
};

// "name"_sym is the symbol, interned at its first use.
template <Spelling name>
Value operator""_sym() {
  static constinit Value symbol;
  if (VOB_UNLIKELY(symbol.is_null())) symbol = intern(name.characters);
  return symbol;
}

}  // namespace vob
