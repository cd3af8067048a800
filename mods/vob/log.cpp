/*
 * Gives every value identity, equality and a truth value, with `eq_eq` as the base that the other
 * comparisons reach directly or through `eq`.
 */
#include "vob/log.h"

#include "define/define.h"
#include "vob/any.h"
#include "vob/boot.h"
#include "vob/macros.h"
#include "vob/types.h"

namespace vob {

VOB_MAIN("vob/log") {
  // These are declared as generics with a `Log` result before their general methods are added
  // below.
  for (FunctionVariable* test : {&eq, &not_eq_, &not_eq_eq})
    define_generic(*test, {"<any>", "<any>"}, Log);

  define_function(as_log, {"x"}, Log, [](Value x) { return bool(x); });

  define_method(eq_eq, {"x", "y"}, Log, [](Value x, Value y) { return x == y; });
  define_method(eq, {"x", "y"}, [](Value x, Value y) { return eq_eq(x, y); });
  define_method(not_eq_, {"x", "y"}, [](Value x, Value y) { return !eq(x, y); });
  define_method(not_eq_eq, {"x", "y"}, [](Value x, Value y) { return !eq_eq(x, y); });

  define_method(to_str, {{"x", t_eq(True)}}, [](Value) { return "#t"; });
  define_method(to_str, {{"x", t_eq(False)}}, [](Value) { return "#f"; });
}

}  // namespace vob
