// The first objects: the class shells, the markers and constants, and a provisional hierarchy.
#include "vob/boot/layout.h"

namespace vob {
namespace {

// A table row; unused parent places are null, and make_hierarchy skips them. The index of a row is
// the class id, and a first parent must stand in an earlier row than its children: make_hierarchy
// empties the children slot of a class when it reaches its row, so a child handled sooner would
// drop out of that list.
struct BootClass {
  ClassVariable& variable;
  const ClassVariable* parents[3];
};

// In the order of the ids in vrt.h.
constexpr BootClass boot_classes[VOB_BOOT_CLASS_COUNT] = {
    {Any, {&Any}},
    {Log, {&Any}},
    {Box, {&Any}},
    {Mag, {&Any}},
    {Chr, {&Mag}},
    {SrcLoc, {&Mag}},
    {Num, {&Mag}},
    {Int, {&Num}},
    {Fixnum, {&Int}},
    {Bignum, {&Int}},
    {Flo, {&Num}},
    {Loc, {&Any}},
    {Rep, {&Any}},
    {Col, {&Any}},
    {ColDot, {&Col}},
    {ColBang, {&Col}},
    {Seq, {&Col}},
    {SeqDot, {&Seq, &ColDot}},
    {SeqBang, {&Seq, &ColBang}},
    {Lst, {&SeqBang}},
    {Flat, {&Seq}},
    {Tup, {&Flat, &SeqDot}},
    {Str, {&Flat, &SeqDot, &Mag}},
    {Sym, {&Mag}},
    {Type, {&Any}},
    {Class, {&Type}},
    {Singleton, {&Type}},
    {Subclass, {&Type}},
    {Union, {&Type}},
    {Product, {&Type}},
    {Prop, {&Any}},
    {GenCache, {&Any}},
    {Sig, {&Any}},
    {FunInfo, {&Any}},
    {Fun, {&Any}},
    {Met, {&Fun}},
    {Gen, {&Fun}},
    {Opts, {&Flat, &SeqDot}},
    {OptsTup, {&Opts}},
};

void make_shells() {
  for (int id = 0; id < VOB_BOOT_CLASS_COUNT; ++id) {
    vob_boot_classes[id][0] = VOB_BOOT_CLASS(VOB_CLASS);
    ClassVariable& variable = boot_classes[id].variable;
    variable.variable = variable.built = Value::at(vob_boot_classes[id]);
  }
  vob_nul[0] = vob_nul_prop[0] = VOB_BOOT_CLASS(VOB_ANY);
  vob_true[0] = vob_false[0] = VOB_BOOT_CLASS(VOB_LOG);
  vob_nil[0] = VOB_BOOT_CLASS(VOB_LST);
  // The empty list is its own head and tail, so reading either one from it gives the empty list
  // again.
  Nil.slot(0) = Nil.slot(1) = Nil;
}

void make_constants() {
  sys_true = True;
  sys_false = False;
  nil = one_nil = Nil;
  boot_nul = NotFound;
  nul_prop = Unset;

  sys_classes_ready_p = sys_symbols_ready_p = sys_star_used_symbols_too_early_star = False;
  // The class word in front of a method is not a prop, hence one less than its words.
  sys_met_prop_len = VOB_MET_WORDS - 1;
  sys_star_start_running_at_star = Nil;

  vob_direct_classes[VOB_FIXNUM_TAG] = VOB_BOOT_CLASS(VOB_FIXNUM);
  vob_direct_classes[VOB_CHR_TAG] = VOB_BOOT_CLASS(VOB_CHR);
  vob_direct_classes[VOB_LOC_TAG] = VOB_BOOT_CLASS(VOB_LOC);
  k_direct_object_class = Value::loc(vob_direct_classes);

  k_num_int_bits = 30;
  k_max_int = max_fixnum;
  k_min_int = min_fixnum;
  sys_snul = "";
  sys_tnul = Value::from_word(YPPtfab(0, NotFound.word()));
  sys_rnul = Value::from_word(YPPrfab(0, NotFound.word()));
}

// vob/class works out the real ancestors, ids and rows; until then no value is an instance of
// anything, and the checks let every value pass.
void make_hierarchy() {
  // One zero-filled string serves as the row of every boot class, so a write through one class
  // would show in all of them.
  const Value empty_row = make_str(max_classes, 0);
  the_early_classes = Nil;
  for (const auto& [klass, parent_variables] : boot_classes) {
    class_slots(klass) = {0, Nil, Nil, Nil, Nil, Nil, Nil, Nil, Nil, False, -1, empty_row};
    ListBuilder parents;
    for (const ClassVariable* parent : parent_variables)
      if (parent) parents.add(*parent);
    define_parents(klass, parents.list());
  }
}

}  // namespace

const ClassVariable& boot_class_variable(int id) { return boot_classes[id].variable; }

// Climbs the parents slots until it meets Any, which is its own parent and would otherwise be
// climbed forever. Str gives Str, Flat, Seq, Col, Any; its further parents SeqDot and Mag do not
// appear.
Value first_parent_chain(Value klass) {
  return cons(klass, klass == Any ? Nil : first_parent_chain(head_of(class_slots(klass).parents)));
}

// The list of parents must not be empty, as its head is used as a class. The parents slot is
// stored before first_parent_chain runs, because the chain is read from it. A second call for the
// same class would list it twice, both in the_early_classes and among the children of its parent.
void define_parents(Value klass, Value parents) {
  the_early_classes = cons(klass, the_early_classes);
  ClassSlots& own = class_slots(klass);
  own.prop_len = 0;
  own.forward = False;
  own.parents = parents;
  own.ancestors = first_parent_chain(klass);
  Value& siblings = class_slots(head_of(parents)).children;
  siblings = cons(klass, siblings);
}

void make_boot_classes() {
  // The shells come first because they fill the class variables that make_hierarchy reads.
  make_shells();
  make_constants();
  make_hierarchy();
}

}  // namespace vob
