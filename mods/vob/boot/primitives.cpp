// The boot module's C functions, which c/bootvrt.h declares for compiled code.
#include "vob/boot/layout.h"

namespace vob {
namespace {

Value value(P word) { return Value::from_word(word); }

}  // namespace

extern "C" {

// The number of props comes from the class and not from the caller, who must supply at least that
// many, in slot order. Until finalize_early_props has set prop_len it is 0, and nothing is copied.
// The copy starts at word 1 because word 0 holds the class.
P vob_boot_object(int class_id, const P* props) {
  const int count = class_slots(boot_class_variable(class_id)).prop_len.int_value();
  const P object = YPobject_of(VOB_BOOT_CLASS(class_id), count);
  for (int i = 0; i < count; ++i) RAWELT(object, 1 + i) = props[i];
  return object;
}

// Only the code of the given function is taken over; the new generic gets its own signature and
// function info.
P YPfab_genScode(P function, P sig, P name, P names, P src_loc) {
  return runtime::make_generic(VOB_CODE_OF(function), sig,
                               YPfun_info(name, names, src_loc, YPfalse, YPib(0), YPfalse));
}

// The counts and the byte are plain C integers, while the fill of the other two is a Value word.
P STRFAB(P count, P byte) { return make_str(int(count), char(byte)).word(); }
P TUPFAB(P count, P fill) { return make_tup(int(count), value(fill)).word(); }
P REPFAB(P count, P fill) { return make_rep(int(count), value(fill)).word(); }

P YPPlen(P list) { return count_items(value(list)); }
// Reuses the pairs of its argument, so the caller must keep the result and not the old list.
P YPrevX(P list) { return reverse_in_place(value(list)).word(); }
P YPcat2(P first, P second) { return form(splice(value(first)), splice(value(second))).word(); }
P YPstr_eqQ(P first, P second) { return YPbb(text_of(value(first)) == text_of(value(second))); }
P YOadd(P list, P x) { return YPpair(x, list); }
// Returns the very same list when it already holds x.
P YOadd_new(P list, P x) { return with_item(value(list), value(x)).word(); }
// Slot 0 of a singleton is type_object, the one prop its class has.
P YOsingleton_isaQ(P x, P singleton) { return YPbb(value(x) == value(singleton).slot(0)); }

P YPfab_sym(P name) { return intern_in_boot_list(value(name)).word(); }
P YPcompute_ancestors(P klass) { return first_parent_chain(value(klass)).word(); }
P YPdefine_parents(P klass, P parents) {
  return define_parents(value(klass), value(parents)), klass;
}
P YPpatch_early_generics() { return patch_early_generics(), YPfalse; }
}

}  // namespace vob
