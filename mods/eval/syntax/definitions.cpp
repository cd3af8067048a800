// Signatures, typed variables, and the forms that define variables, functions and props.
#include "eval/syntax/internal.h"
#include "vob/class.h"
#include "vob/cols/lst.h"
#include "vob/cols/seq.h"

namespace vob::syntax {
namespace {

// Installs the accessors and constructors for signatures and for forms that define variables,
// functions, methods and props. Everything rests on the signature, a parameter list that may end
// in `=>` and a result: the function and method accessors first fetch it from its place in the
// form, then hand it to the two readers here. The props reuse the function accessors, and their
// getters and setters are built as ordinary method definitions. The tags are read when an accessor
// or constructor is called, so they must have been interned by then.
Value signature_parameters(Value signature) {
  const Value arrow = pos(signature, k_sexpr_values_tag);
  return arrow ? sub(signature, 0, arrow) : signature;
}

// For `(x y => <int>)` the arrow is at 2, so the result is element 3, `<int>`. Without an arrow
// the answer is False, which callers must tell apart from a type. A `(tup (a <int>) <str>)` result
// becomes a call of `t_star` on `<int>` and `<str>`, with the element names dropped.
Value signature_value(Value signature) {
  const Value arrow = pos(signature, k_sexpr_values_tag);
  if (!arrow) return False;
  const Value result = elt(signature, as_int(arrow) + 1);
  if (!is_headed_by(result, "tup"_sym)) return result;
  return cons(own(t_star), map_items(tail_of(result), sexpr_value_type));
}

void define_signatures() {
  define_function(as_signature, {{"sig", Lst}}, Lst, [](Value signature) { return signature; });
  define_method(sexpr_signature_parameters, {{"signature", Lst}}, Lst, signature_parameters);
  define_method(sexpr_signature_value, {{"signature", Lst}}, signature_value);

  define_elements({{sexpr_value_type, 1}, {sexpr_variable_name, 0}, {sexpr_variable_type, 1}});
  // The accessors above take list parameters such as `(x <int>)`. These methods take the rest: a
  // bare `x` is its own name and has type `<any>`, while a bare item in a `tup` is itself the
  // type.
  define_method(sexpr_value_type, {"exp"}, [](Value exp) { return exp; });
  define_method(sexpr_variable_name, {"exp"}, [](Value exp) { return exp; });
  define_method(sexpr_variable_type, {"exp"}, [](Value) { return "<any>"_sym; });
}

void define_variable_definitions() {
  define_elements({
      {sexpr_definition_variable, 1},
      {sexpr_definition_value, 2, Any, Any},
      {sexpr_syntax_definition_variable, 1, Sym},
  });
  // Puts the macro's name back at the head of its pattern, so that the pattern describes a whole
  // call: `(ds m (,a) body)` gives `(mac (m ,a) body)`.
  define_method(sexpr_syntax_definition_value, {"exp"}, [](Value exp) {
    return form(k_sexpr_macro_tag, cat(form(elt(exp, 1)), elt(exp, 2)), splice(after(exp, 3)));
  });
}

void define_function_definitions() {
  // The name may be a list that carries adjectives: `(df (f a b) ...)` defines `f` with adjectives
  // `(a b)`, and a plain `f` has none.
  define_method(sexpr_function_definition_variable, {{"exp", Lst}}, [](Value exp) {
    const Value name = elt(exp, 1);
    return name.is(Lst) ? head_of(name) : name;
  });
  define_method(sexpr_function_definition_adjectives, {{"exp", Lst}}, [](Value exp) {
    const Value name = elt(exp, 1);
    return name.is(Lst) ? tail_of(name) : Nil;
  });
  // True for a form of just a tag and a name, such as `(df f)`. It has no signature at position 2,
  // so test this before using the signature accessors.
  define_method(sexpr_forward_primitive_p, {{"exp", Lst}}, Log,
                [](Value exp) { return count_items(exp) == 2; });

  define_method(sexpr_function_signature, {"exp"}, Lst,
                [](Value exp) { return as_signature(elt(exp, 2)); });
  // Goes through the signature, so the arrow and the result type are already cut off.
  define_composition(sexpr_function_parameters, Any, Lst, sexpr_signature_parameters,
                     sexpr_function_signature);
  define_composition(sexpr_function_value, Any, Any, sexpr_signature_value,
                     sexpr_function_signature);
  define_tails({{sexpr_function_body, 3, Any, Any}});

  // Turns `(df f (x) body)` into `(fun (x) body)`. The signature is passed on whole, with any `=>`
  // part, and the new form keeps the source line of the definition.
  define_method(sexpr_function_definition_value, {"exp"}, [](Value exp) {
    return line_pair(k_sexpr_method_tag, pair(elt(exp, 2), after(exp, 3)), line_of(exp));
  });
}

// A made function is placed at its parameters if those were read from source, else at its body.
Value with_lines(Value parameters, Value body, Value function) {
  return line_list_of(parameters.is(LinePah) ? parameters : body, function);
}

void define_methods() {
  // A `fun` form has no name, so its signature and body each sit one position earlier than in a
  // `df` form.
  define_method(sexpr_method_signature, {{"exp", Lst}}, Lst,
                [](Value exp) { return as_signature(elt(exp, 1)); });
  define_composition(sexpr_method_parameters, Lst, Lst, sexpr_signature_parameters,
                     sexpr_method_signature);
  define_composition(sexpr_method_value, Lst, Any, sexpr_signature_value, sexpr_method_signature);
  define_tails({{sexpr_method_body, 2, Lst}});

  define_method(sexpr_make_anonymous_method, {{"parameters", Lst}, {"body", Lst}}, Lst,
                [](Value parameters, Value body) {
                  return with_lines(parameters, body,
                                    form(k_sexpr_method_tag, parameters, splice(body)));
                });
  // The body is a list of forms and is spliced in, so a caller with a single form must wrap it in
  // a list first.
  define_method(sexpr_make_method, {"name", {"parameters", Lst}, {"body", Lst}}, Lst,
                [](Value name, Value parameters, Value body) {
                  return with_lines(
                      parameters, body,
                      form(k_sexpr_define_method_tag, name, parameters, splice(body)));
                });
}

// Either `(instance-variable owner)` or the owner alone.
Value prop_parameter(Value exp) { return elt(sexpr_function_parameters(exp), 0); }

// For `px` owned by `<pt>` this makes `(dm px ((_x <pt>)) (prop_value _x px))`. The outer `form`
// around the call is the one-element body list. The parameter list is given the line so that
// `with_lines` can place the method there.
Value getter_form(Value name, Value owner, Value line) {
  const Value x = "_x"_sym;
  return sexpr_make_method(name, line_list(line, form(x, owner)),
                           form(form(own(prop_value), x, name)));
}

// The new value comes before the owner, in the parameters and in the call alike. The method is
// named `px-setter`, but the call still passes `px`, the same name that the getter passes.
Value setter_form(Value name, Value owner, Value type, Value line) {
  const Value z = "_z"_sym, x = "_x"_sym;
  return sexpr_make_method(sexpr_fab_setter_name(name),
                           line_list(line, form(z, type), form(x, owner)),
                           form(form(own(prop_value_setter), z, x, name)));
}

void define_props() {
  define_elements({{sexpr_prop_name, 1, Sym}, {sexpr_prop_init, 3}});
  // With `((p <pt>) => <int>)` as signature the owner is `<pt>` and the variable `p`; with `(<pt>
  // => <int>)` the owner is the same and the variable falls back to `_x`.
  define_method(sexpr_prop_owner, {{"exp", Lst}}, [](Value exp) {
    const Value parameter = prop_parameter(exp);
    return parameter.is(Lst) ? elt(parameter, 1) : parameter;
  });
  define_method(sexpr_prop_init_var, {{"exp", Lst}}, [](Value exp) {
    const Value parameter = prop_parameter(exp);
    return parameter.is(Lst) ? elt(parameter, 0) : "_x"_sym;
  });
  // The type is what follows `=>`, and False if the signature has no arrow.
  define_method(sexpr_prop_type, {{"exp", Lst}},
                [](Value exp) { return sexpr_function_value(exp); });
  // The initial value is optional. Ask this before reading position 3, since only a form of four
  // elements has one.
  define_method(sexpr_prop_init_p, {{"exp", Lst}}, Log,
                [](Value exp) { return count_items(exp) == 4; });

  define_method(sexpr_fab_setter_name, {"name"}, Sym,
                [](Value name) { return cat_sym(name, "-setter"); });
  define_method(sexpr_fab_getter, {"name", "owner", "line"}, Lst, getter_form);
  define_method(sexpr_fab_setter, {"name", "owner", "type", "line"}, Lst, setter_form);
}

}  // namespace

// These calls only install functions. The installed bodies reach one another later, through their
// function variables.
void define_definitions() {
  define_signatures();
  define_variable_definitions();
  define_function_definitions();
  define_methods();
  define_props();
}

}  // namespace vob::syntax
