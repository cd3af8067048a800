// Bindings. The kind of a module binding says what its `binding-info` holds:
//
//   global      a <global-box> with the value, or #f while there is none
//   runtime     a locative of the compiled variable
//   dynamic     a locative of the compiled variable that holds the dynamic variable's index
//   predefined  #f
//   macro       the expander
//   magic       the special form's handler
//   quotation   the constant

#include "eval/dependency.h"
#include "eval/module/internal.h"

namespace vob {

void define_binding_classes() {
  BindingName = Any;

  define_class(Binding, {Any});
  define_prop(binding_name, binding_name_setter, Binding, BindingName);
  define_prop(binding_mangled_name, binding_mangled_name_setter, Binding, t_p(Str), False);
  define_prop(binding_type, binding_type_setter, Binding, Any);
  define_prop(binding_inferred_type, binding_inferred_type_setter, Binding, Any, k_bot);

  define_class(GlobalBox, {Any});
  define_prop(global_box_value, global_box_value_setter, GlobalBox, Any);

  define_class(ModuleBinding, {Binding, Dependable});
  define_prop(binding_kind, binding_kind_setter, ModuleBinding, Any, "global"_sym);
  define_prop(binding_module, binding_module_setter, ModuleBinding, Any, False);
  define_prop(binding_free_p, binding_free_p_setter, ModuleBinding, Log, False);
  define_prop(binding_info, binding_info_setter, ModuleBinding, Any, False);
  define_prop(binding_prop, binding_prop_setter, ModuleBinding, Any, False);

  for (FunctionVariable* getter : {&binding_global_box, &binding_locative, &binding_handler})
    define_alias(*getter, binding_info);
  for (FunctionVariable* setter :
       {&binding_global_box_setter, &binding_locative_setter, &binding_handler_setter})
    define_alias(*setter, binding_info_setter);

  k_vob_boot_module_name = "vob/boot"_sym;
  define_method(binding_module_name, {{"binding", ModuleBinding}}, Sym, [](Value binding) {
    const Value module = binding_module(binding);
    return module ? module_name(module) : k_vob_boot_module_name;
  });
}

}  // namespace vob
