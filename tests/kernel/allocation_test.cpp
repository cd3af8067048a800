// The heap. This file comes first, so that its test meets the heap as a program finds it.
#include <gc/gc.h>

#include "support.h"

namespace vob {
namespace {

// Young small objects that all die, then large blocks: the pages that the small ones left must
// take the large ones, round after round, rather than the heap growing.
TEST(Heap, LargeBlocksReuseThePagesOfSmallGarbage) {
  const auto churn = [] {
    Value kept = Nil;
    for (int i = 0; i < 300'000; ++i) kept = cons(i, i % 64 ? kept : Nil);
    return kept;
  };
  churn();
  const size_t before = GC_get_heap_size();
  for (int round = 0; round < 30; ++round) {
    churn();
    for (int i = 0; i < 40; ++i) make_str(240'000);
  }
  EXPECT_LT(GC_get_heap_size(), before + (8 << 20));
}

}  // namespace
}  // namespace vob
