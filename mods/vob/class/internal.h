// What the sources of vob/class share.
#pragma once

#include "vob/class.h"
#include "vob/fun/generics.h"

namespace vob {

struct PropPlan;

// What is known of a class beyond its props.
struct ClassFacts {
  bool built_in = false;
  // Its instances are not blocks of props, so `new` cannot make one.
  bool raw = false;
  // How many props it had when its layout was frozen, which its first instance does; -1 before.
  // Props added later go at the end, and an instance may be too old to have them.
  int frozen_props = -1;
  // What `new` knows of its first props, or null until it makes an instance.
  const PropPlan* plan = nullptr;
};

extern constinit ClassFacts class_facts[max_classes];

// Like `x.is(klass)`, but also true of a direct instance while the boot classes have no rows.
inline bool is_early_instance(Value x, Value klass) { return x.is_exactly(klass) || x.is(klass); }

// False for a bare `(new <class>)`.
inline bool has_id(Value klass) {
  return static_cast<unsigned>(class_slots(klass).id.int_value()) < max_classes;
}

inline ClassFacts& facts_of(Value klass) { return class_facts[class_slots(klass).id.int_value()]; }

inline void freeze_layout(Value klass, ClassFacts& facts) {
  if (VOB_UNLIKELY(facts.frozen_props < 0))
    facts.frozen_props = class_slots(klass).prop_len.int_value();
}
inline void freeze_layout(Value klass) { freeze_layout(klass, facts_of(klass)); }

// Whether the class has an id; if not, `error` has been resumed.
bool require_finished(Value klass);

// An instance of `<class>` or a subclass, with no id: the class of nothing.
void clear_class(Value klass);

Value ordered_props(Value klass);
Value write_prop(Value value, Value object, Value getter);

void define_class_functions();
void define_prop_functions();
void define_instance_functions();

}  // namespace vob
