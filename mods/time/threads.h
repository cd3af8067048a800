// Threads of the operating system. A thread runs from the moment its object is made, with a
// language stack and dynamic variables of its own.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("time/threads", uses("vob", "vob/boot", "vob/loc", "vob/conditions"));

VOB_EXPORT(Class, Thread, "<thread>");
VOB_EXPORT(Accessor, thread_name, "thread-name");
VOB_EXPORT(Accessor, thread_priority, "thread-priority");
VOB_EXPORT(Accessor, thread_function, "thread-function");
VOB_PRIVATE(Accessor, thread_handle, "thread-handle");
VOB_PRIVATE(Function, thread_handle_setter, "thread-handle-setter");

VOB_PRIVATE_PRIMITIVE("%thread-create", "%thread-current", "%thread-vob-thread",
                      "%thread-vob-thread-setter", "%thread-yield", "%thread-sleep",
                      "%thread-join");
VOB_EXPORT(Function, thread_yield, "thread-yield");
VOB_EXPORT(Function, sleep, "sleep");
VOB_EXPORT(Function, thread_current, "thread-current");
VOB_PRIVATE(Function, thread_join, "thread-join");
VOB_EXPORT_MACRO("spawn");

// As a thread's function, marks the object of a thread that runs already.
VOB_PRIVATE(Function, main_thread_key, "main-thread-key");

// Demonstrations: threads that count aloud.
VOB_EXPORT(Function, test_thread_1, "test-thread-1");
VOB_EXPORT(Function, test_thread_2, "test-thread-2");

}  // namespace vob
