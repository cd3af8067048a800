// Translates the body of one function, or one top-level form, into steps. The functions inside it
// are translated when they are first called.
#pragma once

#include "eval/ast-eval/step.h"

namespace vob::interpreter {

// What is known of a frame while its code is translated.
struct Scope {
  const Scope* outer;
  Value names;
  int count;
  int number;      // in the order in which one translation opens its scopes
  int first_slot;  // in the activation, or -1 for a real frame

  bool is_framed() const { return first_slot < 0; }
};

struct Translation {
  Step step;
  int slot_count;
  const Scope* parameters;
};

class Translator {
 public:
  // `names` are those of a call's frame, or #f outside every function.
  static Translation translate(Value body, const Scope* outer, Value names);

  Step step(Value node);
  Steps steps(Value nodes);

  // The same for a node that must be an `<arguments>`; false if it has to be left to `ast-eval`.
  bool argument_steps(Value node, Steps& result);

  // A step that leaves the node to `ast-eval`.
  Step deferred(Value node);

  // The scope of the node at hand, with real frames all the way out.
  const Scope* exposed_scope();

  // A step that reads the variable; false if the reference leads to none.
  bool locate(Value reference, Step& read) const;

  void open_scope(Value names);
  const Scope* close_scope();

 private:
  static constexpr int max_slots = 200;

  const Scope* outer_ = nullptr;
  const Scope* scope_ = nullptr;
  Buffer<bool> needs_frame_;  // by scope number
  bool start_over_ = false;
  int scopes_opened_ = 0, slots_in_use_ = 0, slot_count_ = 0, nesting_ = 0;
};

// variables.cpp
Step local_reference_step(Translator& t, Value node);
Step local_assignment_step(Translator& t, Value node);
Step module_reference_step(Translator& t, Value node);
Step module_assignment_step(Translator& t, Value node);
Step definition_step(Translator& t, Value node);

// control.cpp
Step alternative_step(Translator& t, Value node);
Step sequence_step(Translator& t, Value node);
Step let_step(Translator& t, Value node);
Step locals_step(Translator& t, Value node);
Step exit_step(Translator& t, Value node);
Step cleanup_step(Translator& t, Value node);

// calls.cpp
Step application_step(Translator& t, Value node);
Step primitive_step(Translator& t, Value node);
Step monitor_step(Translator& t, Value node);

// operators.cpp: false unless the callee is an operator that is opened in place.
bool operator_step(const Value* callee, const Steps& operands, Step& result);

// closures.cpp
Step closure_step(Translator& t, Value node);

}  // namespace vob::interpreter
