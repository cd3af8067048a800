#include "time/lock.h"

#include <new>

#include "time/threads.h"
#include "time/waiting.h"

namespace vob {
namespace {

using platform::RecursiveLock;

// The caller has taken the lock only when this answers, so an exit on the way gives it back.
Value acquire(Value lock, RecursiveLock& section) {
  if (!enter_lock(section)) return refuse_lock(lock, section);
  bool answered = false;
  return ensure(
      [&] {
        const Value thread = lock_state_setter(thread_current(), lock);
        answered = true;
        return thread;
      },
      [&] {
        if (!answered) section.leave();
      });
}

// The state is stored while the lock is still held, or it could overwrite the next holder's. The
// lock is left however that ends.
Value release(Value lock, RecursiveLock& section) {
  if (!section.held_by_caller()) return refuse_lock(lock, section);
  return ensure([&] { return lock_state_setter("abandoned"_sym, lock); }, [&] { section.leave(); });
}

Value destroy(Value lock, RecursiveLock& section) {
  if (section.is_retired()) return refuse_lock(lock, section);
  if (!section.retire()) return error("Can't destroy the lock %=, which is held.", lock);
  return lock_state_setter("destroyed"_sym, lock);
}

void define_lock_operation(FunctionVariable& generic, Value (*operation)(Value, RecursiveLock&)) {
  define_method(generic, {{"lock", Lock}}, [operation](Value lock) {
    return with_handle<RecursiveLock>(
        lock_handle(lock), [&](RecursiveLock& section) { return operation(lock, section); });
  });
}

RecursiveLock* make_section() { return new (allocate_atomic(sizeof(RecursiveLock))) RecursiveLock; }

}  // namespace

bool enter_lock(RecursiveLock& section) {
  if (!section.try_enter()) wait_for([&](Deadline deadline) { return section.enter_by(deadline); });
  if (!section.is_retired()) return true;
  section.leave();
  return false;
}

Value refuse_lock(Value lock, const RecursiveLock& section) {
  return error(section.is_retired() ? "The lock %= has been destroyed."
                                    : "The lock %= is not held by this thread.",
               lock);
}

VOB_MAIN("time/lock") {
  define_class(Lock, {Any});
  define_prop(lock_name, Lock, t_p(Sym), False);
  define_prop(lock_state, lock_state_setter, Lock, t_plus(Sym, Thread));
  define_prop(lock_handle, lock_handle_setter, Lock, Loc);

  define_lock_operation(lock_lock, acquire);
  define_lock_operation(lock_unlock, release);
  define_lock_operation(lock_destroy, destroy);

  define_method(new_, {{"type", t_lt(Lock)}, "inits..."}, Lock,
                [](Next next, Value type, Rest inits) {
                  const Value lock = next(type, inits);
                  lock_handle_setter(Value::loc(make_section()), lock);
                  return lock;
                });

  // Only what was taken is given back: a lock that was destroyed, or whose wait an interrupt
  // ended, is not left. With no body, the value is that of `lock-lock`.
  define_macro("with-lock", [](Pattern operands) {
    const auto [lock_form, body] = operands.take_with_rest<1>();
    const Value lock = gensym(), holder = gensym();
    return form(
        "let"_sym, form(form(lock, lock_form), form(holder, form(own(lock_lock), lock))),
        form("fin"_sym, form("seq"_sym, holder, splice(body)), form(own(lock_unlock), lock)));
  });
}

// A primitive answers #f where the generic would signal.
extern "C" {
P YtimeSlockYPlock_create() { return P(make_section()); }
P YtimeSlockYPlock_lock(P handle) { return YPbb(enter_lock(object_at<RecursiveLock>(handle))); }
P YtimeSlockYPlock_unlock(P handle) {
  RecursiveLock& section = object_at<RecursiveLock>(handle);
  return section.held_by_caller() ? (section.leave(), YPtrue) : YPfalse;
}
P YtimeSlockYPlock_destroy(P handle) { return YPbb(object_at<RecursiveLock>(handle).retire()); }
}

}  // namespace vob
