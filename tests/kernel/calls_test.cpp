// Values, frames, closures and the checks of calls.
#include "platform/library.h"
#include "support.h"

namespace vob {
namespace {

// A fixnum n is the word 4n + 1, so -1 becomes -3. One more than the largest wraps to the
// smallest, and 1 << 40 has no bit among the 30 that are kept, so it gives the word of 0.
TEST(Values, FixnumsWrapAt30BitsAndStaySignExtended) {
  EXPECT_EQ(YPib(-1), -3);
  EXPECT_EQ(YPiu(YPib(max_fixnum + 1L)), min_fixnum);
  EXPECT_EQ(YPib(1L << 40), YPib(0));
}

// Reading down from the frame pointer come the function, the raw count 3 and the arguments 10, 11
// and 12. The array is static so that the function can fill it without capturing anything.
TEST(Frames, HoldTheArgumentsBelowTheCountAndTheFunction) {
  static P seen[5];
  const Value f = closure({"a", "more..."}, [](Value, Rest more) {
    for (int i = 0; i < 5; ++i) seen[i] = tregs->fp[-1 - i];
    return more.list();
  });
  const P *const sp = tregs->sp, *const fp = tregs->fp;

  EXPECT_EQ(written(f(10, 11, 12)), "(11 12)");
  EXPECT_EQ(seen[0], f.word());
  EXPECT_EQ(seen[1], 3);
  EXPECT_EQ(seen[2], YPib(10));
  EXPECT_EQ(seen[4], YPib(12));
  EXPECT_EQ(tregs->sp, sp);
  EXPECT_EQ(tregs->fp, fp);

  // This call is not handed the registers as an argument, so they are set beforehand. Of its six
  // arguments the first goes to `a`, and the other five make the list.
  msc_calln_regs = tregs;
  const P six = _MSC_CALLN(1, f.word(), 6, YPib(0), YPib(1), YPib(2), YPib(3), YPib(4), YPib(5));
  EXPECT_EQ(written(Value::from_word(six)), "(1 2 3 4 5)");
}

// `note` puts each frame at the front of the list, so the list is reversed to give the order of
// the walk.
TEST(Frames, AreWalkedInnermostFirstWithTheLastArgumentFirst) {
  static Value frames = Nil;
  static const Value note = closure({"f", "args"}, [](Value f, Value arguments) {
    frames = cons(cons(fun_name(f), arguments), frames);
  });
  static const Value inner = closure("inner", {}, [] { YPdo_stack_frames(note.word()); });
  closure("outer", {"a", "b"}, [](Value, Value) { inner(); })(1, 2);
  EXPECT_EQ(written(reversed_items(frames)), "((inner) (outer 2 1))");
}

// The closure holds itself as its first value, so its address must exist before it can be filled.
// The shell lies where the stack pointer stood, and the test puts that pointer back at the end.
TEST(Closures, AShellOnTheStackIsFilledLater) {
  P* const sp = tregs->sp;
  const P shell = FUNSHELL(1, Value(not_).word(), 2);
  EXPECT_EQ(shell, P(sp));
  EXPECT_EQ(tregs->stack_alloc, 0);
  EXPECT_EQ(FUNINIT(shell, 2, shell, YPib(7)), shell);
  EXPECT_EQ(VOB_ENV_VALUES(shell)[0], shell);
  EXPECT_EQ(VOB_ENV_VALUES(shell)[1], YPib(7));
  tregs->sp = sp;
}

// `entries` must still be 0 after the refused calls, including the two whose error is resumed:
// there 42 becomes the answer of the call, and the body does not run. `#f` passes for `s` because
// `t_p(Str)` admits it besides strings.
TEST(Checks, RefuseBadCallsWithoutEnteringTheCallee) {
  static int entries;
  const Value typed = closure({{"n", Int}, {"s", t_p(Str)}}, [](Value, Value) { ++entries; });
  const Value nary = closure({"x", "more..."}, [](Value, Rest) { ++entries; });

  EXPECT_EQ(failure_of([&] { typed(1); }), ArityError);
  EXPECT_EQ(failure_of([&] { nary(); }), NarityError);
  EXPECT_EQ(failure_of([&] { typed("a", "b"); }), ArgumentTypeError);
  EXPECT_EQ(failure_of([&] { typed(1, True); }), ArgumentTypeError);
  for (Value callee : {Value(5), False, Value(), new_(Met), new_(Gen)})
    EXPECT_EQ(failure_of([&] { callee(1); }), UnknownFunctionError);
  EXPECT_EQ(resuming_with(42, [&] { return typed(1); }), 42);
  EXPECT_EQ(resuming_with(42, [&] { return typed(1, 2); }), 42);
  EXPECT_EQ(entries, 0);

  typed(1, False);
  nary(1, 2, 3);
  EXPECT_EQ(entries, 2);
}

TEST(Checks, LetRawWordsThroughUntypedParameters) {
  EXPECT_EQ(as_vob(Int, as_c(-8)), -8);  // as a word, -8 looks like the address of an object
  EXPECT_EQ(written(as_vob(Str, as_c("text"))), "\"text\"");
}

// The `cons` after the inner call keeps it from being a tail call, so each level holds on to a
// native frame until `check_stack` signals.
Value recurse_natively(int depth) {
  check_stack();
  return depth == max_fixnum ? Nil : cons(recurse_natively(depth + 1), Nil);
}

TEST(Checks, SignalEveryRunawayOfEitherStack) {
  // Calls itself through the function's slot in its frame. The `| 1` leaves work to do after the
  // call, so that it cannot become a jump.
  static const Value unchecked =
      thunk([] { return Value::from_word(vob_call0(tregs, 0, tregs->fp[-1]) | 1); });
  // An overflow must leave both stacks fit for use, or a later round would fail in another way.
  for (int round = 0; round < 12; ++round) {
    EXPECT_EQ(failure_of([] { unchecked(); }), StackOverflow);
    EXPECT_EQ(failure_of([] { recurse_natively(0); }), StackOverflow);
    EXPECT_EQ(failure_of([] { YPallocate_stack(1'000'000); }), StackOverflow);
  }
}

// The accumulator starts at 100, so adding 1 and then 2 gives 101 and 103. Adding 0.5 passes the
// check of the argument, as it is a number, but the sum is not a fixnum and breaks the declared
// return type.
TEST(CompiledCode, LoadsAgainstTheExecutable) {
  void* const entry = platform::load_library_entry(COMPILED_FIXTURE, "make_accumulator",
                                                   "load_module_dl", VOB_INTERFACE_NAME);
  ASSERT_NE(entry, nullptr);
  const Value add = Value::from_word(reinterpret_cast<P (*)()>(entry)());
  EXPECT_EQ(add(1), 101);
  EXPECT_EQ(add(2), 103);
  EXPECT_EQ(failure_of([&] { add("a"); }), ArgumentTypeError);
  EXPECT_EQ(failure_of([&] { add(0.5); }), ReturnTypeError);
}

}  // namespace
}  // namespace vob
