// Exits, cleanups and the guards of fast paths.
#include "support.h"

namespace vob {
namespace {

// The exit is taken inside a further function call within two cleanups, so frames have to be
// dropped as well. The registers are copied first, to show that all four pointers return to where
// they were.
TEST(Exits, RunCleanupsInnermostFirstAndGiveTheStackBack) {
  const REGS before = *tregs;
  std::string order;
  const Value answer = escape([&](Exit leave) {
    const auto deep = [&] { return thunk([=] { return leave.function()(7); })(); };
    return ensure([&] { return ensure(deep, [&] { order += "inner "; }); },
                  [&] { order += "outer"; });
  });
  EXPECT_EQ(answer, 7);
  EXPECT_EQ(order, "inner outer");
  EXPECT_EQ(tregs->sp, before.sp);
  EXPECT_EQ(tregs->fp, before.fp);
  EXPECT_EQ(tregs->cleanups, before.cleanups);
  EXPECT_EQ(tregs->exits, before.exits);
}

// While `outer(1)` is on its way out, the cleanup leaves through `inner(2)`, which takes over. The
// inner form answers 2 and `tuple_of` still runs, giving #(2); had the outer exit won, the answer
// would be 1.
TEST(Exits, ACleanupMayTakeAnExitThatIsBeingPassed) {
  int cleanups = 0;
  const Value answer = escape([&](Exit outer) {
    return tuple_of(escape([&](Exit inner) {
      return ensure([&] { return outer(1); }, [&] { ++cleanups, inner(2); });
    }));
  });
  EXPECT_EQ(written(answer), "#(2)");
  EXPECT_EQ(cleanups, 1);
}

// Both functions escape as plain values and are called too late. The count of arguments is checked
// first, so two of them give an `ArityError` even then.
TEST(Exits, AndLentFunctionsAreErrorsOnceTheirFormHasEnded) {
  const Value exit = escape([](Exit leave) { return leave.function(); });
  EXPECT_EQ(failure_of([&] { exit(1); }), SimpleError);
  EXPECT_EQ(failure_of([&] { exit(1, 2); }), ArityError);

  const Value lent = lend(
      {}, [&] { return exit; }, [](Value f) { return f; });
  EXPECT_EQ(failure_of([&] { lent(); }), SimpleError);
}

// The steps build on each other, since methods added to `max` stay. One on `<own>` spoils the
// general guard but not the one for the arguments 1 and 2; one on `Chr`, a built-in class, also
// spoils the guard for built-ins. Rebinding `min` does so too, until the binding ends.
TEST(Guards, FallAsFarAsAProgramsMethodReaches) {
  const Value own = fab_class("<own>"_sym, form(Mag));
  const auto add_method_on = [](Value klass) {
    const auto body = [](Value, Value) { return 0; };
    gen_add_met(max, make_function(False, {{"x", klass}, {"y", Mag}}, Mag, body));
  };
  EXPECT_TRUE(max.as_built());

  add_method_on(own);
  EXPECT_FALSE(max.as_built());
  EXPECT_TRUE(max.as_built(1, 2));
  EXPECT_FALSE(max.as_built(new_(own), 2));

  add_method_on(Chr);
  EXPECT_FALSE(max.as_built_for_built_ins());

  dynamic_let(min.variable, max, [] { EXPECT_FALSE(min.as_built_for_built_ins()); });
  EXPECT_TRUE(min.as_built());
}

}  // namespace
}  // namespace vob
