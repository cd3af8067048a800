#include "time/threads.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <threads.h>  // the run-time's, in c/
#include "time/waiting.h"
#include "vob/support/handlers.h"

namespace vob {
namespace {

Value& current_thread_object() { return reinterpret_cast<Value&>(tregs->current_thread); }

// Every condition that the function leaves unhandled is reported and declined. A serious one would
// then stop the process, so a second handler ends just this thread.
void run_thread_function(Value thread) {
  the_current_handlers.set(Nil);
  const auto report = [](Value condition, Value) {
    post("ERROR: %s", describe_condition(condition));
  };
  const auto run = [&] {
    return with_handler(Condition, report, [&] { return thread_function(thread)(); });
  };
  escape([&](Exit end_thread) {
    const auto give_up = [&](Value, Value) {
      std::puts("");
      end_thread(False);
    };
    with_handler(SeriousCondition, give_up, run);
  });
}

// The start record is a tuple of a function to call and the thread's object.
void run_start_record(void* address) {
  const Slots record = slots_of(Value::at(static_cast<P*>(address)));
  tregs = fab_regs();
  current_thread_object() = record[1];
  record[0]();
  vob_release_regs(tregs);
}

platform::Thread* start(Value record) {
  return platform::start_thread(run_start_record, reinterpret_cast<void*>(record.word()));
}

Value make_thread(Next next, Value type, Rest inits) {
  const Value thread = next(type, inits);
  if (thread_function(thread) == main_thread_key) return thread;
  const platform::Thread* const handle =
      start(tuple_of(thunk([thread] { run_thread_function(thread); }), thread));
  if (!handle) return error("Can't create a thread: %s.", std::strerror(errno));
  thread_handle_setter(Value::loc(handle), thread);
  return thread;
}

Value join_handle(platform::Thread& thread) {
  if (&thread == platform::main_thread()) return error("Can't join the main thread.");
  if (&thread == platform::current_thread()) return error("A thread can't join itself.");
  wait_for([&](Deadline deadline) { return platform::join_thread(&thread, deadline); });
  return False;
}

Value join_object(Value thread) {
  // A thread may be running before its maker has stored its handle.
  if (thread == current_thread_object()) return join_handle(*platform::current_thread());
  return with_handle<platform::Thread>(thread_handle(thread), join_handle);
}

void sleep_for(float seconds) {
  const Deadline end = deadline_after(seconds);
  if (end.has_passed()) return platform::yield_thread();
  wait_for([](Deadline deadline) { return platform::sleep_until(deadline), false; }, end);
}

void define_counting_thread(FunctionVariable& variable, int count, float pause) {
  define_function(variable, {}, [=] {
    return new_(Thread, thread_function, thunk([=] {
                  for (int i = 0; i < count; ++i) {
                    post("%d\n", i);
                    if (pause > 0) sleep(pause);
                  }
                }));
  });
}

}  // namespace

VOB_MAIN("time/threads") {
  define_class(Thread, {Any});
  define_prop(thread_name, Thread, t_p(Sym), False);
  define_prop(thread_priority, Thread, Int, 0);
  define_prop(thread_function, Thread, Fun, thunk([] {}));
  define_prop(thread_handle, thread_handle_setter, Thread, Loc);

  define_method(thread_yield, {}, platform::yield_thread);
  define_function(main_thread_key, {}, [] {});
  define_method(new_, {{"type", t_lt(Thread)}, "inits..."}, Thread, make_thread);
  current_thread_object() = new_(Thread, thread_name, "main"_sym, thread_function, main_thread_key,
                                 thread_handle, Value::loc(platform::current_thread()));

  define_macro("spawn", [](Pattern body) {
    return form(own(new_), own(Thread), own(thread_function),
                form("fun"_sym, Nil, splice(body.rest())));
  });
  define_method(sleep, {{"secs", Flo}}, [](Value secs) { sleep_for(as_float(secs)); });
  define_method(thread_current, {}, Thread, [] { return current_thread_object(); });
  define_method(thread_join, {{"t", Thread}}, join_object);

  define_counting_thread(test_thread_1, 3000, 0);
  define_counting_thread(test_thread_2, 100, 1);
}

extern "C" {
P YtimeSthreadsYPthread_create(P record) { return P(start(Value::from_word(record))); }
P YtimeSthreadsYPthread_current() { return Value::loc(platform::current_thread()).word(); }
P YtimeSthreadsYPthread_vob_thread() { return tregs->current_thread; }
P YtimeSthreadsYPthread_vob_thread_setter(P thread) { return tregs->current_thread = thread; }
P YtimeSthreadsYPthread_yield() { return platform::yield_thread(), YPfalse; }
P YtimeSthreadsYPthread_sleep(P seconds) { return sleep_for(float_of_bits(seconds)), YPfalse; }
P YtimeSthreadsYPthread_join(P handle) {
  return join_handle(object_at<platform::Thread>(handle)).word();
}
}

}  // namespace vob
