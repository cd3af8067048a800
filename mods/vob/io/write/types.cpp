// The printed forms of types, functions and props, and the short form in which a type is named.
#include "vob/conditions.h"
#include "vob/fun.h"
#include "vob/io/write/internal.h"
#include "vob/macros.h"
#include "vob/support/elements.h"

namespace vob::printer {
namespace {

// The closure hands itself on as `recur`, so parts at every level come back to
// `recurring_write_type`. A class nested inside another type is therefore also shown by its bare
// name.
Value print_type(Value port, Value type) {
  const Value recur = closure("recur", {"x", "d"}, [=](Next self, Value part, Value depth) {
    return recurring_write_type(port, part, depth, self.running_function());
  });
  return recur(type, 0);
}

// A space goes before each member, so `opening` needs none at its end: members A and B after
// `#{T+` give `#{T+ A B}`, and an empty list gives `#{T+}`.
Value print_members(Value port, const char* opening, Value types, char closing) {
  puts(port, opening);
  for (Value type : elements(types)) {
    put(port, ' ');
    write_type(port, type);
  }
  return put(port, closing);
}

// With names the form is `((x A) (y B) => C)`, and without them `(A B => C)`. Names are looked up
// by the position of the type, so a list of names that isn't empty must cover all the types. The
// last parameter goes unused because types are written by `write_type`, which starts a recursion
// of its own.
Value print_parameters(Value port, Value function, Value) {
  put(port, '(');
  const Value names = fun_names(function);
  const bool named = !nul_p(names);
  int index = 0;
  for (Value type : elements(fun_specs(function))) {
    if (index > 0) put(port, ' ');
    if (named) msg(port, "(%s ", as_binding_name(elt(names, index)));
    write_type(port, type);
    if (named) put(port, ')');
    ++index;
  }
  // A result type that is unset or `Any` is left out, as it tells the reader nothing.
  if (const Value result = fun_val(function); result && result != Any) {
    msg(port, " => ");
    write_value_type(port, result);
  }
  return put(port, ')');
}

// The kind comes first, then the name if there is one, then the parameters, as in `#{Met f ((x
// A))}`.
Value print_function(Value port, Value function, Value kind, Value recur) {
  puts(port, "#{");
  puts(port, kind);
  if (const Value name = fun_name(function)) {
    put(port, ' ');
    puts(port, as_binding_name(name));
  }
  put(port, ' ');
  write_params(port, function, recur);
  return put(port, '}');
}

Value print_class(Value port, Value klass, Value depth, Value recur) {
  puts(port, "#{Class ");
  puts(port, as_binding_name(class_name(klass)));
  put(port, ' ');
  // The parents are turned into names first. Recurring on the classes themselves would print each
  // parent in full, with its own parents in turn.
  recur(map_items(class_parents(klass), [](Value parent) { return class_name(parent); }), depth);
  return put(port, '}');
}

// The form of an object that is shown by its one part.
void define_wrapper_form(Value type, const char* opening, const AccessorVariable* part) {
  // The accessor is held by pointer and followed only when an object is printed, so it may be
  // filled after this form is defined.
  define_form(type, [=](Value port, Value x, Value depth, Value recur) {
    puts(port, opening);
    recur((*part)(x), depth);
    return put(port, '}');
  });
}

// A bare instance has no signature to show.
void define_function_form(Value type, const char* kind) {
  define_form(type, [=](Value port, Value x, Value, Value recur) {
    if (!fun_sig(x).is(Sig)) return msg(port, "#{%s}", kind);
    return write_fun_guts(port, x, kind, recur);
  });
}

void define_short_forms() {
  define_method(write_type, {{"port", OutPort}, "x"}, print_type);
  define_recurring(recurring_write_type, Class, [](Value port, Value x, Value, Value) {
    return puts(port, as_binding_name(class_name(x)));
  });
  // Whatever is not a class takes its usual printed form, but with the same `recur`, so that the
  // classes inside it stay short.
  define_recurring(recurring_write_type, Any, [](Value port, Value x, Value depth, Value recur) {
    return recurring_write(port, x, depth, recur);
  });

  // In the place of a result a product stands for several values and shows as `(tup A B)`, not in
  // its usual form `#{T* A B}`. Other types go to `write_type`.
  define_method(write_value_type, {{"port", OutPort}, {"x", Product}}, [](Value port, Value x) {
    return print_members(port, "(tup", product_elts(x), ')');
  });
  define_method(write_value_type, {{"port", OutPort}, "x"},
                [](Value port, Value x) { return write_type(port, x); });
}

}  // namespace

void define_type_forms() {
  define_short_forms();

  define_form(Class, print_class);
  define_wrapper_form(Singleton, "#{T= ", &type_object);
  define_wrapper_form(Prop, "#{Prop ", &prop_getter);
  define_form(Subclass, [](Value port, Value x, Value, Value) {
    // The one class is wrapped in a list so that `print_members` can serve here too.
    return print_members(port, "#{T<", form(type_class(x)), '}');
  });
  define_form(Union, [](Value port, Value x, Value, Value) {
    return print_members(port, "#{T+", union_elts(x), '}');
  });
  define_form(Product, [](Value port, Value x, Value, Value) {
    return print_members(port, "#{T*", product_elts(x), '}');
  });

  define_method(write_params, {{"port", OutPort}, {"x", Fun}, {"recur", Fun}}, print_parameters);
  define_method(write_fun_guts, {{"port", OutPort}, {"x", Fun}, {"name", Str}, {"recur", Fun}},
                print_function);
  define_function_form(Gen, "Gen");
  define_function_form(Met, "Met");
}

}  // namespace vob::printer
