// The slots of the boot objects, for the kernel modules, which cannot go through dispatch.
#pragma once

#include "define/internal.h"
#include "runtime.h"
#include "vob/boot.h"
#include "vob/support/lists.h"

namespace vob {

inline constexpr int max_classes = 500;

// The marker that the early lookups answer when they find nothing.
inline constexpr Value NotFound = Value::at(vob_nul);

struct ClassSlots {
  Value prop_len, name, parents, direct_props, ancestors, props, children, gens, mets, forward, id,
      row;
};
struct PropSlots {
  Value owner, getter, setter, type, init;
};
struct SigSlots {
  Value specs, nary, arity, val, unification_vars;
};
struct FunInfoSlots {
  Value name, names, src_loc, src, count, inlineable;
};
struct MetSlots {
  Value code, sig, info, env;
};
struct Memo;
struct GenSlots {
  Value code, sig, info, mets, cache;
  unsigned char *slot_table, *write_table;
  Memo* memo;
};
struct GenCacheSlots {
  Value missable, arg_pos, singletons, classes;
};

// `slots<ClassSlots>(c).parents`; the caller has proved the class.
template <class Layout>
Layout& slots(Value object) {
  return reinterpret_cast<Layout&>(object.slot(0));
}

inline ClassSlots& class_slots(Value klass) { return slots<ClassSlots>(klass); }
inline SigSlots& signature_of(Value function) {
  return slots<SigSlots>(slots<MetSlots>(function).sig);
}

template <class... Props>
Value boot_object(int boot_class_id, Props... props) {
  return Value::from_word(runtime::make_boot_object(boot_class_id, Value(props).word()...));
}

inline bool is_plain_class(Value x) { return x.has_boot_class(VOB_CLASS); }
inline bool is_subclass(Value below, Value above) {
  return vob_is_subclass(below.word(), above.word());
}

// The element at `position`, or `NotFound`.
Value item_at(Value list, int position);

Value reverse_in_place(Value list);

// The list itself if it holds `x`, else with `x` in front.
inline Value with_item(Value list, Value x) { return has_item(list, x) ? list : cons(x, list); }

// Whether the lists are equally long and each pair of elements passes the test.
template <class Test>
bool all_pairs(Value x, Value y, Test test) {
  for (; !is_end(x) && !is_end(y); x = tail_of(x), y = tail_of(y))
    if (!test(head_of(x), head_of(y))) return false;
  return is_end(x) && is_end(y);
}

// Whether this is `fun-sig` or a prop of a signature. Writing one is more than a store, since a
// function's code word sums up its signature.
inline bool describes_calls(Value prop) {
  const PropSlots& own = slots<PropSlots>(prop);
  return own.owner == Sig || (own.owner == Fun && own.type == Sig);
}

// Whether writing the prop takes more than a check of its type: the props of a class, which
// instances and their tests rely on, the methods of a generic, which dispatch calls unchecked, and
// the signatures that calls are checked against.
inline bool is_checked_on_write(Value prop) {
  const Value owner = slots<PropSlots>(prop).owner;
  return owner == Class || owner == Gen || describes_calls(prop);
}

// The position of the prop with this getter among those of the class, or -1.
int position_of_prop(Value klass, Value getter);

// What `@subtype?` and `@type-equal?` answer.
bool is_subtype(Value t1, Value t2);
bool is_same_type(Value t1, Value t2);

// The code of the getter and setter methods of a prop, which they hold in place of an environment.
// vob/class supplies it; nothing calls an accessor before that module is entered.
P getter_method_code(REGS* regs);
P setter_method_code(REGS* regs);

Value make_getter_method(Value name, Value prop, Value result_type, SourceLine where = {});
Value make_setter_method(Value name, Value prop, SourceLine where = {});

const ClassVariable& boot_class_variable(int id);

// The provisional hierarchy, in which only first parents count, and the provisional interning.
Value first_parent_chain(Value klass);
void define_parents(Value klass, Value parents);
Value intern_in_boot_list(Value name);

// The stages of the boot.
void make_boot_classes();
void start_symbols();
void make_boot_props();
void patch_early_generics();
void define_early_list_functions();
void define_early_type_functions();

}  // namespace vob
