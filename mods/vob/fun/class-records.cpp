// The lists in which a class names the generics and the methods that are specialised on it.
#include "vob/class.h"
#include "vob/fun/generics.h"

namespace vob {
namespace {

// The items of a list, hashed, or else loading many methods would take quadratic time. It is made
// anew when it is full, and when a program has given the class another list.
class Index {
 public:
  // `list`, with `item` in front unless it is there already.
  Value adjoin(Value list, Value item) {
    if (list != list_ || room_ <= 0) rebuild(list);
    Value* const entry = find_entry(table_, item);
    if (*entry == item) return list;
    *entry = item;
    --room_;
    return list_ = cons(item, list);
  }

 private:
  void rebuild(Value list) {
    const int count = count_items(list);
    const Value table = make_table(2 * count + 1);
    for (Value item : list_items(list)) *find_entry(table, item) = item;
    publish(table_, table);
    list_ = list;
    room_ = count + 1;
  }

  Value list_, table_;
  int room_ = 0;
};

// By class id. Two classes may share one, at the price of its being made anew.
constinit Index generics_of[max_classes], methods_of[max_classes];

}  // namespace

void record_on_classes(Value generic, Value method) {
  for (Value spec : list_items(signature_of(method).specs)) {
    if (spec == Any || spec.has_boot_class(VOB_SINGLETON)) return;
    if (!is_plain_class(spec)) continue;
    ClassSlots& klass = class_slots(spec);
    const unsigned i = unsigned(klass.id.int_value()) % max_classes;
    klass.gens = generics_of[i].adjoin(klass.gens, generic);
    klass.mets = methods_of[i].adjoin(klass.mets, method);
  }
}

}  // namespace vob
