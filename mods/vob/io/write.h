// The printer and the message formatter. The printed form of each class is a method of
// `recurring-write`, which writes the parts of its value by calling the function it is handed: that
// is how the depth limit, and the choice of readable or display form, reach every level.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/io/write",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/packer", "vob/types",
                "vob/any", "vob/log", "vob/chr", "vob/mag", "vob/math", "vob/io/port", "vob/cols",
                "vob/conditions", "vob/io/read", "vob/late-macros"));

VOB_EXPORT(Dynamic, the_max_print_depth, "*max-print-depth*");
VOB_EXPORT(Dynamic, the_max_print_length, "*max-print-length*");

VOB_EXPORT(Function, write, "write");
VOB_EXPORT(Function, emit, "emit");
VOB_EXPORT(Function, writeln, "writeln");
VOB_EXPORT(Function, write_to_string, "write-to-string");
VOB_EXPORT(Function, say, "say");
VOB_EXPORT(Function, recurring_write, "recurring-write");
VOB_PRIVATE(Function, do_emit, "do-emit");

// Literals and collections.
VOB_PRIVATE(Function, write_boolean, "write-boolean");
VOB_PRIVATE(Function, write_number, "write-number");
VOB_PRIVATE(Function, write_char_literal, "write-char-literal");
VOB_PRIVATE(Function, write_string_literal, "write-string-literal");
VOB_PRIVATE(Function, character_name, "character-name");
VOB_PRIVATE(Function, as_binding_name, "as-binding-name");
VOB_PRIVATE(Function, quotation_p, "quotation?");
VOB_PRIVATE(Function, write_list, "write-list");
VOB_PRIVATE(Function, write_flat, "write-flat");
VOB_PRIVATE(Function, write_map, "write-map");

// Types and functions.
VOB_EXPORT(Function, write_type, "write-type");
VOB_PRIVATE(Function, recurring_write_type, "recurring-write-type");
VOB_PRIVATE(Function, write_value_type, "write-value-type");
VOB_PRIVATE(Function, write_params, "write-params");
VOB_PRIVATE(Function, write_fun_guts, "write-fun-guts");

// Formatted messages.
VOB_REEXPORT("msg", "msg-to-str");
VOB_EXPORT(Function, post, "post");
VOB_EXPORT(Function, pe_msg, "pe-msg");
VOB_EXPORT_MACRO("msg*");

// Writes `x` in the form of a part that failed to print: its class, and its address or immediate
// value.
void write_plain(Value port, Value x);

// How many parts this thread has written in that form.
unsigned parts_written_plain();

// How many values given to `write` or `emit` this thread has written as "*" whole, for a depth
// limit below 0.
unsigned values_written_cut();

}  // namespace vob
