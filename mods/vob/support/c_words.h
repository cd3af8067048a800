// The raw C words of values, which `as-c` and `to-c` both answer.
#pragma once

#include "define/define.h"
#include "vob/boot.h"

namespace vob {

inline void define_c_renderings(FunctionVariable& generic, SourceLine where = {}) {
  const auto render = [&](Value klass, const Native& body) {
    define_method(generic, {{"x", klass}}, body, where);
  };
  render(Int, [](int n) { return Value::from_word(n); });
  render(Flo, [](Value x) { return Value::from_word(FLOINT(x.flo_value())); });
  render(Chr, [](Value x) { return Value::from_word(x.chr_code()); });
  render(Loc, [](Value x) { return Value::from_word(P(x.address())); });
  render(Str, [](Value x) { return Value::from_word(P(bytes_of(x))); });
}

}  // namespace vob
