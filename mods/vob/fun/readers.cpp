// What a function's signature and description say, asked of the function itself.
#include "vob/fun/generics.h"
#include "vob/macros.h"
#include "vob/support/macros.h"

namespace vob {
namespace {

// One row describes a property that is kept in a function's signature or info. It yields a getter,
// a setter and, where typed_getter is set, a getter that accepts only functions and declares a
// result type.
struct Property {
  FunctionVariable &getter, &setter;
  const AccessorVariable& part;  // `fun-sig` or `fun-info`
  const AccessorVariable& part_getter;
  const FunctionVariable& part_setter;
  // Null for a property without a typed getter; the type below is then not used.
  FunctionVariable* typed_getter;
  const ClassVariable& type;
};

constexpr Property properties[] = {
    {fun_specs, fun_specs_setter, fun_sig, sig_specs, sig_specs_setter, &at_fun_specs, Lst},
    {fun_nary_p, fun_nary_p_setter, fun_sig, sig_nary_p, sig_nary_p_setter, &at_fun_nary_p, Log},
    {fun_arity, fun_arity_setter, fun_sig, sig_arity, sig_arity_setter, &at_fun_arity, Fixnum},
    {fun_val, fun_val_setter, fun_sig, sig_val, sig_val_setter, &at_fun_val, Any},
    {fun_unification_vars, fun_unification_vars_setter, fun_sig, sig_unification_vars,
     sig_unification_vars_setter, &at_fun_unification_vars, Lst},
    {fun_name, fun_name_setter, fun_info, fun_info_name, fun_info_name_setter, nullptr, Any},
    {fun_names, fun_names_setter, fun_info, fun_info_names, fun_info_names_setter, &at_fun_names,
     Lst},
    {fun_src, fun_src_setter, fun_info, fun_info_src, fun_info_src_setter, nullptr, Any},
    {fun_src_loc, fun_src_loc_setter, fun_info, fun_info_src_loc, fun_info_src_loc_setter, nullptr,
     Any},
    {fun_count, fun_count_setter, fun_info, fun_info_count, fun_info_count_setter, nullptr, Any},
    {fun_inlineable_p, fun_inlineable_p_setter, fun_info, fun_info_inlineable_p,
     fun_info_inlineable_p_setter, nullptr, Any},
};

// Takes a pointer because the functions defined here keep it and read the row on each call. The
// row must therefore outlive them, as those of the static table do.
void define_property(const Property* row) {
  // Works in two steps: `fun-specs` of a function first fetches its signature, then reads the
  // specializers from that.
  const auto get = [row](Value x) { return row->part_getter(row->part(x)); };
  define_function(row->getter, {"x"}, get);
  if (row->typed_getter) define_function(*row->typed_getter, {{"x", Fun}}, row->type, get);
  // The new value comes first and is written into the signature or info, not into the function
  // itself.
  define_function(row->setter, {"z", "x"},
                  [row](Value z, Value x) { return row->part_setter(z, row->part(x)); });
}

// `(macro x)` defines `fun-x` and its setter in the language, as the table above does natively.
void define_property_macro(const char* macro, const char* part, const char* prefix) {
  define_macro(macro, [=](Pattern operands) {
    const auto [name] = operands.take<1>();
    const Value x = "x"_sym, z = "z"_sym, getter = cat_sym("fun-", name);
    // For the name `specs` and the part `fun-sig`, the place is (sig-specs (fun-sig x)). The
    // getter's body is that place, and the setter's body is (set (sig-specs (fun-sig x)) z).
    const Value place = form(cat_sym(prefix, name), form(intern(part), x));
    return form("seq"_sym, form("df"_sym, getter, form(x), place),
                form("df"_sym, fab_setter_name(getter), form(z, x), form("set"_sym, place, z)));
  });
}

}  // namespace

void define_function_readers() {
  define_property_macro("def-fun/sig-accessor", "fun-sig", "sig-");
  define_property_macro("def-fun/info-accessor", "fun-info", "fun-info-");
  // The address of the table's own row is passed on, which is why the loop must bind by reference:
  // a copy would be gone after its turn.
  for (const Property& row : properties) define_property(&row);

  define_function(at_fun_mets, {{"x", Fun}}, Lst, [](Value x) { return fun_mets(x); });
  define_function(at_fun_mets_setter, {{"z", Lst}, {"x", Fun}},
                  [](Value z, Value x) { return fun_mets_setter(z, x); });
  define_function(fun_spec, {{"x", Met}, {"i", Fixnum}},
                  [](Value x, int i) { return item_at(fun_specs(x), i); });
}

}  // namespace vob
