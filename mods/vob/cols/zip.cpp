/*
 * Keeps the collections of a zip as one tuple and walks them in step. Making an enumerator maps
 * `enum_` over that tuple, and later operations are mapped over the resulting inner enumerators,
 * so elements and keys come back as tuples in the order of the collections. Ask `fin_p` before
 * `now` or `nxt`, since these do not test for the end themselves.
 */
#include "vob/cols/zip.h"

#include "vob/cols/seq.h"
#include "vob/macros.h"
#include "vob/support/elements.h"

namespace vob {

VOB_MAIN("vob/cols/zip") {
  define_class(Zip, {Seq});
  define_prop(zip_dat, Zip, Tup, make_tup(0));
  define_default(zip, {"cols..."}, Zip, [](Rest cols) { return new_(Zip, zip_dat, cols.tuple()); });
  define_default(unzip, {{"z", Zip}}, Tup, [](Value zip) { return zip_dat(zip); });

  define_class(ZipState, {Any});
  define_prop(zip_states, ZipState, Tup);

  // The enumerator holds a tuple with an enumerator of each collection.
  define_class(ZipEnum, {Enum});
  define_prop(sys_enums, sys_enums_setter, ZipEnum, Tup);

  const Parameters enumerator = {{"e", ZipEnum}};

  define_method(enum_, {{"x", Zip}}, ZipEnum,
                [](Value zip) { return new_(ZipEnum, sys_enums, map(enum_, zip_dat(zip))); });
  define_method(fin_p, enumerator, [](Value e) { return any_p(fin_p, sys_enums(e)); });
  define_method(nxt, enumerator, ZipEnum, [](Value e) {
    // Stepping may answer another enumerator, so the answers replace the old tuple.
    sys_enums_setter(map(nxt, sys_enums(e)), e);
    return e;
  });
  define_method(now, enumerator, [](Value e) { return map(now, sys_enums(e)); });
  define_method(now_key, enumerator, Tup, [](Value e) { return map(now_key, sys_enums(e)); });
  define_method(now_setter, {"v", {"e", ZipEnum}},
                [](Value values, Value e) { return do2(now_setter, values, sys_enums(e)); });
}

}  // namespace vob
