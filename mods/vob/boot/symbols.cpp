// Interning until vob/sym takes over: the list `%symbols`, with an index to spare its search.
#include "vob/boot/layout.h"

namespace vob {
namespace {

constexpr int bucket_count = 2048;
Value buckets;

Value& bucket_for(std::string_view name) {
  unsigned hash = 0;
  for (const char c : name) hash = hash * 31 + c;
  return slots_of(buckets)[hash % bucket_count];
}

}  // namespace

Value intern_in_boot_list(Value name) {
  const std::string_view spelling = as_text(name);
  Value& bucket = bucket_for(spelling);
  for (Value symbol : list_items(bucket))
    if (text_of(symbol.slot(0)) == spelling) return symbol;
  const Value symbol = boot_object(VOB_SYM, name);
  bucket = cons(symbol, bucket);
  sys_symbols = cons(symbol, sys_symbols);
  return symbol;
}

void start_symbols() {
  sys_symbols = Nil;
  buckets = make_rep(bucket_count, Nil);
  if (sys_star_used_symbols_too_early_star)
    YPbreak(
        P("Warning: symbols were created in the boot image before the symbol-creation was "
          "setup. (Probably from a df or rep)\n"));

  // A function's own name takes a symbol, so a nameless one must come first.
  const auto body = [](Value name) { return intern_in_boot_list(name); };
  const P sig = make_signature({"name"}, Any).word();
  define_alias(fab_sym, Value::from_word(
                            YPfab_met(Native(body).code, sig, YPfalse, Ynil, YPfalse, YPfalse)));
  sys_symbols_ready_p = True;
  define_function(fab_sym, {"name"}, body);
}

}  // namespace vob
