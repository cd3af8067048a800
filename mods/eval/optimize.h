// Call analysis, the compiler's first pass. It rewrites a converted tree in place: a local function
// that is used once is inlined, a self call in tail position becomes a jump, and calls that need no
// checks are marked as known. It also finds the local functions that may live on the stack.
//
// The module also orders methods by the types of the arguments alone, without dispatching.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/optimize", uses("vob", "vob/boot", "eval/ast"));

// Call analysis.
VOB_EXPORT(Function, analyze_calls, "analyze-calls");
VOB_EXPORT(Function, unconstrained_type_p, "unconstrained-type?");
VOB_PRIVATE(Function, do_call_analysis_bang, "do-call-analysis!");
VOB_PRIVATE(Function, do_do_call_analysis_bang, "do-do-call-analysis!");
VOB_PRIVATE(Function, reopt_top_bang, "reopt-top!");
VOB_PRIVATE(Function, ensure_loop, "ensure-loop");

// Whether a closure of the function may lie in the frame that makes it, when all that sees the
// closure is a caller that only calls it with `count` arguments and keeps it nowhere: no such call
// checks anything, so none signals with the closure, and the function never takes itself.
bool may_stay_with_caller(Value definition, int count);

// Whether the node makes a short list with `lst`, of one to five elements, which a `let` of a
// method's own frame may keep in that frame; and whether it reads a local's list in place, with
// `len`, `head`, `nul?`, `==`, `elt` or `elt-or`. A binding of such a list keeps
// `binding-dynamic-extent?` where every use of it is such a read, made in the same frame and in no
// loop.
bool makes_short_list(Value node);
bool reads_list_in_place(Value node);

// An `esc`, `fin` or `try` whose body is compiled in the function around it. An exit block holds a
// `<low-let>` that binds the exit to the body; a cleanup block, its protected body and the cleanup
// function; a handler block is a `<monitor>` whose main thunk is the body itself. No such body is
// in tail position.
VOB_PRIVATE(Class, ExitBlock, "<exit-block>");
VOB_PRIVATE(Accessor, exit_block_let, "exit-block-let");
VOB_PRIVATE(Function, exit_block_let_setter, "exit-block-let-setter");
VOB_PRIVATE(Class, CleanupBlock, "<cleanup-block>");
VOB_PRIVATE(Accessor, cleanup_block_body, "cleanup-block-body");
VOB_PRIVATE(Function, cleanup_block_body_setter, "cleanup-block-body-setter");
VOB_PRIVATE(Accessor, cleanup_block_cleanup, "cleanup-block-cleanup");
VOB_PRIVATE(Function, cleanup_block_cleanup_setter, "cleanup-block-cleanup-setter");
VOB_PRIVATE(Class, HandlerBlock, "<handler-block>");

// Method ordering without dispatch.
VOB_EXPORT(Value, ArgSeq, "<arg-seq>");
VOB_EXPORT(Value, MetSeq, "<met-seq>");
VOB_EXPORT(Value, k_method1_precedes, "$method1-precedes");
VOB_EXPORT(Value, k_method2_precedes, "$method2-precedes");
VOB_EXPORT(Value, k_methods_unordered, "$methods-unordered");
VOB_EXPORT(Function, potentially_joint_p, "potentially-joint?");
VOB_EXPORT(Function, type_equiv_p, "type-equiv?");
VOB_EXPORT(Function, arguments_potentially_joint_p, "arguments-potentially-joint?");
VOB_EXPORT(Function, preceding_specializer_p, "preceding-specializer?");
VOB_EXPORT(Function, method_relationship, "method-relationship");
VOB_EXPORT(Function, method_precedes_p, "method-precedes?");
VOB_EXPORT(Function, sorted_applicable_methods_using_types,
           "sorted-applicable-methods-using-types");

}  // namespace vob
