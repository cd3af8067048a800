#include "vob/sym.h"

#include "vob/class.h"
#include "vob/cols/col.h"
#include "vob/cols/colx.h"
#include "vob/cols/tab.h"
#include "vob/support/lists.h"
#include "vob/support/locking.h"

namespace vob {
namespace {

// Held while a symbol is added, so that one name never gets two. Looking one up needs no lock: a
// table shows an entry only when it is complete.
platform::RecursiveLock table_lock;

// Dispatching may itself need a symbol, so the table is reached without it wherever possible.
Value find_symbol(Value name) {
  return symbols.is_exactly(StrTab) && elt_or.as_built(name) ? table_lookup(symbols, name, False)
                                                             : elt_or(symbols, name, False);
}

Value enter_symbol(Value symbol, Value name) {
  return symbols.is_exactly(StrTab) && elt_setter.as_built(name)
             ? table_store(symbol, symbols, name)
             : elt_setter(symbol, symbols, name);
}

Value new_symbol(Value name) {
  return name.is_str() && all_as_built(new_) ? instance(Sym, name) : new_(Sym, sym_name, name);
}

Value intern_in_table(Value name) {
  if (const Value symbol = find_symbol(name)) return symbol;
  return while_holding(table_lock, [&] {
    const Value symbol = find_symbol(name);
    return symbol ? symbol : enter_symbol(new_symbol(name), name);
  });
}

}  // namespace

VOB_MAIN("vob/sym") {
  symbols = fab(StrTab, 10000);
  define_function(booted_fab_sym, {"name"}, intern_in_table);
  define_function(boot_symbols, {}, [] {
    for (Value symbol : list_items(sys_symbols)) enter_symbol(symbol, sym_name(symbol));
  });

  boot_symbols();
  define_alias(fab_sym, booted_fab_sym);
}

}  // namespace vob
