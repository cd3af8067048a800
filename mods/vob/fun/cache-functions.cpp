// The parts of a dispatch miss as functions of the language. The dispatcher does not call these.
#include "vob/fun/cache.h"

namespace vob {
namespace {

// A union is precise if one member is, at any depth: a union of a class and a singleton counts, a
// union of two classes does not. The stack is checked because the test calls itself for nested
// unions.
bool is_precise(Value type) {
  check_stack();
  return type.is(Singleton) || type.is(Subclass) ||
         (type.is(Union) && any_item(union_elts(type), is_precise));
}

// Looks at the outermost type alone, so a singleton inside a union is not listed. `node_for`
// differs here, as it looks at a union's members.
Value specializers_of_class(Value methods, int position, Value klass) {
  return pick_items(specializers_at(methods, position), [=](Value type) { return type.is(klass); });
}

void define_specializer_tests() {
  define_function(at_singleton_spec_p, {"x"}, Log, [](Value x) { return x.is(Singleton); });
  define_function(at_subclass_spec_p, {"x"}, Log, [](Value x) { return x.is(Subclass); });
  define_function(at_union_spec_p, {"x"}, Log, [](Value x) { return x.is(Union); });
  define_function(at_precise_spec_p, {"x"}, Log, is_precise);

  const Parameters at_position = {{"mets", Lst}, {"pos", Fixnum}};
  define_function(at_mets_unspecialized_at_p, at_position, Log, are_unspecialized_at);
  // Gives one type for each method, in the order of the methods and with repeats kept.
  define_function(at_mets_specs_at, at_position, Lst, specializers_at);
  define_function(at_mets_singletons_at, at_position, Lst,
                  [](Value mets, int pos) { return specializers_of_class(mets, pos, Singleton); });
  define_function(at_mets_subclasses_at, at_position, Lst,
                  [](Value mets, int pos) { return specializers_of_class(mets, pos, Subclass); });
  // The parameters have no types here, but the call goes through `at_mets_subclasses_at`, which
  // tests for a list and a fixnum.
  define_function(requires_singleton_prec, {"mets", "pos"}, Log,
                  [](Value mets, Value pos) { return at_mets_subclasses_at(mets, pos) != Nil; });
  define_function(at_prune_mets_by_type_at, {{"mets", Lst}, {"type", Type}, {"pos", Fixnum}}, Lst,
                  [](Value mets, Value type, int pos) {
                    // Keeps the methods that take every value of the type. For a class of
                    // integers, methods on `Any` and on that class stay, while one on the
                    // singleton 3 goes. The dispatcher itself tests an actual argument instead.
                    return pick_items(mets, [=](Value met) {
                      return is_subtype(type, specializer_at(met, pos));
                    });
                  });
}

// Its answer is the value with which a handler resumes, and the callers pass that on as their own
// result.
Value refuse_step() { return error("The arguments do not describe a dispatch."); }

// The fixnum test must come first, since `int_value` has meaning only for a fixnum.
bool is_position(Value x) { return x.is_fixnum() && x.int_value() >= 0; }

void define_node_accessor(FunctionVariable& getter, FunctionVariable& setter,
                          Value GenCacheSlots::*slot, bool (*fits)(Value)) {
  define_function(getter, {{"x", GenCache}},
                  [=](Value x) { return slots<GenCacheSlots>(x).*slot; });
  define_function(setter, {"z", {"x", GenCache}}, [=](Value z, Value x) {
    // The value is tested before the store, because the dispatcher walks these slots directly and
    // relies on their form.
    if (!fits(z)) return refuse_step();
    note_node_edit();
    return slots<GenCacheSlots>(x).*slot = z;
  });
}

// What the dispatcher knows of a miss of its own, and the steps rely on.
bool is_sound(const Miss& miss, Value candidates, int position) {
  const auto is_method = [](Value x) {
    return x.is_exactly(Met) && runtime::is_callable(x.word());
  };
  // `Miss::extend` reads an argument for each position below the arity, so there must be at least
  // that many. `leaf` takes the head of the sorted methods, so that list must not be empty; an
  // empty list of candidates is accepted.
  return runtime::is_callable(miss.generic.word()) && position >= 0 &&
         signature_of(miss.generic).arity.int_value() <= miss.arguments.size() &&
         all_items(candidates, is_method) && !is_end(miss.sorted) &&
         all_items(miss.sorted, is_method);
}

void define_miss_steps() {
  define_function(at_cache_add, {{"t", Tup}, "k", "v"}, Tup, table_with);

  define_function(at_specd_args, {{"args", Opts}, {"i", Fixnum}, "arg"}, Opts,
                  [](Value args, int i, Value arg) {
                    // Changes a copy, so the caller's arguments stay as they were. An index out of
                    // range gives an unchanged copy.
                    const Value copy = Rest::of(args).opts();
                    // Arguments lie downwards in memory from the first, so number 2 is two words
                    // below slot 0, hence the negative index.
                    if (i >= 0 && i < Rest::of(args).size())
                      copy.slot(0).address<Value>()[-i] = arg;
                    return copy;
                  });

  define_function(method_accessor_offset, {{"gen", Gen}, {"met", Met}, {"args", Opts}},
                  [](Value, Value met, Value args) {
                    // Slots are read directly from the method, so anything that is not exactly a
                    // `Met` answers `False` instead. The generic is not used.
                    return met.is_exactly(Met) ? accessor_position(met, Rest::of(args)) : False;
                  });

  const Parameters level = {{"gen", Gen},         "cache",       {"mets", Lst},
                            {"sorted-mets", Lst}, {"i", Fixnum}, {"args", Opts}};
  define_function(
      ensure_singleton_cache, level,
      [](Value, Value cache, Value mets, Value, int i, Value) { return node_for(cache, mets, i); });
  define_function(gen_lookup_miss_1, level,
                  [](Value gen, Value cache, Value mets, Value sorted, int i, Value args) {
                    const Miss miss{gen, sorted, Rest::of(args)};
                    // The answer need not be a node. If no position from `i` on is specialized, it
                    // is a leaf: a slot position, the sorted methods or `Uncached`.
                    return is_sound(miss, mets, i) ? miss.extend(cache, mets, i) : refuse_step();
                  });

  define_function(gen_lookup_miss_1_using,
                  {"key",
                   "instance",
                   {"all-assocs", Fun},
                   {"all-assocs-setter", Fun},
                   {"gen", Gen},
                   "cache",
                   {"mets", Lst},
                   {"sorted-mets", Lst},
                   {"i", Fixnum},
                   {"args", Opts}},
                  [](Value key, Value, Value get_table, Value set_table, Value gen, Value cache,
                     Value mets, Value sorted, int i, Value args) {
                    const Value node = node_for(cache, mets, i);
                    const Miss miss{gen, sorted, Rest::of(args)};
                    const Value table = get_table(node);
                    // The getter is a program's function and may answer anything or change the
                    // lists, so the tests come after it has run.
                    if (!is_sound(miss, mets, i) || !is_table(table)) return refuse_step();
                    // A known key is updated in place and the same table comes back. A new key
                    // gives a larger table, which reaches the node only through this setter.
                    set_table(miss.extend_table(table, key, mets, i), node);
                    return node;
                  });

  // Every method is a candidate at the start. The root is answered and not stored in the generic,
  // but if the existing root still fits, the path is added inside it.
  define_function(gen_lookup_miss, {{"gen", Gen}, {"args", Opts}}, [](Value gen, Value args) {
    return gen_lookup_miss_1(gen, fun_cache(gen), fun_mets(gen), choose_methods(gen, args), 0,
                             args);
  });
}

}  // namespace

void define_cache_functions() {
  k_nul_assocs = make_tup(0);
  k_missed_dispatch = cons(Nil, Nil);
  define_node_accessor(at_gen_cache_arg_pos, at_gen_cache_arg_pos_setter, &GenCacheSlots::arg_pos,
                       is_position);
  // `is_table` wants a tuple whose size is a power of two with at least one free key, or an empty
  // one. A full table is refused.
  define_node_accessor(at_gen_cache_singletons, at_gen_cache_singletons_setter,
                       &GenCacheSlots::singletons, is_table);
  define_node_accessor(at_gen_cache_classes, at_gen_cache_classes_setter, &GenCacheSlots::classes,
                       is_table);
  define_specializer_tests();
  define_miss_steps();
}

}  // namespace vob
