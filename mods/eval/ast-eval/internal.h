// What the interpreter's sources share.
//
// frames.cpp, bindings.cpp, nodes.cpp and functions.cpp define the generics, and with them what a
// tree means. The sources around step.h reach the same results faster.
#pragma once

#include "eval/ast-eval.h"
#include "eval/ast.h"
#include "eval/module.h"
#include "vob/vob.h"

namespace vob::interpreter {

void define_frames();
void define_binding_access();
void define_node_evaluation();
void define_interpreted_functions();

// ---- Module bindings, by the kind that they have now ----

bool has_value(Value binding);
Value read_binding(Value binding);
Value write_binding(Value value, Value binding);

// Where the value of a binding that is not of kind `runtime` lies, given its `binding-info`; null
// if that holds none.
inline Value* place_in_holder(REGS* regs, Value holder) {
  if (holder.is_loc()) return reinterpret_cast<Value*>(regs->dyn_values) + *holder.address<P>();
  return holder.is_object() && holder.is_exactly(GlobalBox) ? &holder.slot(0) : nullptr;
}

// ---- Interpreted functions ----

inline Value names_of(Value bindings) { return map_items(bindings, binding_name); }

// A function without an environment, from which closures are made.
Value make_model(VOB_CODE code, Value name, Value names, Value specs, Value nary, Value value_type);

// The frame of a call, made through the generics.
Value call_frame(Value function, Value nary, Value arity, Value env, Value names, Rest arguments,
                 Value next_methods);

// Runs a tree outside every frame, as steps wherever it can.
Value evaluate_at_top_level(Value tree);

// ---- What programs have changed (changes.cpp) ----

// Counts the changes to the interpreter's generics. Steps made in an earlier epoch are stale.
extern unsigned epoch;

// False once a program has changed a generic whose work the steps do themselves.
extern bool helpers_as_built;

void remember_built_in_methods();

// Whether `ast-eval` has a method for this node that is not the system's.
bool has_added_method(Value node);

}  // namespace vob::interpreter
