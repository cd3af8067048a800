// The last resort.
#include <unistd.h>

#include "support.h"

namespace vob {
namespace {

// Death tests look at the standard error stream.
template <class Body>
void to_stderr(Body body) {
  // Whatever the body prints to standard output goes to standard error from here on. This happens
  // in the child process of the death test, so the other tests keep their output.
  dup2(STDERR_FILENO, STDOUT_FILENO);
  body();
}

// The pattern ends in `$`, so nothing may follow the report.
void expect_report(Value x, const std::string& pattern) {
  EXPECT_EXIT(to_stderr([&] { YPinvoke_debugger(x.word()); }), testing::ExitedWithCode(1),
              "ERROR: " + pattern + "\n\n$");
}

// Ten elements are written before the dots, and the fourth level of nesting shrinks to `<>`.
// Addresses differ from run to run, so they are matched as any hexadecimal number.
TEST(FatalDeathTest, PrintsValuesWithinItsLimits) {
  expect_report(form(-5, 'c', "x", 1.5, True, Nil, "s"_sym, Int),
                R"(\(-5 c "x" 1.500000 #t \(\) s <int>\))");
  expect_report(tuple_of(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12),
                R"(#\(1 2 3 4 5 6 7 8 9 10 \.\.\.\))");
  expect_report(form(form(form(form(1)))), R"(\(\(\(<>\)\)\))");
  expect_report(fab_pair, R"(\(MET fab-pair\(<any> <lst>\) 0x[0-9a-f]+\))");
  expect_report(new_(Box, box_value, 3), R"(\(<box> 3 0x[0-9a-f]+\))");
  expect_report(Value(), "UNBOUND");
}

// The limit itself is still granted; one byte more ends the process.
TEST(FatalDeathTest, AnAllocationOverTheLimitStopsTheProcess) {
  EXPECT_NE(allocate_atomic(100'000'000), nullptr);
  EXPECT_EXIT(to_stderr([] { allocate_atomic(100'000'001); }), testing::ExitedWithCode(1),
              "ALLOCATE: BAD SIZE\n");
}

// The handler starts the next runaway while the last overflow is still being handled, so each has
// less room than the one before, until none is left. `nest` is static so that the lambda can call
// itself without a capture.
TEST(FatalDeathTest, OverflowsInsideOverflowsEndInAnOrderlyStop) {
  static const Value runaway = thunk([] { return cons(Value::from_word(tregs->fp[-1])(), Nil); });
  static void (*const nest)() = [] {
    with_handler(
        StackOverflow, [](Value, Value) { nest(); }, [] { runaway(); });
  };
  EXPECT_EXIT(to_stderr(nest), testing::ExitedWithCode(1), "no room left");
}

}  // namespace
}  // namespace vob
