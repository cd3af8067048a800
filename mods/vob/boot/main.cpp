/*
 * Runs the boot stages in order: the classes and constants first, then the symbols, the props with
 * their accessors, and the early list and type functions, which rely on the objects made before
 * them.
 */
#include "vob/boot/layout.h"

namespace vob {

VOB_MAIN("vob/boot") {
  make_boot_classes();
  start_symbols();
  // Both offsets count from missable at 0 in GenCacheSlots and must change along with that struct.
  k_gen_cache_singletons_offset = 2;
  k_gen_cache_classes_offset = 3;
  make_boot_props();
  define_early_list_functions();
  define_early_type_functions();

  the_restarts_ok_p = False;
  define_function(unexec, {{"name", Str}, {"fun", Fun}}, [](Value name, Value function) {
    // Stored before YPunexec is called, so that an image it writes already holds the function.
    sys_star_start_running_at_star = function;
    return Value::from_word(YPunexec(P(bytes_of(name))));
  });

  the_boot_macro_module_names = the_boot_macro_names = the_boot_macro_expanders = Nil;
  the_macros_ok_p = False;

  define_function(app_filename, {}, [] { return Value::from_word(YPapp_filename()); });
  define_function(app_args, {}, [] { return Value::from_word(YPapp_args()); });
}

}  // namespace vob
