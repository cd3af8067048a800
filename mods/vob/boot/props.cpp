// The props of the boot classes and their accessors, which are generics like any other except that
// they are made before there is a dispatcher.
#include "vob/boot/layout.h"

namespace vob {
namespace {

// A row for one prop. A null setter makes the prop read-only, and the initial value is wrapped in
// a function when the prop is made.
struct BootProp {
  const ClassVariable& owner;
  FunctionVariable& getter;
  FunctionVariable* setter;
  const ClassVariable& type;
  Value initial;
};

// Collects each generic made by define_accessor, so that patch_early_generics can find them later.
// Being initialized at compile time, the list cannot be reset by a dynamic initializer after the
// boot has begun to fill it.
constinit Value early_generics = Nil;

Value add_early_method(Value generic, Value method) {
  return slots<GenSlots>(generic).mets = cons(method, slots<GenSlots>(generic).mets);
}

// Puts the newest prop in front, so the list runs backwards until finalize_early_props reverses
// it.
Value add_early_prop(Value klass, Value prop) {
  return class_slots(klass).direct_props = cons(prop, class_slots(klass).direct_props);
}

// Only the first parent hands down props.
Value collect_direct_props(Value klass) {
  // Any is its own parent, but its props are still Nil when it is finalized, so nothing is taken
  // twice.
  const Value parent = head_of(class_slots(klass).parents);
  // Inherited props come first, which keeps a prop at the same position in a class and its
  // subclasses. Met gets fun_code, fun_sig and fun_info from Fun at 0 to 2 and its own fun_env at
  // 3, as MetSlots expects.
  return form(splice(class_slots(parent).props), splice(class_slots(klass).direct_props));
}

// Must run once for each class, since a second call would turn the direct props around again, and
// after the first parent, whose finished props it copies. The count taken here is the one
// vob_boot_object goes by.
Value finalize_early_props(Value name, Value klass) {
  ClassSlots& own = class_slots(klass);
  own.name = name;
  own.direct_props = reversed_items(own.direct_props);
  own.props = collect_direct_props(klass);
  own.prop_len = count_items(own.props);
  return klass;
}

// Builds a second generic with the same signature just to take its code. The old generic stays the
// same object with the same methods, so the variables and props that refer to it need no change.
void patch_early_generic(Value generic) {
  const Value patched =
      Value::from_word(YPfab_gen(slots<GenSlots>(generic).sig.word(), YPfalse, Ynil, YPfalse));
  slots<GenSlots>(generic).code = slots<GenSlots>(patched).code;
}

// The generic takes untyped parameters, and the types stand only in the signature of its method.
// It starts with the code of sys_early_dispatch. The variable must be defined before it is put on
// early_generics or given a method, as both steps read the new generic from it. The method arrives
// with False as its name and is named after the variable here.
void define_accessor(FunctionVariable& variable, Parameters untyped, Value method) {
  const Value name = name_of_variable(&variable);
  const P sig = make_signature(untyped, Any).word();
  define_alias(variable, Value::from_word(YPfab_genScode(sys_early_dispatch.word(), sig,
                                                         name.word(), Ynil, YPfalse)));
  early_generics = cons(variable, early_generics);
  slots<FunInfoSlots>(slots<MetSlots>(method).info).name = name;
  add_early_method(variable, inlineable(method));
}

// The prop and its accessors refer to each other, so the prop is made first with False for getter
// and setter, the methods then take it in, and the slots are filled afterwards. A read-only prop
// keeps False as its setter.
void define_boot_prop(const BootProp& row) {
  const Value prop =
      boot_object(VOB_PROP, row.owner, False, False, row.type, Initial(row.initial).function);
  define_accessor(row.getter, {"x"}, make_getter_method(False, prop, row.type));
  slots<PropSlots>(prop).getter = row.getter;
  if (row.setter) {
    define_accessor(*row.setter, {"z", "x"}, make_setter_method(False, prop));
    slots<PropSlots>(prop).setter = *row.setter;
  }
  add_early_prop(row.owner, prop);
}

Value make_accessor_method(VOB_CODE code, Value name, Parameters parameters, Value result_type,
                           Value prop, SourceLine where) {
  const P info = YPfun_info(name.word(), parameter_names(parameters).word(),
                            source_location(where).word(), YPfalse, YPib(0), YPfalse);
  // The prop goes where MetSlots has env, which lets one getter code and one setter code serve all
  // props.
  return Value::from_word(
      YPmet(code, make_signature(parameters, result_type).word(), info, prop.word()));
}

void define_early_machinery() {
  // The owner is an instance, whose class is looked up here, whereas position_of_prop itself wants
  // the class.
  define_function(sys_prop_offset, {"owner", "getter"}, [](Value owner, Value getter) {
    return position_of_prop(owner.klass(), getter);
  });
  // Stands in for dispatch in the accessor generics, so calling one before it is patched stops
  // with this message.
  define_function(sys_early_dispatch, {"args..."}, [](Rest) {
    YPbreak(P("ERROR: Generic function dispatch called before it existed."));
  });
  define_function(sys_patch_early_generic, {{"generic", Gen}}, patch_early_generic);
  define_function(sys_add_met, {"gen", "met"}, add_early_method);
  define_function(sys_add_prop, {"class", "prop"}, add_early_prop);
  define_function(sys_collect_direct_props, {"class"}, collect_direct_props);
  define_function(sys_finalize_props_bang, {"name", "class"}, finalize_early_props);
}

}  // namespace

Value make_getter_method(Value name, Value prop, Value result_type, SourceLine where) {
  const Value owner = slots<PropSlots>(prop).owner;
  return make_accessor_method(getter_method_code, name, {{"x", owner}}, result_type, prop, where);
}

// The new value comes before the object, as in the untyped signature that define_boot_prop gives
// the generic.
Value make_setter_method(Value name, Value prop, SourceLine where) {
  const PropSlots& own = slots<PropSlots>(prop);
  return make_accessor_method(setter_method_code, name, {{"z", own.type}, {"x", own.owner}}, Any,
                              prop, where);
}

// Relies on the props list that finalize_early_props builds; before that the list is Nil and the
// answer is -1. For Met and fun_env the answer is 3.
int position_of_prop(Value klass, Value getter) {
  int position = 0;
  for (Value prop : list_items(class_slots(klass).props)) {
    if (slots<PropSlots>(prop).getter == getter) return position;
    ++position;
  }
  return -1;
}

// The info slot must already hold a function info, since the flag is written straight into it.
Value inlineable(Value function) {
  slots<FunInfoSlots>(slots<MetSlots>(function).info).inlineable = True;
  return function;
}

void make_boot_props() {
  // Has to come before the rows, because define_accessor takes the code of sys_early_dispatch for
  // each generic.
  define_early_machinery();

  const Value none = Unset;
  // Within one owner the order of the rows becomes the order of the slots, so it must match the
  // structs in layout.h. Moving a Class row, for instance, would make class_slots and the
  // accessors disagree about where a value lies.
  const BootProp rows[] = {
      {Box, box_value, &box_value_setter, Any, none},
      {SrcLoc, src_loc_line, nullptr, Int, none},
      {SrcLoc, src_loc_file, nullptr, Str, none},
      {Lst, head, &head_setter, Any, Nil},
      {Lst, tail, &tail_setter, Lst, Nil},
      {Sym, sym_name, nullptr, Str, none},
      {Class, class_prop_len, &class_prop_len_setter, Fixnum, 0},
      {Class, class_name, nullptr, Sym, none},
      {Class, class_parents, &class_parents_setter, Lst, Nil},
      {Class, class_direct_props, &class_direct_props_setter, Lst, Nil},
      {Class, class_ancestors, &class_ancestors_setter, Lst, Nil},
      {Class, class_props, &class_props_setter, Lst, Nil},
      {Class, class_children, &class_children_setter, Lst, Nil},
      {Class, class_gens, &class_gens_setter, Lst, Nil},
      {Class, class_mets, &class_mets_setter, Lst, Nil},
      {Class, class_forward, &class_forward_setter, Any, False},
      {Class, class_id, nullptr, Fixnum, -1},
      {Class, class_row, nullptr, Tup, NotFound},
      {Singleton, type_object, nullptr, Any, none},
      {Subclass, type_class, nullptr, Class, none},
      {Union, union_elts, nullptr, Lst, Nil},
      {Product, product_elts, nullptr, Tup, none},
      {Prop, prop_owner, nullptr, Any, none},
      {Prop, prop_getter, nullptr, Fun, none},
      {Prop, prop_setter, nullptr, Any, none},
      {Prop, prop_type, nullptr, Type, none},
      {Prop, prop_init, nullptr, Fun, Initial(none).function},
      {GenCache, gen_cache_missable_p, nullptr, Log, False},
      {GenCache, gen_cache_arg_pos, nullptr, Fixnum, 0},
      {GenCache, gen_cache_singletons, nullptr, Lst, Nil},
      {GenCache, gen_cache_classes, nullptr, Lst, Nil},
      {Sig, sig_specs, &sig_specs_setter, Lst, Nil},
      {Sig, sig_nary_p, &sig_nary_p_setter, Log, False},
      {Sig, sig_arity, &sig_arity_setter, Fixnum, 0},
      {Sig, sig_val, &sig_val_setter, Any, Any},
      {Sig, sig_unification_vars, &sig_unification_vars_setter, Lst, Nil},
      {FunInfo, fun_info_name, &fun_info_name_setter, Any, False},
      {FunInfo, fun_info_names, &fun_info_names_setter, Lst, Nil},
      {FunInfo, fun_info_src_loc, &fun_info_src_loc_setter, Any, False},
      {FunInfo, fun_info_src, &fun_info_src_setter, Any, False},
      {FunInfo, fun_info_count, &fun_info_count_setter, Int, 0},
      {FunInfo, fun_info_inlineable_p, &fun_info_inlineable_p_setter, Log, False},
      {Fun, fun_code, nullptr, Any, False},
      {Fun, fun_sig, &fun_sig_setter, Sig, none},
      {Fun, fun_info, &fun_info_setter, Any, False},
      {Met, fun_env, nullptr, Any, False},
      {Gen, fun_mets, &fun_mets_setter, Lst, Nil},
      {Gen, fun_cache, nullptr, Any, False},
      {Opts, opts_location, nullptr, Loc, 0},
      {Opts, opts_count, nullptr, Fixnum, 0},
      {OptsTup, opts_tup_storage, nullptr, Tup, NotFound},
  };
  for (const BootProp& row : rows) define_boot_prop(row);
  // Waits until all rows are in, as finalizing fixes the list and count of props. Going by id
  // handles each first parent before its children.
  for (int id = 0; id < VOB_BOOT_CLASS_COUNT; ++id)
    finalize_early_props(name_of_variable(&boot_class_variable(id)), boot_class_variable(id));
}

// The list is not emptied, so a further call would build the code of each generic anew.
void patch_early_generics() {
  for (Value generic : list_items(early_generics)) patch_early_generic(generic);
}

}  // namespace vob
