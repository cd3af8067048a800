/*
 * Allocates the blocks behind growing buffers and copies buffers and call arguments into lists and
 * tuples. `Buffer::reserve` comes to `grow_buffer` when its capacity runs short, and keeps its old
 * block if the answer is null.
 */
#include "define/buffers.h"

#include <charconv>
#include <cstring>

#include "define/call.h"
#include "runtime.h"

namespace vob {
namespace {

template <class Values>
Value list_from(const Values& values) {
  Value result = Nil;
  // Runs from the back because cons adds at the front; an empty sequence gives Nil.
  for (int i = values.size() - 1; i >= 0; --i) result = cons(values[i], result);
  return result;
}

template <class Values>
Value tuple_from(const Values& values) {
  const Value result = make_tup(values.size());
  for (int i = 0; i < values.size(); ++i) slots_of(result)[i] = values[i];
  return result;
}

}  // namespace

void* detail::grow_buffer(const void* old, size_t used, size_t needed, size_t& capacity,
                          bool atomic) {
  const size_t largest = atomic ? max_string_length : max_block_length * sizeof(P);
  // Refused before `capacity` changes, so it still describes the old block.
  if (needed > largest) {
    runtime::signal_error("Result too large.");
    return nullptr;
  }
  // A first reservation is taken for the size wanted; after it each growth doubles, so that adding
  // one element at a time stays linear.
  capacity = needed < 32 ? 64 : used == 0 ? needed : needed < largest / 2 ? 2 * needed : largest;
  // With 64 bytes used and 65 needed, far below the limit, this is 130 bytes.
  void* const block = allocate_block(capacity, atomic);
  if (used > 0) std::memcpy(block, old, used);
  return block;
}

Value ValueBuffer::list() const { return list_from(*this); }
Value ValueBuffer::tuple() const { return tuple_from(*this); }
Value Rest::list() const { return list_from(*this); }
Value Rest::tuple() const { return tuple_from(*this); }

void TextBuffer::add_decimal(long n) {
  // A 64-bit long takes at most 20 characters, sign included, so the conversion cannot run out of
  // room.
  char digits[24];
  add(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

}  // namespace vob
