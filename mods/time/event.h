// Events that reset themselves: one signal releases one waiter, now or later. A waiter gives up a
// lock for the time of the wait. Events of one name are one event.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("time/event", uses("vob", "vob/boot", "time/threads", "time/lock"));

VOB_EXPORT(Class, Event, "<event>");
VOB_EXPORT(Accessor, event_name, "event-name");
VOB_PRIVATE(Accessor, event_handle, "event-handle");
VOB_PRIVATE(Function, event_handle_setter, "event-handle-setter");

VOB_PRIVATE_PRIMITIVE("%event-create", "%event-signal", "%event-broadcast", "%event-reset",
                      "%event-wait", "%event-wait-timed");
VOB_EXPORT(Function, event_signal, "event-signal");
VOB_EXPORT(Function, event_broadcast, "event-broadcast");
VOB_EXPORT(Function, event_reset, "event-reset");
VOB_EXPORT(Function, event_wait, "event-wait");
VOB_EXPORT(Function, event_wait_timed, "event-wait-timed");

}  // namespace vob
