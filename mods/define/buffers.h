// Growing sequences for native code. Their memory is the collector's and they have no destructors,
// so they may hold values and live across calls that signal.
#pragma once

#include "define/value.h"

namespace vob {

// Builds a plain list from front to back.
class ListBuilder {
 public:
  void add(Value x) {
    const Value pair = cons(x, Nil);
    (last_ == Nil ? first_ : last_.slot(1)) = pair;
    last_ = pair;
  }
  // Ends the list in `rest`, which must be a list.
  Value list(Value rest = Nil) {
    if (last_ == Nil) return rest;
    last_.slot(1) = rest;
    return first_;
  }

 private:
  Value first_ = Nil, last_ = Nil;
};

namespace detail {
// A larger block with the first `used` bytes of the old one. Null, once a handler has resumed the
// error, if `needed` is more than one block may hold.
void* grow_buffer(const void* old, size_t used, size_t needed, size_t& capacity, bool atomic);
}  // namespace detail

// T is plain data, which may hold values and pointers into the collector's heap.
template <class T>
class Buffer {
 public:
  int size() const { return size_; }
  bool empty() const { return size_ == 0; }
  T& operator[](int i) const { return data_[i]; }
  T& back() const { return data_[size_ - 1]; }
  T* begin() const { return data_; }
  T* end() const { return data_ + size_; }

  void add(T x) {
    if (reserve(1)) data_[size_++] = x;
  }
  void add(const T* elements, size_t count) {
    if (count == 0 || !reserve(count)) return;
    __builtin_memcpy(static_cast<void*>(end()), elements, count * sizeof(T));
    size_ += static_cast<int>(count);
  }
  T pop() { return data_[--size_]; }
  void truncate(int size) { size_ = size; }

  // Makes room for `more` elements beyond those there, in one block; false if there is none.
  bool reserve(size_t more) {
    const size_t needed = (size_ + more) * sizeof(T);
    if (VOB_LIKELY(needed <= capacity_)) return true;
    void* grown =
        detail::grow_buffer(data_, size_ * sizeof(T), needed, capacity_, std::is_arithmetic_v<T>);
    if (grown) data_ = static_cast<T*>(grown);
    return grown;
  }

 private:
  T* data_ = nullptr;
  size_t capacity_ = 0;
  int size_ = 0;
};

class ValueBuffer : public Buffer<Value> {
 public:
  Slots slots() const { return {begin(), size()}; }
  Value list() const;
  Value tuple() const;
};

class TextBuffer : public Buffer<char> {
 public:
  using Buffer::add;
  void add(std::string_view text) { add(text.data(), text.size()); }
  void add_decimal(long n);

  std::string_view text() const { return {begin(), size_t(size())}; }
  Value str() const { return text(); }
};

// A new string of the pieces.
template <class... Pieces>
Value joined(const Pieces&... pieces) {
  TextBuffer buffer;
  (buffer.add(pieces), ...);
  return buffer.str();
}

}  // namespace vob
