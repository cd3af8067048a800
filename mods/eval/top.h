// Evaluating forms, loading files, and the interactive top level. A condition opens a nested level
// on top of the computation that failed, so that its frames can be looked at and its restarts
// taken.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/top", uses("vob", "vob/boot", "vob/fun", "vob/system", "vob/conditions",
                            "eval/syntax", "eval/ast", "eval/ast-eval"));

// Runners: `run` holds the one that gives a converted tree its value.
VOB_PRIVATE(Dynamic, run, "run");
VOB_PRIVATE(Value, k_v2c_eval_p, "$v2c-eval?");
VOB_PRIVATE(Function, auto_run, "auto-run");
VOB_PRIVATE(Function, sys_sys_bottom_sys_sys_ast_run, "%%bottom%%ast-run");
VOB_PRIVATE(Function, sys_sys_bottom_sys_sys_v2c_run, "%%bottom%%v2c-run");
VOB_PRIVATE(Function, sys_sys_bottom_sys_sys_vm_run, "%%bottom%%vm-run");
VOB_EXPORT(Function, v2c_eval, "v2c-eval");
VOB_EXPORT(Function, vm_evaluate, "vm-evaluate");

// Evaluating, parsing and loading.
VOB_REEXPORT("eval", "*dynamic-compilation?*");
VOB_EXPORT(Function, auto_eval, "auto-eval");
VOB_PRIVATE(Function, eval_in, "eval-in");
VOB_PRIVATE(Function, str_eval_in, "str-eval-in");
VOB_PRIVATE(Function, str_eval, "str-eval");
VOB_EXPORT(Function, parse_in, "parse-in");
VOB_PRIVATE(Function, parse, "parse");
VOB_PRIVATE(Function, str_parse_in, "str-parse-in");
VOB_PRIVATE(Function, str_parse, "str-parse");
VOB_PRIVATE(Function, compiled_file_p, "compiled-file?");
VOB_EXPORT(Function, read_file, "read-file");
VOB_EXPORT(Function, load_file, "load-file");
VOB_EXPORT(Function, load, "load");
VOB_EXPORT(Function, save_image, "save-image");
VOB_EXPORT(Function, esctst, "esctst");

// The top level, and the last three values that it printed.
VOB_EXPORT(Function, top, "top");
VOB_PRIVATE(Function, sys_sys_top_sys_sys_top_in, "%%top%%top-in");
VOB_PRIVATE(Function, prompt_for_command_expression, "prompt-for-command-expression");
VOB_PRIVATE(Function, print_result_expression, "print-result-expression");
VOB_PRIVATE(Function, do_restart, "do-restart");
VOB_EXPORT(Value, k, "$");
VOB_EXPORT(Value, k_k, "$$");
VOB_EXPORT(Value, k_k_k, "$$$");

// Backtraces.
VOB_EXPORT(Function, do_stack_frames, "do-stack-frames");
VOB_PRIVATE(Function, msg_src_loc, "msg-src-loc");
VOB_EXPORT(Function, backtrace, "backtrace");
VOB_EXPORT(Function, bt, "bt");
VOB_EXPORT(Function, frame, "frame");
VOB_EXPORT(Function, frame_var, "frame-var");
VOB_PRIVATE_MACRO("for-frames", "for-user-frames");

}  // namespace vob
