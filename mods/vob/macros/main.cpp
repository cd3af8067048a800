/*
 * Runs the groups of macro definitions when the module starts and supplies a test of clause
 * shapes.
 */
#include "vob/macros/internal.h"

namespace vob {

bool is_clause_of(int count, Value x) {
  if (!x.is(Lst)) return false;
  for (int i = 0; i < count; ++i, x = tail_of(x))
    if (is_end(x)) return false;
  // With a count of 2, `(a b)` and `(a b ())` pass and `(a b c)` fails.
  return is_end(x) || (head_of(x).is(Lst) && is_end(head_of(x)) && is_end(tail_of(x)));
}

VOB_MAIN("vob/macros") {
  define_call_macros();
  define_place_macros();
  define_conditional_macros();
  define_loop_macros();
  define_definition_macros();
}

}  // namespace vob
