#include "vob/any.h"

#include "define/define.h"
#include "vob/boot.h"
#include "vob/macros.h"

namespace vob {

VOB_MAIN("vob/any") {
  define_generic(to_str, {"x"}, Str);
  define_generic(as, {"type", "x"});

  define_function(address_of, {"x"}, Fixnum, [](Value x) { return x.word(); });

  define_method(to_str, {"x"},
                [](Value x) { return cat("{ obj(", to_str(class_name(x.klass())), ") }"); });
  define_method(as, {"type", "x"},
                [](Value type, Value x) { return isa_p(x, type) ? x : as_error(type, x); });
}

}  // namespace vob
