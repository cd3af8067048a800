// What the fast paths of the collections share: direct access to the storage of the built-in flat
// sequences, and the making of built-in instances.
#pragma once

#include "define/define.h"
#include "vob/boot.h"
#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/seq.h"
#include "vob/cols/vec.h"
#include "vob/support/sizes.h"

namespace vob {

// The elements of a tuple, an argument view, a vector or a string, where they lie. Anything else
// has none. It stays safe to use when a vector is resized, but does not follow it.
class Storage {
 public:
  Storage() = default;
  explicit Storage(Value c) {
    if (c.is_exactly(Vec)) {
      const Value length = c.slot(0), store = c.slot(1);
      if (length.is_fixnum() && store.has_boot_class(VOB_REP) && all_as_built(vec_len, vec_dat) &&
          length.int_value() <= block_length(store))
        *this = {slots_of(store).data, length.int_value(), forwards};
    } else if (c.has_boot_class(VOB_TUP)) {
      *this = {slots_of(c).data, block_length(c), forwards};
    } else if (c.is_str()) {
      *this = {bytes_of(c), block_length(c), bytes};
    } else if (c.has_boot_class(VOB_OPTS)) {
      *this = {c.slot(0).address(), c.slot(1).int_value(), backwards};
    }
  }

  explicit operator bool() const { return size_ >= 0; }
  int size() const { return size_; }
  bool has_key(Value key) const { return key.is_fixnum() && is_index(key.int_value(), size_); }

  Value operator[](int i) const {
    if (layout_ == bytes) return static_cast<char*>(first_)[i];
    return static_cast<Value*>(first_)[i * layout_];
  }

  // Answers false, and stores nothing, unless the sequence can hold `x` under `key` as it is.
  bool store(Value key, Value x) const {
    if (!has_key(key) || layout_ == backwards || (layout_ == bytes && !x.is_chr())) return false;
    if (layout_ == bytes)
      static_cast<char*>(first_)[key.int_value()] = char(x.chr_code());
    else
      static_cast<Value*>(first_)[key.int_value()] = x;
    return true;
  }

 private:
  enum Layout { backwards = -1, bytes, forwards };

  Storage(void* first, int size, Layout layout) : first_(first), size_(size), layout_(layout) {}

  void* first_ = nullptr;
  int size_ = -1;
  Layout layout_ = forwards;
};

// What `len` answers.
inline int length_of(Value c) {
  const Storage storage(c);
  return storage && all_as_built(len) ? storage.size() : as_int(len(c));
}

// What `range-check?` answers.
inline bool is_in_range(Value s, int i) {
  return range_check_p.as_built() ? i >= 0 && i < length_of(s) : bool(range_check_p(s, i));
}

// Whether a call with `x` as argument number `position` meets none of a program's methods, whatever
// the other arguments are. The generic's own methods must all be specialised on classes.
bool treats_as_built(const FunctionVariable& generic, int position, Value x);

struct PropValue {
  Value getter, value;
};

// What `new` answers. The props must be the first of the class, in order, and of the right types.
template <int count>
Value new_instance(const ClassVariable& klass, const PropValue (&props)[count]) {
  if (all_as_built(new_)) {
    Value values[count];
    for (int i = 0; i < count; ++i) values[i] = props[i].value;
    return filled_instance(klass, values, count);
  }
  return call_filled(new_, Nil, 1 + 2 * count, [&](auto store) {
    store(0, klass);
    for (int i = 0; i < count; ++i) {
      store(1 + 2 * i, props[i].getter);
      store(2 + 2 * i, props[i].value);
    }
  });
}

}  // namespace vob
