// The sort behind lists and vectors: a stable merge sort. Its time and depth are bounded whatever
// the input and whatever the test answers.
#pragma once

#include "define/buffers.h"

namespace vob {

// Orders `items`, which nothing else may reach. `test(x, y)` tells whether x belongs before y.
void merge_sort(Slots items, Value test);

}  // namespace vob
