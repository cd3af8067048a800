/*
 * Keeps the calls into the condition system behind plain functions, so that the templates in
 * handlers.h can do without the headers included here.
 */
#include "vob/support/handlers.h"

#include "vob/class.h"
#include "vob/conditions.h"
#include "vob/fun.h"

namespace vob {

Value detail::default_handler_info() { return k_default_handler_info; }

Value detail::make_restart_info(Value message, Value arguments) {
  return new_(SimpleHandlerInfo, handler_info_message, message, handler_info_arguments, arguments);
}

Value detail::monitor(Value type, Value info, Value handler, Value body) {
  return sys_with_monitor(type, info, thunk([] { return true; }), handler, body);
}

}  // namespace vob
