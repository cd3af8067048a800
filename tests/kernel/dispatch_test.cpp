// Dispatch and classes as native modules meet them.
#include "support.h"

namespace vob {
namespace {

TEST(Dispatch, HandsEachMethodTheLessSpecificOnes) {
  const Value g = fab_gen(form(Any), False, Any, "g"_sym, Nil);
  const auto add = [&](Value type, const char* label) {
    gen_add_met(g, make_function(False, {{"x", type}}, Any, [label](Next next, Value x) {
                  return cons(intern(label), next.methods() == Nil ? Nil : next(x));
                }));
  };
  add(Seq, "seq");
  add(t_eq(Nil), "empty");
  add(Col, "col");
  add(Lst, "lst");

  for (int cached = 0; cached < 2; ++cached) {
    EXPECT_EQ(written(g(form(1))), "(lst seq col)");
    EXPECT_EQ(written(g(Nil)), "(empty lst seq col)");
    EXPECT_EQ(written(g("a")), "(seq col)");
    EXPECT_EQ(failure_of([&] { g(1); }), NoApplicableMethodsError);
  }
  // Called directly, a method has no next methods.
  EXPECT_EQ(written(head(fun_mets(g))(Nil)), "(seq)");
}

TEST(Classes, TheBootClassesHaveTheirIdsLayoutsAndPrecedence) {
  const auto names = [](Value classes) { return written(map_items(classes, class_name)); };
  EXPECT_EQ(class_id(Any), 0);
  EXPECT_EQ(class_id(OptsTup), 38);
  EXPECT_EQ(class_prop_len(Class), 12);
  EXPECT_EQ(prop_offset(not_, fun_env), 3);
  EXPECT_EQ(names(class_ancestors(Str)), "(<str> <flat> <seq.> <mag> <seq> <col.> <col> <any>)");
}

}  // namespace
}  // namespace vob
