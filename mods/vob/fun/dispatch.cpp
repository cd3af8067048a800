// The code of every generic. A hit links no frame: the chosen method takes the generic's place in
// the caller's, and a prop's accessor is not entered at all.
#include <atomic>

#include "vob/class.h"
#include "vob/fun/generics.h"
#include "vob/support/inspection.h"

namespace vob {
namespace {

Rest arguments_below(const P* top) { return {top - 3, static_cast<int>(top[-2])}; }

// The leaf for these arguments; #f or `Unexplored` if the cache has none.
[[gnu::always_inline]] inline Value gen_lookup(Value generic, Rest arguments) {
  Value branch = slots<GenSlots>(generic).cache;
  while (branch.has_boot_class(VOB_GEN_CACHE)) {
    const GenCacheSlots& node = slots<GenCacheSlots>(branch);
    const Value argument = arguments[node.arg_pos.int_value()];
    branch = table_value(node.singletons, argument);
    if (branch) continue;
    if (VOB_UNLIKELY(!node.missable) && argument.is(Class)) break;
    branch = table_value(node.classes, argument.klass());
  }
  return branch;
}

// ---- The memo ----
//
// Before the tree, a dispatcher looks into a few entries keyed by the arguments at the positions
// that its methods specialize, at most two: by their classes, or by the arguments themselves where
// a singleton or subclass type makes identity matter too. A memo is made with a root of the tree,
// for the methods that the whole tree was built from, and serves it alone: a new root, an emptied
// cache, other methods or a program's edit of a node leave it behind. Its entries are never changed
// once other threads can see it: a new entry comes in a copy. A memo takes its first `memo_fills`
// entries at once; after that, one miss in `memo_fills`, so that a site that meets endless
// combinations copies it seldom, and one that has settled on a new one still gets it soon.

constexpr int memo_size = 8, memo_fills = 64;

// The leaf for the keys; for a list of methods, also its parts, with the code to enter.
struct MemoEntry {
  P first_key, second_key;
  Value leaf, method, rest;
  VOB_CODE code;
};

}  // namespace

struct Memo {
  Value root, mets;
  unsigned edits;
  int first, second;  // the positions, -1 for none
  bool first_by_identity, second_by_identity;
  int fills;        // stops at `memo_fills`
  unsigned misses;  // since the copy, once it is full; counted by every thread
  MemoEntry entries[memo_size];
};

namespace {

unsigned edits_of_nodes() { return __atomic_load_n(&vob_node_edits, __ATOMIC_RELAXED); }

}  // namespace

void note_node_edit() { __atomic_fetch_add(&vob_node_edits, 1, __ATOMIC_RELAXED); }

namespace {

void publish_memo(GenSlots& own, Memo* memo) {
  // A method added meanwhile has emptied the cache, and the memo would be left behind anyway.
  if (own.cache == memo->root) __atomic_store_n(&own.memo, memo, __ATOMIC_RELEASE);
}

}  // namespace

namespace {

[[gnu::always_inline]] inline unsigned memo_index(P first_key, P second_key) {
  return ((first_key + 3 * second_key) * 0x9E3779B97F4A7C15ul) >> 61;
}

[[gnu::always_inline]] inline P key_at(Rest arguments, int position, bool by_identity) {
  if (position < 0) return 0;
  const P argument = arguments[position].word();
  return by_identity ? argument : vob_class_of(argument);
}

// The arguments of a call that has them in C registers as well as on the stack. Their classes are
// read before the memo says which it needs.
struct HeldArguments {
  P first, second, first_class, second_class;
  HeldArguments(P a, P b)
      : first(a), second(b), first_class(vob_class_of(a)), second_class(vob_class_of(b)) {}
};

[[gnu::always_inline]] inline P key_at(HeldArguments arguments, int position, bool by_identity) {
  if (position < 0) return 0;
  return by_identity ? (position ? arguments.second : arguments.first)
                     : (position ? arguments.second_class : arguments.first_class);
}

template <class Arguments>
[[gnu::always_inline]] inline P first_key(const Memo& memo, Arguments arguments) {
  return key_at(arguments, memo.first, memo.first_by_identity);
}
template <class Arguments>
[[gnu::always_inline]] inline P second_key(const Memo& memo, Arguments arguments) {
  return key_at(arguments, memo.second, memo.second_by_identity);
}

// The entry for these arguments, or null.
template <class Arguments>
[[gnu::always_inline]] inline const MemoEntry* remembered_in(const Memo* memo,
                                                             const GenSlots& generic,
                                                             Arguments arguments) {
  if (!memo || memo->root != generic.cache || memo->mets != generic.mets ||
      memo->edits != edits_of_nodes() || memo->first < 0)
    return nullptr;
  const P first = first_key(*memo, arguments), second = second_key(*memo, arguments);
  const MemoEntry& entry = memo->entries[memo_index(first, second)];
  return entry.first_key == first && entry.second_key == second ? &entry : nullptr;
}

template <class Arguments>
[[gnu::always_inline]] inline const MemoEntry* remembered(const GenSlots& generic,
                                                          Arguments arguments) {
  return remembered_in(__atomic_load_n(&generic.memo, __ATOMIC_ACQUIRE), generic, arguments);
}

// Chooses the positions that the methods specialize, if they are at most two.
bool choose_keys(Value methods, int arity, Memo& memo) {
  for (int i = 0; i < arity; ++i) {
    bool specialized = false, by_identity = false;
    for (Value method : list_items(methods)) {
      const Value type = specializer_at(method, i);
      specialized |= type != Any;
      by_identity |= type != Any && !is_plain_class(type);
    }
    if (!specialized) continue;
    if (memo.second >= 0) return false;
    if (memo.first < 0)
      memo.first = i, memo.first_by_identity = by_identity;
    else
      memo.second = i, memo.second_by_identity = by_identity;
  }
  return memo.first >= 0;
}

// The generic's memo, if it still serves, or null.
[[gnu::always_inline]] inline const Memo* current_memo(const GenSlots& own) {
  const Memo* const memo = own.memo;
  return memo && memo->root == own.cache && memo->mets == own.mets &&
                 memo->edits == edits_of_nodes()
             ? memo
             : nullptr;
}

// Whether `remember` should take another entry.
[[gnu::always_inline]] inline bool can_remember(Value generic) {
  Memo* const memo = const_cast<Memo*>(current_memo(slots<GenSlots>(generic)));
  if (!memo || memo->first < 0) return false;
  return memo->fills < memo_fills ||
         __atomic_add_fetch(&memo->misses, 1, __ATOMIC_RELAXED) % memo_fills == 0;
}

MemoEntry entry_for(P first, P second, Value leaf) {
  if (!leaf.has_boot_class(VOB_LST)) return {first, second, leaf, False, False, nullptr};
  const Value method = leaf.slot(0);
  return {first, second, leaf, method, leaf.slot(1), VOB_CODE_OF(method.word())};
}

[[gnu::noinline]] void remember(Value generic, Rest arguments, Value leaf) {
  GenSlots& own = slots<GenSlots>(generic);
  const Memo* const old = current_memo(own);
  if (!old) return;
  Memo* const memo = static_cast<Memo*>(allocate(sizeof(Memo)));
  *memo = *old;
  memo->fills += memo->fills < memo_fills;
  memo->misses = 0;
  const P first = first_key(*memo, arguments), second = second_key(*memo, arguments);
  memo->entries[memo_index(first, second)] = entry_for(first, second, leaf);
  publish_memo(own, memo);
}

}  // namespace

void start_memo(Value generic, Value root, Value methods, Rest arguments) {
  GenSlots& own = slots<GenSlots>(generic);
  Memo* const memo = static_cast<Memo*>(allocate(sizeof(Memo)));
  *memo = {root, methods, edits_of_nodes(), -1, -1, false, false, 0, 0, {}};
  const int arity = signature_of(generic).arity.int_value();
  if (!choose_keys(methods, arity, *memo) || arguments.size() < arity)
    memo->first = memo->second = -1, memo->fills = memo_fills;
  publish_memo(own, memo);
}

bool is_remembered(Value generic, Rest arguments) {
  return remembered(slots<GenSlots>(generic), arguments);
}

namespace {

[[gnu::always_inline]] inline P enter_first(REGS* regs, Value methods) {
  const P method = methods.slot(0).word();
  regs->sp[-1] = method;
  regs->next_methods = regs->dispatched = methods.slot(1).word();
  return VOB_CODE_OF(method)(regs);
}

[[gnu::noinline]] P dispatch_slowly(REGS* regs, Value leaf) {
  LINK_STACK();
  const Value generic = Value::from_word(vob_self);
  const Rest arguments = arguments_below(vob_fp);
  if (leaf.is_fixnum() && arguments.size() == 1)
    QRET(read_slot(arguments[0], leaf.int_value()).word());
  // Every list ends in `nil`, so it is written nowhere.
  if (leaf.is_fixnum()) QRET(no_applicable_methods_error(generic, arguments.opts()).word());

  const Value methods = slots<GenSlots>(generic).mets;
  const Value sorted = applicable_methods(generic, arguments);
  if (sorted == Nil) QRET(no_applicable_methods_error(generic, arguments.opts()).word());
  if (leaf != Uncached) extend_cache(generic, methods, sorted, arguments);
  UNLINK_STACK();
  return enter_first(regs, sorted);
}

// `leaf` is what the memo gave, or #f.
[[gnu::noinline]] P dispatch_by_leaf(REGS* regs, Value leaf) {
  const Rest arguments = arguments_below(regs->sp);
  if (!leaf) {
    const Value generic = Value::from_word(regs->sp[-1]);
    leaf = gen_lookup(generic, arguments);
    if ((leaf.is_fixnum() || leaf.has_boot_class(VOB_LST)) && can_remember(generic))
      remember(generic, arguments, leaf);
  }
  if (leaf.is_fixnum()) {
    regs->next_methods = Ynil;
    if (arguments.size() == 1) {
      const Value value = arguments[0].slot(leaf.int_value());
      if (VOB_LIKELY(value != Unset)) return value.word();
    } else if (VOB_LIKELY(arguments[1] != Nil)) {
      return (arguments[1].slot(leaf.int_value()) = arguments[0]).word();
    }
  } else if (VOB_LIKELY(leaf.has_boot_class(VOB_LST))) {
    return enter_first(regs, leaf);
  }
  return dispatch_slowly(regs, leaf);
}

P dispatch(REGS* regs) {
  const MemoEntry* const entry =
      remembered(slots<GenSlots>(Value::from_word(regs->sp[-1])), arguments_below(regs->sp));
  if (VOB_UNLIKELY(!entry)) return dispatch_by_leaf(regs, False);
  if (VOB_UNLIKELY(!entry->code)) return dispatch_by_leaf(regs, entry->leaf);
  regs->sp[-1] = entry->method.word();
  regs->next_methods = regs->dispatched = entry->rest.word();
  return entry->code(regs);
}

// A call of a generic whose arguments are in C registers reads its keys there, and goes straight
// to a method that the memo gives; anything else is an ordinary call of the generic.
template <int count>
[[gnu::always_inline]] inline P call_generic(REGS* regs, P generic, P a, P b) {
  P* const base = regs->sp;
  if (count == 2) base[0] = b, base[1] = a;
  if (count == 1) base[0] = a;
  base[count] = count;
  regs->sp = base + count + 2;
  P result;
  const P code = RAWELT(generic, VOB_FUN_CODE);
  const MemoEntry* const entry =
      VOB_CODE_OF(generic) == dispatch && (code & VOB_PLAIN_CALL(count)) == VOB_PLAIN_CALL(count)
          ? remembered(slots<GenSlots>(Value::from_word(generic)), HeldArguments(a, b))
          : nullptr;
  if (VOB_LIKELY(entry && entry->code)) {
    base[count + 1] = entry->method.word();
    regs->next_methods = regs->dispatched = entry->rest.word();
    result = entry->code(regs);
  } else {
    base[count + 1] = generic;
    result = (VOB_LIKELY(vob_is_plain_call(generic, count)) ? VOB_CODE_OF(generic)
                                                            : vob_check_and_enter)(regs);
  }
  regs->sp = base;
  return result;
}

// ---- Call sites ----

[[gnu::always_inline]] inline bool vob_site_serves(const VOB_SITE_ENTRY* entry, P generic) {
  return entry && entry->generic == generic && entry->code_word == RAWELT(generic, VOB_FUN_CODE) &&
         entry->mets == RAWELT(generic, VOB_GEN_METS) &&
         entry->cache == RAWELT(generic, VOB_GEN_CACHE_WORD) && entry->edits == edits_of_nodes();
}

// Leaves the stack pointer to the caller.
[[gnu::always_inline]] inline P vob_enter_from_site(REGS* regs, const VOB_SITE_ENTRY* entry,
                                                    P* base, P count) {
  base[count] = count;
  base[count + 1] = entry->method;
  regs->sp = base + count + 2;
  regs->next_methods = regs->dispatched = entry->rest;
  return entry->code(regs);
}

[[gnu::always_inline]] inline P vob_site_key(const VOB_SITE_ENTRY* entry, const P* base, P count,
                                             int which) {
  const P argument = base[count - 1 - (which ? entry->second_position : entry->first_position)];
  return entry->by_identity & (which + 1) ? argument : vob_class_of(argument);
}

//
// A site takes a new entry when its entry no longer serves the generic, and otherwise, once it
// has met other classes, at one miss in `site_fills`: a site that meets a few combinations of
// classes in turn keeps one of them, and makes few entries.

constexpr unsigned site_fills = 32;

bool should_remember_at(const VOB_SITE_ENTRY* entry, P generic) {
  if (!vob_site_serves(entry, generic)) return true;
  auto* const counted = const_cast<VOB_SITE_ENTRY*>(entry);
  return __atomic_add_fetch(&counted->misses, 1, __ATOMIC_RELAXED) % site_fills == 0;
}

void publish_at(VOB_SITE_ENTRY** site, const VOB_SITE_ENTRY& entry) {
  auto* const fresh = static_cast<VOB_SITE_ENTRY*>(allocate(sizeof(VOB_SITE_ENTRY)));
  *fresh = entry;
  __atomic_store_n(site, fresh, __ATOMIC_RELEASE);
}

// Whether the memo would give the site nothing that it can keep, for these arguments or any, as
// against having no entry for them yet.
bool cannot_serve(const GenSlots& own, const MemoEntry* entry) {
  const Memo* const memo = current_memo(own);
  return entry || (memo && memo->first < 0);
}

// An entry that serves the generic as it is, and matches no arguments.
void publish_blocker(VOB_SITE_ENTRY** site, const GenSlots& own, P generic) {
  publish_at(site, {generic, own.code.word(), own.mets.word(), own.cache.word(), 0, 0, 0, -1, 0,
                    False.word(), False.word(), nullptr, edits_of_nodes(), 0});
}

// What a site's entry matches: the keys, where they are, and which are the arguments themselves.
struct SiteKeys {
  P first, second, first_position, second_position, by_identity;
};

// Gives the site an entry for the method that the memo gave.
void publish_method_at(VOB_SITE_ENTRY** site, P generic, const Memo& memo, const MemoEntry& entry,
                       SiteKeys keys) {
  publish_at(
      site, {generic, RAWELT(generic, VOB_FUN_CODE), memo.mets.word(), memo.root.word(), keys.first,
             keys.second, keys.first_position, keys.second_position, keys.by_identity,
             entry.method.word(), entry.rest.word(), entry.code, memo.edits, 0});
}

template <int count>
[[gnu::always_inline]] inline P call_generic_at(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a,
                                                P b) {
  const VOB_SITE_ENTRY* const old = __atomic_load_n(site, __ATOMIC_ACQUIRE);
  const GenSlots& own = slots<GenSlots>(Value::from_word(generic));
  const P code = RAWELT(generic, VOB_FUN_CODE);
  if (VOB_CODE_OF(generic) == dispatch && (code & VOB_PLAIN_CALL(count)) == VOB_PLAIN_CALL(count) &&
      should_remember_at(old, generic)) {
    // The site keeps only what a memo keyed by classes gave.
    const Memo* const memo = __atomic_load_n(&own.memo, __ATOMIC_ACQUIRE);
    const MemoEntry* const entry = remembered_in(memo, own, HeldArguments(a, b));
    if (entry && entry->code && !memo->first_by_identity && !memo->second_by_identity)
      publish_method_at(site, generic, *memo, *entry,
                        {vob_class_of(a), count == 2 ? vob_class_of(b) : 0, 0, 1, 0});
    else if (cannot_serve(own, entry) && !vob_site_serves(old, generic))
      publish_blocker(site, own, generic);
  }
  return call_generic<count>(regs, generic, a, b);
}

// The same for a call whose arguments are on the stack alone, which is an ordinary call if the site
// takes no entry.
P call_at_site(REGS* regs, VOB_SITE_ENTRY** site, P function, P* base, int count) {
  const VOB_SITE_ENTRY* const old = __atomic_load_n(site, __ATOMIC_ACQUIRE);
  if (vob_is_generic(function) && VOB_CODE_OF(function) == dispatch &&
      vob_is_plain_call(function, count) && should_remember_at(old, function)) {
    const GenSlots& own = slots<GenSlots>(Value::from_word(function));
    const Memo* const memo = __atomic_load_n(&own.memo, __ATOMIC_ACQUIRE);
    const Rest arguments(base + count - 1, count);
    const MemoEntry* const entry = remembered_in(memo, own, arguments);
    if (entry && entry->code)
      publish_method_at(
          site, function, *memo, *entry,
          {first_key(*memo, arguments), second_key(*memo, arguments), memo->first, memo->second,
           P(memo->first_by_identity) | P(memo->second_by_identity) << 1});
    else if (cannot_serve(own, entry) && !vob_site_serves(old, function))
      publish_blocker(site, own, function);
  }
  return vob_call_at(regs, 1, function, base, count);
}

Value init_function_at(Value object, int position) {
  return slots<PropSlots>(item_at(class_slots(object.klass()).props, position)).init;
}

// Wraps `access` so that it only ever meets a slot that the object has.
template <class Access>
Value with_slot(Value object, int position, Access access) {
  if (has_slot(object, position)) return access();
  return property_not_found_error(position, object);
}

}  // namespace

Value read_slot(Value object, int position) {
  if (object.slot(position) != Unset) return object.slot(position);
  const unsigned stand_ins = inspection.stand_ins;
  const Value initial = init_function_at(object, position)(object);
  return inspection.stand_ins == stand_ins ? object.slot(position) = initial : initial;
}

bool is_slot_bound(Value object, int position) {
  return object.slot(position) != Unset ||
         init_function_at(object, position) != sys_prop_unbound_error;
}

void define_dispatcher() {
  // A generic without methods, so that calling it ends in a condition.
  const P sig = make_signature({"args..."}, Any).word();
  const P info = YPfun_info("%dispatch"_sym.word(), parameter_names({"args"}).word(),
                            source_location({}).word(), YPfalse, YPib(0), YPfalse);
  define_alias(sys_dispatch, Value::from_word(runtime::make_generic(dispatch, sig, info)));

  define_function(prop_value_at, {"object", "offset"}, [](Value object, int i) {
    return with_slot(object, i, [=] { return read_slot(object, i); });
  });
  define_function(prop_bound_at_p, {"object", "offset"}, [](Value object, int i) {
    return with_slot(object, i, [=] { return is_slot_bound(object, i); });
  });
  define_function(prop_value_at_setter, {"z", "object", "offset"},
                  [](Value z, Value object, int i) {
                    return with_slot(object, i, [=] {
                      object.slot(i) = z;
                      if (object.is(Class) || object.is(Prop)) note_props_change();
                      return z;
                    });
                  });
}

namespace {

// The ways round, where the site's entry does not serve.
[[gnu::noinline]] P miss_at_site1(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a) {
  return call_generic_at<1>(regs, site, generic, a, a);
}
[[gnu::noinline]] P miss_at_site2(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a, P b) {
  return call_generic_at<2>(regs, site, generic, a, b);
}
[[gnu::noinline]] P miss_at_site(REGS* regs, VOB_SITE_ENTRY** site, P function, P* base, P count) {
  return call_at_site(regs, site, function, base, count);
}

}  // namespace

extern "C" {
unsigned vob_node_edits = 0;

P vob_enter_at_site1(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a) {
  const VOB_SITE_ENTRY* const entry = __atomic_load_n(site, __ATOMIC_ACQUIRE);
  if (VOB_UNLIKELY(!vob_site_serves(entry, generic) || entry->first_class != vob_class_of(a)))
    return miss_at_site1(regs, site, generic, a);
  P* const base = regs->sp;
  base[0] = a;
  return vob_enter_from_site(regs, entry, base, 1);
}

P vob_enter_at_site2(REGS* regs, VOB_SITE_ENTRY** site, P generic, P a, P b) {
  const VOB_SITE_ENTRY* const entry = __atomic_load_n(site, __ATOMIC_ACQUIRE);
  if (VOB_UNLIKELY(!vob_site_serves(entry, generic) || entry->first_class != vob_class_of(a) ||
                   entry->second_class != vob_class_of(b)))
    return miss_at_site2(regs, site, generic, a, b);
  P* const base = regs->sp;
  base[0] = b, base[1] = a;
  return vob_enter_from_site(regs, entry, base, 2);
}

P vob_enter_at_site(REGS* regs, VOB_SITE_ENTRY** site, P function, P* base, P count) {
  const VOB_SITE_ENTRY* const entry = __atomic_load_n(site, __ATOMIC_ACQUIRE);
  if (VOB_LIKELY(vob_site_serves(entry, function) &&
                 entry->first_class == vob_site_key(entry, base, count, 0) &&
                 (entry->second_position < 0 ||
                  entry->second_class == vob_site_key(entry, base, count, 1))))
    return vob_enter_from_site(regs, entry, base, count);
  return miss_at_site(regs, site, function, base, count);
}

P vob_call_generic1(REGS* regs, P generic, P a) { return call_generic<1>(regs, generic, a, a); }
P vob_call_generic2(REGS* regs, P generic, P a, P b) {
  return call_generic<2>(regs, generic, a, b);
}
}

}  // namespace vob
