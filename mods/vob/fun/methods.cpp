// Making generics and adding methods to them.
#include "vob/fun/generics.h"

#include "vob/class.h"
#include "vob/support/handlers.h"

namespace vob {
namespace {

Value make_generic(Value sig, Value name, Value parameter_names) {
  return Value::from_word(YPfab_gen(sig.word(), name.word(), parameter_names.word(), YPfalse));
}

// The arity is counted from the specializers, so the two slots of the new signature agree: three
// specializers give an arity of 3.
Value make_generic_of(Value specs, Value nary, Value result_type, Value name, Value names) {
  specs = form(splice(specs));
  return make_generic(boot_object(VOB_SIG, specs, nary, count_items(specs), result_type, Nil), name,
                      names);
}

// Keeps the method's arity and nary flag but widens each specializer and the result to Any, so
// that the method and others of its shape can be added. The name is taken only from an info that
// is exactly a FunInfo, and an unset name becomes False. Answers False for a method that cannot be
// called.
Value generic_shaped_after(Value method) {
  if (!require_callable(method)) return False;
  const SigSlots& sig = signature_of(method);
  const Value info = slots<MetSlots>(method).info;
  const Value name = info.is_exactly(FunInfo) ? slots<FunInfoSlots>(info).name : False;
  return make_generic_of(map_items(sig.specs, [](Value) -> Value { return Any; }), sig.nary, Any,
                         name == Unset ? False : name, Nil);
}

bool have_same_specializers(Value x, Value y) {
  return all_pairs(signature_of(x).specs, signature_of(y).specs,
                   [](Value a, Value b) { return a == b; });
}

bool have_same_shape(Value x, Value y) {
  return signature_of(x).arity == signature_of(y).arity &&
         signature_of(x).nary == signature_of(y).nary;
}

// The order of the operands matters: x must be the narrower one, in each specializer and in the
// result. A method on Fixnum is congruent with a generic on Any, but not the other way round.
bool is_congruent(Value x, Value y) {
  return have_same_shape(x, y) &&
         all_pairs(signature_of(x).specs, signature_of(y).specs, is_subtype) &&
         is_subtype(signature_of(x).val, signature_of(y).val);
}

// Errs towards true: a type that is neither a plain class, a Singleton nor a Subclass counts as
// one that may hold built-in values.
bool may_hold_built_ins(Value type) {
  if (is_plain_class(type)) return is_built_in(type);
  if (type.is_exactly(Singleton) || type.is_exactly(Subclass)) return is_built_in(type.slot(0));
  return true;
}

// Adds or replaces, without asking whether the method is congruent.
void add_method(Value generic, Value method) {
  record_on_classes(generic, method);
  bool replaced = false;
  ListBuilder methods;
  // Builds a new list and leaves the old one as it is. A replacement keeps its place: with methods
  // (a b c), a method with b's specializers gives (a m c), and one with new specializers gives (a
  // b c m).
  for (Value old : list_items(slots<GenSlots>(generic).mets)) {
    const bool same = have_same_specializers(old, method);
    methods.add(same ? method : old);
    replaced |= same;
  }
  if (!replaced) methods.add(method);
  publish(slots<GenSlots>(generic).mets, methods.list());
  // Comes after the new list is in place, so that choices cached from the old list are dropped.
  empty_cache(generic);
}

// With restarts enabled, a handler may choose to go on with a new generic, shaped after the method
// and holding it. The old generic does not get the method, so callers must use the answer and not
// the generic they passed in.
Value report_incongruent(Value generic, Value method) {
  if (!the_restarts_ok_p) return incongruent_method_error(generic, method);
  return escape([=](Exit leave) {
    const Value info =
        restart_info("Replace %= with an nul generic congruent with %=", generic, method);
    const auto replace = [&](Value, Value) {
      return leave(gen_add_met(generic_shaped_after(method), method));
    };
    return with_handler(ReplaceGenericRestart, info, replace,
                        [&] { return incongruent_method_error(generic, method); });
  });
}

Value add_program_method(Value generic, Value method) {
  if (!require_callable(generic) || !require_callable(method)) return generic;
  empty_cache(generic);
  if (!is_congruent(method, generic)) return report_incongruent(generic, method);
  // The flag is true only if all specializers may hold built-ins; one specializer on a class that
  // is not built in makes it false.
  drop_guards(generic, all_items(signature_of(method).specs, may_hold_built_ins));
  add_method(generic, method);
  return generic;
}

}  // namespace

// The error call may come back, so callers must test the answer before they read a signature.
bool require_callable(Value function) {
  if (runtime::is_callable(function.word())) return true;
  error("An instance of %t has no code or no signature.", function.klass());
  return false;
}

void empty_cache(Value generic) {
  if (!generic.is_exactly(Gen)) return;
  GenSlots& own = slots<GenSlots>(generic);
  own.cache = False;
  own.slot_table = own.write_table = nullptr;
  own.memo = nullptr;
}

// The first method creates the generic, with Any in each position. Later ones are checked for
// shape only, not for subtypes as in add_program_method. The test for Gen comes first because the
// shape test reads the generic's signature.
void add_native_method(FunctionVariable& generic, Value method, SourceLine where) {
  if (generic.is_null()) define_alias(generic, generic_shaped_after(method));
  if (!generic.built.is_exactly(Gen) || !have_same_shape(generic, method))
    refuse_definition("the method does not fit its generic", where);
  add_method(generic, method);
}

Value define_generic(FunctionVariable& variable, Parameters parameters, Value result_type) {
  define_alias(variable, make_generic(make_signature(parameters, result_type),
                                      name_of_variable(&variable), parameter_names(parameters)));
  return variable;
}

Value define_generic(FunctionVariable& variable, Parameters parameters) {
  return define_generic(variable, parameters, Any);
}

Value define_method(FunctionVariable& generic, Parameters parameters, Value result_type,
                    const Native& body, SourceLine where) {
  const Value method =
      make_function(name_of_variable(&generic), parameters, result_type, body, where);
  add_native_method(generic, method, where);
  return method;
}

// A method without a result type takes the one its generic declares: after a generic `get` with
// result Chr, its methods answer Chr too. If there is no generic yet, the type is Any.
Value define_method(FunctionVariable& generic, Parameters parameters, const Native& body,
                    SourceLine where) {
  const Value result_type = generic.is_null() ? Any : signature_of(generic).val;
  return define_method(generic, parameters, result_type, body, where);
}

void define_generic_makers() {
  define_function(fun_same_met_p, {{"x", Met}, {"y", Met}}, Log, [](Value x, Value y) {
    return require_callable(x) && require_callable(y) && have_same_specializers(x, y);
  });
  define_function(fun_congruent_p, {{"x", Fun}, {"y", Fun}}, Log, [](Value x, Value y) {
    return require_callable(x) && require_callable(y) && is_congruent(x, y);
  });
  define_function(gen_add_met, {{"g", Gen}, {"m", Met}}, Gen, add_program_method);
  define_function(fab_gen, {{"specs", Lst}, {"nary?", Log}, {"val", Type}, "name", {"names", Lst}},
                  Gen, make_generic_of);
  define_function(gen_from_met, {{"x", Met}}, Gen, generic_shaped_after);
  // A false generic stands for none, and one is then made from the method.
  define_function(sys_define_method, {"gen", {"met", Met}}, Gen, [](Value generic, Value method) {
    return gen_add_met(generic ? generic : gen_from_met(method), method);
  });
}

}  // namespace vob
