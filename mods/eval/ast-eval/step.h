// Steps: a tree translated into small native closures that call each other directly.
//
// A variable lives in a slot on the C stack unless something inside its scope can see frames: a
// function that closes over them, or a node that is left to `ast-eval`. Then that scope and all
// around it get frames on the heap, which show as `<loc-env>` objects to whoever looks.
// A step pushes no frame on the language stack; only a call does.
#pragma once

#include <new>

#include "eval/ast-eval/internal.h"

namespace vob::interpreter {

// A scope's variables on the heap. From `rep_class` on it is the `<rep>` of their values, which the
// frame's `<loc-env>` shares. Nothing that a program does to that object can lead a step astray.
struct Frame {
  Frame* parent;  // null for the outermost
  Value function, names;
  Value environment;  // null until it is asked for
  P rep_class, count;

  Value* slots() { return reinterpret_cast<Value*>(this + 1); }

  // The caller fills the slots.
  static Frame* make(REGS* regs, Frame* parent, Value function, Value names, int count) {
    auto* const frame =
        reinterpret_cast<Frame*>(vob_allocate(regs, sizeof(Frame) / sizeof(P) + count));
    *frame = {parent, function, names, {}, VOB_BOOT_CLASS(VOB_REP), count};
    return frame;
  }
};

// The frame as the methods of `ast-eval` would have made it.
inline Value environment_of(Frame* frame) {
  if (!frame) return k_nul_loc_env;
  if (frame->environment.is_null())
    publish(frame->environment, instance(LocEnv, environment_of(frame->parent), frame->function,
                                         frame->names, Value::at(&frame->rep_class)));
  return frame->environment;
}

// One run of a function's body or of a top-level form. Its slots follow it.
struct Activation {
  REGS* regs;
  Frame* frame;
  Value function, next_methods;

  Value* slots() { return reinterpret_cast<Value*>(this + 1); }
};

// A macro, for the memory must be the caller's.
#define VOB_ACTIVATION(slot_count, ...)                                                   \
  *new (__builtin_alloca(sizeof(Activation) + (slot_count) * sizeof(Value))) Activation { \
    __VA_ARGS__                                                                           \
  }

// The simplest steps. Those that use one very often ask for it with `Step::as`, and do its work
// in place.
struct Literal {
  Value value;
  Value operator()(Activation&) const { return value; }
};

struct SlotRead {
  int index;
  Value operator()(Activation& a) const { return a.slots()[index]; }
};

struct FrameRead {
  int depth, offset;

  Value& place(Activation& a) const {
    Frame* frame = a.frame;
    for (int i = depth; i > 0; --i) frame = frame->parent;
    return frame->slots()[offset];
  }
  Value operator()(Activation& a) const { return place(a); }
};

// A binding of kind `runtime`, which never becomes another kind of variable.
struct VariableRead {
  const Value* variable;
  Value binding;

  Value operator()(Activation&) const {
    return VOB_LIKELY(!variable->is_null()) ? *variable : read_binding(binding);
  }
};

// Any other binding, through the slot of its `binding-info`.
struct HolderRead {
  const Value* holder;
  Value binding;

  Value operator()(Activation& a) const {
    const Value* const place = place_in_holder(a.regs, *holder);
    return VOB_LIKELY(place && *place != Unset) ? *place : read_binding(binding);
  }
};

// Any function of an activation, copied into the collector's heap.
class Step {
 public:
  Step() = default;

  template <class Work>
  requires std::is_invocable_r_v<Value, Work, Activation&> Step(const Work& work)
      : head_(&heap_copy(Block<Work>{{&run<Work>}, work})->head) {}

  Value operator()(Activation& a) const { return head_->run(head_, a); }

  // What the step was made of, if that is a `Work`.
  template <class Work>
  const Work* as() const {
    return head_->run == &run<Work> ? &work_of<Work>(head_) : nullptr;
  }

  // Answers `use(work)` if the step was made of one of these kinds, else `use(*this)`.
  template <class Work, class... Others, class Use>
  Step open(Use use) const {
    if (const Work* work = as<Work>()) return use(*work);
    if constexpr (sizeof...(Others) > 0)
      return open<Others...>(use);
    else
      return use(*this);
  }

 private:
  struct Head {
    Value (*run)(const Head*, Activation&);
  };
  template <class Work>
  struct Block {
    Head head;
    Work work;
  };

  template <class Work>
  static const Work& work_of(const Head* head) {
    return reinterpret_cast<const Block<Work>*>(head)->work;
  }
  template <class Work>
  static Value run(const Head* head, Activation& a) {
    return work_of<Work>(head)(a);
  }

  const Head* head_ = nullptr;
};

using Steps = Buffer<Step>;

// The values of some steps, in order.
class Results {
 public:
  Results(const Steps& steps, Activation& a) : count_(steps.size()) {
    if (count_ > room) values_ = slots_of(make_rep(count_)).data;
    for (int i = 0; i < count_; ++i) values_[i] = steps[i](a);
  }
  Results(const Results&) = delete;

  Slots slots() const { return {values_, count_}; }

 private:
  static constexpr int room = 6;

  Value few_[room];
  Value* values_ = few_;
  int count_;
};

}  // namespace vob::interpreter
