// How a definition gets its module binding; converting assignments and the definitions of
// variables and props.
#include "eval/ast/internal.h"

namespace vob::ast {
namespace {

// A redefinition changes the binding itself, also when it was imported.
void redefine(Value binding, Value module, Value name, Value defining_method, Value kind) {
  // A method added to an imported generic is not foreign, so it extends the generic without the
  // clobber warning below.
  const bool foreign = !binding_native_to_p(binding, module) && !defining_method;
  if (binding_free_p(binding)) {
    // A free binding has no definition yet, so filling one in clobbers nothing. If it belongs to
    // another module, the transaction is told that it now has a definition.
    binding_free_p_setter(False, binding);
    if (foreign) transaction_register_implemented_binding(binding);
  } else if (foreign) {
    msg(out, "%s: warning: '%s' clobbers binding from %s.\n", module_name(module), name,
        binding_module_name(binding));
  }
  // Runs on every redefinition, also when the kind stays the same or only a method is added. It
  // comes before the update, so dependents are told while the binding still has its old kind, info
  // and prop.
  invalidate_dependents(binding, k_all_dependency_types);
  update_binding_kind(binding, kind);
}

// The module is taken from the global environment around r, so a definition met in an inner scope
// still binds at module level. The binding is registered as referenced by the module whether it
// was found or made.
Value define_binding(Value r, Value name, Value defining_method, Value kind) {
  const Value globals = find_static_global_environment(r);
  const Value module = environment_module(globals);
  bool made = false;
  const Value binding = find_or_add_binding(
      name, r, globals,
      [&] {
        // A new binding is born with the wanted kind and already not free, which is why only a
        // found one goes through redefine.
        return new_(ModuleBinding, binding_kind, kind, binding_name, name, binding_free_p, False,
                    binding_module, module);
      },
      made);
  if (!made) redefine(binding, module, name, defining_method, kind);
  register_referenced_binding(module, binding);
  return binding;
}

// A runtime binding keeps its kind unless it becomes magic. Asked for "global", it answers True
// and stays "runtime"; asked for "dynamic", it gives a namespace error; asked for "magic", it goes
// on to the change below.
Value change_kind(Value binding, Value kind) {
  const Value old_kind = binding_kind(binding);
  if (old_kind == "runtime"_sym && kind != "magic"_sym) {
    if (kind == "runtime"_sym || kind == "global"_sym) return True;
    return namespace_error("Cannot set type of runtime binding %s to %s.\n", binding_name(binding),
                           kind);
  }
  // Redefining with the same kind keeps the info and the prop; a new kind drops both before it is
  // set.
  if (kind != old_kind) {
    // Each kind has its own sort of value holder.
    binding_info_setter(False, binding);
    binding_prop_setter(False, binding);
  }
  return binding_kind_setter(kind, binding);
}

// The binding comes first, so that the value can refer to it.
Value convert_definition(Value node_class, Value kind, Value variable, Value value, Value r) {
  // False says that no method is being defined, so an imported name that already has a definition
  // draws the clobber warning.
  const Value binding = ast_define_binding(r, sexpr_variable_name(variable), False, kind);
  return assignment_node(node_class, binding, objectify_operand(value, r));
}

// The class and the kind are captured by value because the method runs long after this call has
// returned.
void define_variable_definition(FunctionVariable& converter, Value node_class, Value kind) {
  define_method(converter, {"variable", "value", "r"}, node_class,
                [=](Value variable, Value value, Value r) {
                  return objectify_definition(node_class, kind, variable, value, r);
                });
}

// The name is converted first, and the class of the resulting reference node then selects the
// method of objectify_assignment_using. The tail flag plays no part.
Value assign_variable(Value name, Value value, Value r, Value) {
  const Value reference = objectify_operand(name, r);
  return objectify_assignment_using(reference, objectify_operand(value, r));
}

// Assigning v to the place (f a b) becomes a call of the setter of f with the operands v, a, b,
// the new value first. The setter's name is fabricated from the getter's, so the operator has to
// be a plain variable; another form there is a syntax error.
Value assign_through_setter(Value place, Value value, Value r, Value in_tail) {
  const Value getter = sexpr_operator(place);
  if (!sexpr_variable_p(getter)) return syntax_error("Unsupported Set!: %=", value);
  const Value setter = objectify_operand(sexpr_fab_setter_name(getter), r);
  return objectify(sexpr_make_application(setter, pair(value, sexpr_operands(place))), r, in_tail);
}

void define_assignments() {
  define_method(objectify_assignment, {{"place", Lst}, "value", "r", "tail?"}, Program,
                assign_through_setter);
  define_method(objectify_assignment, {{"place", Sym}, "value", "r", "tail?"}, Assignment,
                assign_variable);

  const auto on_place = [](Value type, const Native& body, SourceLine where = {}) {
    define_method(objectify_assignment_using, {{"place", type}, {"value", Program}}, body, where);
  };
  // Makes the method for places whose assignment node holds the binding itself.
  const auto making = [](Value node_class) {
    return [=](Value place, Value value) {
      return assignment_node(node_class, reference_binding(place), value);
    };
  };

  // A local assignment marks its binding as mutable and keeps the whole reference node, where the
  // other kinds keep only the binding.
  on_place(LocalReference, [](Value place, Value value) {
    binding_mutable_p_setter(True, reference_binding(place));
    return new_(LocalAssignment, assignment_reference, place, assignment_form, value);
  });
  on_place(GlobalReference, making(GlobalAssignment));
  on_place(DynamicReference, making(DynamicAssignment));
  on_place(RuntimeReference, making(RuntimeAssignment));
  on_place(StaticModuleBindingReference, [](Value place, Value) {
    return namespace_error("Unable to assign to static module binding %=",
                           reference_binding(place));
  });
}

// The initializer is always something to call. Without an init form it is the system's function
// for an unbound prop; with one it is a method of a single parameter, named by the prop's init
// variable, whose body is the init form and carries the line of x.
Value initializer_of_prop(Value x) {
  if (!sexpr_prop_init_p(x)) return own(sys_prop_unbound_error);
  const Value parameters = form(form(sexpr_prop_init_var(x), own(Any)));
  return sexpr_make_anonymous_method(parameters, line_list(line_of(x), sexpr_prop_init(x)));
}

// Builds source forms for a getter method, a setter method and the prop, and converts them
// together, so that they pass through the same conversion as written code. A missing type becomes
// the system's own Any. For a prop that is not writable, both the setter's name and the setter
// method are #f.
Value convert_prop_definition(Value x, Value writable, Value r, Value in_tail) {
  const Value name = sexpr_prop_name(x), owner = sexpr_prop_owner(x), line = line_of(x);
  const Value declared_type = sexpr_prop_type(x);
  const Value type = declared_type ? declared_type : own(Any);

  const Value getter_method = sexpr_fab_getter(name, owner, line);
  const Value setter_name = writable ? sexpr_fab_setter_name(name) : False;
  const Value setter_method = writable ? sexpr_fab_setter(name, owner, type, line) : False;
  const Value make_prop = sexpr_make_application(
      own(sys_prop), form(owner, name, setter_name, type, initializer_of_prop(x)));
  return objectify(sexpr_make_begin(form(getter_method, setter_method, make_prop)), r, in_tail);
}

}  // namespace

void define_definition_conversion() {
  // This constructor sets the kind alone; define_binding also fills in the name and the module.
  define_function(module_binding, {{"kind", Sym}}, ModuleBinding,
                  [](Value kind) { return new_(ModuleBinding, binding_kind, kind); });
  define_method(ast_define_binding, {"r", {"name", Sym}, "defining-method?", "kind"}, ModuleBinding,
                define_binding);
  define_method(update_binding_kind, {{"binding", ModuleBinding}, "kind"}, change_kind);

  define_method(objectify_definition, {"class", "kind", "variable", "value", "r"},
                convert_definition);
  define_variable_definition(objectify_variable_definition, VariableDefinition, "global"_sym);
  define_variable_definition(objectify_dynamic_definition, DynamicDefinition, "dynamic"_sym);

  define_assignments();

  // Turns the forms (a b) into nested calls, (pair a (pair b '())), with the system's own fab_pair
  // as operator, so a program's binding of that name does not matter. An empty list gives the
  // quoted empty list.
  define_method(pairize, {"args"}, [](Value forms) {
    if (is_end(forms)) return quoted(Nil);
    return form(own(fab_pair), head_of(forms), pairize(tail_of(forms)));
  });
  define_method(objectify_define_property, {"x", "setter?", "r", "tail?"}, convert_prop_definition);
}

}  // namespace vob::ast
