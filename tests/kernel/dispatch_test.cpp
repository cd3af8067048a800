// Dispatch and classes as native modules meet them.
#include "support.h"
#include "vob/fun/generics.h"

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

// A singleton makes the memo keep the arguments themselves, of which a program may pass endless
// kinds; one that it then passes again and again must still find its place.
TEST(Dispatch, RemembersANewArgumentOnceTheMemoHasFilled) {
  const Value g = fab_gen(form(Any), False, Any, "g"_sym, Nil);
  gen_add_met(g, make_function(False, {{"x", Any}}, Any, [](Value x) { return x; }));
  gen_add_met(g, make_function(False, {{"x", t_eq(0)}}, Any, [](Value) { return False; }));
  for (int i = 1; i <= 200; ++i) EXPECT_EQ(g(i), Value(i));

  const P late = Value(1000).word();
  for (int i = 0; i < 100; ++i) EXPECT_EQ(g(1000), Value(1000));
  EXPECT_TRUE(is_remembered(g, Rest(&late, 1)));
  EXPECT_EQ(g(0), False);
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
