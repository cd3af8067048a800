#include "vob/cols/col.h"
#include "vob/cols/lst/internal.h"
#include "vob/support/fast_paths.h"

namespace vob::lists {

void define_enumerator() {
  define_class(LstEnum, {Enum});
  define_prop(lst_sys_dat, lst_sys_dat_setter, LstEnum, Lst);
  define_prop(lst_sys_key, lst_sys_key_setter, LstEnum, Int, 0);

  define_method(enum_, {{"x", Lst}}, LstEnum, [](Value x) {
    return new_instance(LstEnum, {{lst_sys_dat, x}, {lst_sys_key, 0}});
  });

  define_method(fin_p, {{"e", LstEnum}}, Log, [](Value e) { return is_end(lst_sys_dat(e)); });
  define_method(now, {{"e", LstEnum}}, [](Value e) { return head_of(lst_sys_dat(e)); });
  define_method(now_key, {{"e", LstEnum}}, Int, [](Value e) { return lst_sys_key(e); });

  define_method(nxt, {{"e", LstEnum}}, LstEnum, [](Value e) {
    set_prop(lst_sys_key, lst_sys_key_setter, e, as_int(lst_sys_key(e)) + 1);
    set_prop(lst_sys_dat, lst_sys_dat_setter, e, tail_of(lst_sys_dat(e)));
    return e;
  });

  define_method(now_setter, {"v", {"e", LstEnum}}, [](Value v, Value e) {
    const Value place = lst_sys_dat(e);
    // The empty value is shared by every list of its class.
    if (is_end(place)) return range_error(place, lst_sys_key(e));
    set_head(place, v);
    return v;
  });
}

}  // namespace vob::lists
