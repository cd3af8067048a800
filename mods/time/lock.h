// Recursive locks: the thread that holds one may enter it again, and must leave it as often.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("time/lock", uses("vob", "vob/boot", "time/threads"));

VOB_EXPORT(Class, Lock, "<lock>");
VOB_PRIVATE(Accessor, lock_name, "lock-name");
VOB_EXPORT(Accessor, lock_state, "lock-state");
VOB_PRIVATE(Function, lock_state_setter, "lock-state-setter");
VOB_EXPORT(Accessor, lock_handle, "lock-handle");
VOB_PRIVATE(Function, lock_handle_setter, "lock-handle-setter");

VOB_PRIVATE_PRIMITIVE("%lock-create", "%lock-lock", "%lock-unlock", "%lock-destroy");
VOB_EXPORT(Function, lock_lock, "lock-lock");
VOB_EXPORT(Function, lock_unlock, "lock-unlock");
VOB_EXPORT(Function, lock_destroy, "lock-destroy");
VOB_EXPORT_MACRO("with-lock");

}  // namespace vob
