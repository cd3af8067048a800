#include "define/buffers.h"

#include <charconv>
#include <cstring>

#include "runtime.h"

namespace vob {

void* detail::grow_buffer(const void* old, size_t used, size_t needed, size_t& capacity,
                          bool atomic) {
  const size_t largest = atomic ? max_string_length : max_block_length * sizeof(P);
  if (needed > largest) {
    runtime::signal_error("Result too large.");
    return nullptr;
  }
  capacity = needed < 32 ? 64 : needed < largest / 2 ? 2 * needed : largest;
  void* const block = allocate_block(capacity, atomic);
  if (used > 0) std::memcpy(block, old, used);
  return block;
}

Value ValueBuffer::list() const {
  Value result = Nil;
  for (int i = size() - 1; i >= 0; --i) result = cons((*this)[i], result);
  return result;
}

Value ValueBuffer::tuple() const {
  const Value result = make_tup(size());
  for (int i = 0; i < size(); ++i) slots_of(result)[i] = (*this)[i];
  return result;
}

void TextBuffer::add_decimal(long n) {
  char digits[24];
  add(digits, std::to_chars(digits, digits + sizeof digits, n).ptr - digits);
}

}  // namespace vob
