// Making classes: their ids, precedence lists and rows.
#include "vob/class/internal.h"

namespace vob {

// Indexed by class id, so a class must have its id before `facts_of` is used on it.
constinit ClassFacts class_facts[max_classes];

namespace {

int next_class_id;

// A C3 merge in which the list of direct parents is consulted first. #f if there is no order.
Value merge_ancestors(Value klass) {
  // For D with parents (B C), each a child of A alone, and A taken as the root, the lists are (B
  // C), (B A) and (C A). B is taken first; then C, since A still waits in the tail of (C A); then
  // A. The order is D B C A.
  const Value parents = class_slots(klass).parents;
  ValueBuffer lists;
  lists.add(parents);
  for (Value parent : list_items(parents)) lists.add(class_slots(parent).ancestors);

  // A class in some tail has another that must come before it, so it cannot be taken yet.
  const auto is_in_no_tail = [&](Value candidate) {
    for (Value list : lists)
      if (!is_end(list) && has_item(tail_of(list), candidate)) return false;
    return true;
  };

  ListBuilder order;
  order.add(klass);
  for (;;) {
    Value chosen = False;
    bool finished = true;
    for (Value list : lists) {
      if (is_end(list)) continue;
      finished = false;
      if (!chosen && is_in_no_tail(head_of(list))) chosen = head_of(list);
    }
    if (finished) return order.list();
    // Each head left waits behind another. Parents (A B), where B is itself a child of A, end
    // here: (A B) wants A first and (B A) wants B.
    if (!chosen) return False;
    order.add(chosen);
    // The chosen class leaves every list it heads, so it enters the order once.
    for (Value& list : lists)
      if (!is_end(list) && head_of(list) == chosen) list = tail_of(list);
  }
}

Value precedence_list(Value klass) {
  const Value parents = class_slots(klass).parents;
  if (klass == Any) return form(Any);
  // The usual case, which the merge would take quadratic time over.
  if (count_items(parents) == 1) return cons(klass, class_slots(head_of(parents)).ancestors);
  return merge_ancestors(klass);
}

// Null if the parents are all proper classes; else what a handler made of the error.
Value refuse_parents(Value klass) {
  // The null value means no objection. #f is a refusal too, so callers must test with `is_null`
  // and not for truth.
  for (Value parent : list_items(class_slots(klass).parents)) {
    if (!parent.is(Class)) return type_error(parent, Class);
    if (!require_finished(parent)) return False;
  }
  return Value();
}

Value signal_no_precedence() { return cpl_error("inconsistent precedence graph"); }

bool has_raw_layout(Value klass) {
  for (int id : {VOB_FIXNUM, VOB_CHR, VOB_LOC, VOB_FLO, VOB_STR, VOB_TUP, VOB_REP, VOB_OPTS})
    if (has_item(class_slots(klass).ancestors, boot_class_variable(id))) return true;
  return false;
}

// Everything that can refuse the class comes before the first change to anything else.
Value initialise_class(Value klass) {
  if (!is_early_instance(klass, Class)) return type_error(klass, Class);
  // Repeating the call on a finished class changes nothing.
  if (has_id(klass)) return klass;
  ClassSlots& own = class_slots(klass);
  if (is_end(own.parents)) internal_error("Need at least one parent in class definition");
  // While the boot classes lack rows, the parents cannot be tested with `is`, so the check waits
  // until they are ready.
  if (sys_classes_ready_p)
    if (const Value resumed = refuse_parents(klass); !resumed.is_null()) return resumed;
  const Value ancestors = precedence_list(klass);
  if (!ancestors) return signal_no_precedence();
  // The atomic step keeps two threads from getting the same id.
  const int id = __atomic_fetch_add(&next_class_id, 1, __ATOMIC_RELAXED);
  if (id >= max_classes) return internal_error("Too many classes %=", max_classes);

  the_next_class_id = id + 1;
  own.id = id;
  own.ancestors = ancestors;
  own.row = make_str(max_classes, 0);
  // The list starts with the class itself, so its id must be stored first. If the ids in the list
  // are 60 and 12, bytes 60 and 12 become 1, and a subclass test is one look at a byte.
  for (Value ancestor : list_items(ancestors))
    bytes_of(own.row)[class_slots(ancestor).id.int_value()] = 1;
  // A class left without parents by a resumed error is still a class of values.
  bytes_of(own.row)[VOB_ANY] = 1;
  // This reads the ancestors just stored and also sets `prop_len`.
  own.props = ordered_props(klass);
  class_facts[id].raw = has_raw_layout(klass);

  // Last, so that a walk down from a parent finds the class with its id, row and props in place.
  if (klass != Any)
    for (Value parent : list_items(own.parents))
      publish(class_slots(parent).children, with_item(class_slots(parent).children, klass));
  return klass;
}

Value make_class(Value name, Value parents, Value direct_props = Nil) {
  const Value klass = Value::from_word(YPobject_of(Value(Class).word(), VOB_CLASS_WORDS - 1));
  // The id becomes -1 here, without which `initialise_class` could take the class for a finished
  // one.
  clear_class(klass);
  class_slots(klass).name = name;
  class_slots(klass).parents = form(splice(parents));
  class_slots(klass).direct_props = direct_props;
  return initialise_class(klass);
}

void finish_boot_classes() {
  if (sys_classes_ready_p == True) return;
  // Parents must be finished before their children, whose ancestors and rows are built from the
  // parents' lists and ids.
  the_early_classes = reversed_items(the_early_classes);
  for (Value klass : list_items(the_early_classes)) {
    facts_of(initialise_class(klass)).built_in = true;
    freeze_layout(klass);
  }
  sys_classes_ready_p = True;
}

// Dispatch results cached for the old class would outlive the change, so the caches of its
// generics are emptied first.
Value forward(Value old_class, Value replacement) {
  for (Value generic : list_items(class_slots(old_class).gens)) empty_cache(generic);
  return class_slots(old_class).forward = replacement;
}

}  // namespace

void clear_class(Value klass) {
  // One row of zeros serves all classes without an id, so it must not be written to;
  // `initialise_class` puts in a new row before setting bytes.
  static const Value empty_row = make_str(max_classes, 0);
  class_slots(klass) = {0, Unset, Nil, Nil, Nil, Nil, Nil, Nil, Nil, False, -1, empty_row};
}

bool require_finished(Value klass) {
  if (has_id(klass)) return true;
  error("A class made by new has no ancestors and no instances.");
  return false;
}

bool is_built_in(Value x) {
  const Value klass = x.is(Class) ? x : x.klass();
  // The id is tested first because `facts_of` would otherwise index the table with -1.
  return has_id(klass) && facts_of(klass).built_in;
}

Value define_class(ClassVariable& variable, std::initializer_list<Value> parents) {
  ListBuilder list;
  for (Value parent : parents) list.add(parent);
  variable.variable = variable.built = make_class(name_of_variable(&variable), list.list());
  facts_of(variable).built_in = true;
  return variable;
}

void define_class_functions() {
  the_next_class_id = 0;
  k_max_classes = max_classes;

  define_function(at_class_ancestors, {"x"}, [](Value x) { return class_ancestors(x); });
  // Works the order out afresh from the parents and stores nothing in the class.
  define_function(class_ordered_ancestors, {{"c", Class}}, Parents, [](Value c) {
    if (const Value resumed = refuse_parents(c); !resumed.is_null()) return resumed;
    const Value ancestors = precedence_list(c);
    return ancestors ? ancestors : signal_no_precedence();
  });

  define_function(init_class, {"x"}, initialise_class);
  define_function(fab_class, {{"name", Sym}, {"parents", Parents}}, Class,
                  [](Value name, Value parents) { return make_class(name, parents); });
  define_function(del_class, {{"class", Class}}, [](Value) {});
  define_function(patch_early_classes, {}, finish_boot_classes);

  // The replacement is a copy that shares the old class's id, whereas `refab-class` makes a class
  // with a new one.
  define_function(forward_class, {"old-class"}, [](Value old_class) {
    if (!old_class.is(Class)) return type_error(old_class, Class);
    return forward(old_class, clone(old_class));
  });
  // The replacement has the old class's name and props.
  define_function(refab_class, {{"old-class", Class}, {"parents", Parents}}, Class,
                  [](Value old_class, Value parents) {
                    const ClassSlots& old = class_slots(old_class);
                    return forward(old_class, make_class(old.name, parents, old.direct_props));
                  });
  // Reading or writing a prop calls this for an instance of a forwarded class, then carries on
  // with the same object.
  define_function(update_instance_for_changed_class, {"object"}, [](Value x) { return x; });
}

}  // namespace vob
