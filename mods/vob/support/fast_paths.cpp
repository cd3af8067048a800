#include "vob/support/fast_paths.h"

#include "vob/support/lists.h"

namespace vob {

bool treats_as_built(const FunctionVariable& generic, int position, Value x) {
  if (generic.as_built()) return true;
  if (!all_as_built(generic)) return false;
  // A method that left the second guard standing has a specializer of the program's making.
  return all_items(fun_mets(generic), [=](Value method) {
    bool is_foreign = false;
    int i = 0;
    for (Value type : list_items(sig_specs(fun_sig(method)))) {
      if (i++ == position && !is_instance(x, type)) return true;
      is_foreign |= !type.is_exactly(Class) || !is_built_in(type);
    }
    return !is_foreign;
  });
}

}  // namespace vob
