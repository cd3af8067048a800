// The heap. This file comes first, so that its test meets the heap as a program finds it.
#include <gc/gc.h>

#include <cstdlib>
#include <string_view>

#include "support.h"

namespace vob {
namespace {

// Whether the process collects whenever it asks for memory, as far as time allows (tests/
// collect_often.cpp). Then when it collects, and so how far the heap grows, depends on the clock.
bool collects_by_the_clock() {
  const char* const preloaded = std::getenv("LD_PRELOAD");
  return preloaded && std::string_view(preloaded).find("collect_often") != std::string_view::npos;
}

// Young small objects that all die, then large blocks: the pages that the small ones left must
// take the large ones, round after round, rather than the heap growing.
TEST(Heap, LargeBlocksReuseThePagesOfSmallGarbage) {
  if (collects_by_the_clock()) GTEST_SKIP() << "collections follow the clock";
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
