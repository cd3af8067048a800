// What the sources of eval/syntax share.
#pragma once

#include "eval/syntax.h"
#include "vob/boot.h"
#include "vob/macros.h"
#include "vob/support/lists.h"
#include "vob/support/macros.h"

namespace vob::syntax {

// The list after its first `count` elements; empty if it is too short.
inline Value after(Value list, int count) {
  for (; count > 0; --count) list = tail_of(list);
  return list;
}

inline bool is_atom(Value x) { return !is_pair(x); }

// An accessor of one part of a form. Positions count from 0, where the tag is.
struct Part {
  FunctionVariable& accessor;
  int position;
  Value result_type = Any;
  Value form_type = Lst;
};

// Each accessor answers the element at its position, or the list from there on.
void define_elements(std::initializer_list<Part> parts, SourceLine where = {});
void define_tails(std::initializer_list<Part> parts, SourceLine where = {});

// `function` answers `outer` of `inner` of a form.
void define_composition(FunctionVariable& function, Value form_type, Value result_type,
                        const FunctionVariable& outer, const FunctionVariable& inner,
                        SourceLine where = {});

void define_definitions();
void define_binding_forms();
void define_try();
void define_backquote();
void define_patterns();

}  // namespace vob::syntax
