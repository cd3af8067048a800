// Character streams over files and strings. Every operation is a generic, and the reader and the
// printer go through nothing else, so a program makes a new kind of port by adding methods.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/io/port",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/any", "vob/log", "vob/chr",
                "vob/mag", "vob/math", "vob/types", "vob/cols/col", "vob/cols/colx", "vob/cols/seq",
                "vob/cols/seqx", "vob/cols/vec"));

// Every port.
VOB_EXPORT(Class, Port, "<port>");
VOB_EXPORT(Function, open, "open");
VOB_EXPORT(Function, close, "close");
VOB_EXPORT_MACRO("with-port");

// Input.
VOB_EXPORT(Class, InPort, "<in-port>");
VOB_EXPORT(Accessor, port_line, "port-line");
VOB_EXPORT(Function, port_line_setter, "port-line-setter");
VOB_EXPORT(Function, get, "get");
VOB_EXPORT(Function, gets, "gets");
VOB_EXPORT(Function, peek, "peek");
VOB_EXPORT(Function, ready_p, "ready?");

// Output.
VOB_EXPORT(Class, OutPort, "<out-port>");
VOB_EXPORT(Function, put, "put");
VOB_EXPORT(Function, puts, "puts");
VOB_EXPORT(Function, newline, "newline");
VOB_EXPORT(Function, force_out, "force-out");

// Files and the console.
VOB_EXPORT(Class, FilePort, "<file-port>");
VOB_EXPORT(Class, FileInPort, "<file-in-port>");
VOB_EXPORT(Class, FileOutPort, "<file-out-port>");
VOB_EXPORT(Accessor, port_filename, "port-filename");
VOB_EXPORT(Accessor, port_handle, "port-handle");
VOB_PRIVATE(Accessor, port_generation, "port-generation");
VOB_EXPORT(Value, in, "in");
VOB_EXPORT(Value, out, "out");

// Strings.
VOB_EXPORT(Class, StrPort, "<str-port>");
VOB_EXPORT(Class, StrInPort, "<str-in-port>");
VOB_EXPORT(Class, StrOutPort, "<str-out-port>");
VOB_PRIVATE(Accessor, port_guts, "port-guts");
VOB_PRIVATE(Function, port_guts_setter, "port-guts-setter");
VOB_EXPORT(Accessor, port_index, "port-index");
VOB_EXPORT(Function, port_index_setter, "port-index-setter");
VOB_EXPORT(Function, port_contents, "port-contents");
VOB_EXPORT_MACRO("port-to-str");

}  // namespace vob
