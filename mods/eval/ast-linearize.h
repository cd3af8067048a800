// The compiler's middle end: the passes that take an analysed tree to a flat program which can be
// written as C. In order: assigned variables get boxes, inner functions get lists of what they
// capture, constants and functions are moved out of the tree, the top-level forms are cut into main
// functions, and every function gets its C temporaries and registers.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("eval/ast-linearize", uses("vob", "vob/boot", "eval/ast"));

// Boxes for assigned local variables.
VOB_EXPORT(Class, BoxRead, "<box-read>");
VOB_EXPORT(Class, BoxWrite, "<box-write>");
VOB_EXPORT(Class, BoxCreation, "<box-creation>");
VOB_EXPORT(Accessor, box_reference, "box-reference");
VOB_EXPORT(Function, box_reference_setter, "box-reference-setter");
VOB_EXPORT(Accessor, box_form, "box-form");
VOB_EXPORT(Function, box_form_setter, "box-form-setter");
VOB_EXPORT(Function, insert_box_bang, "insert-box!");
VOB_PRIVATE(Function, boxify_mutable_bindings, "boxify-mutable-bindings");

// Closure conversion.
VOB_EXPORT(Class, FreeReference, "<free-reference>");
VOB_EXPORT(Accessor, reference_offset, "reference-offset");
VOB_EXPORT(Function, reference_offset_setter, "reference-offset-setter");
VOB_EXPORT(Accessor, reference_self_p, "reference-self?");
VOB_EXPORT(Function, reference_self_p_setter, "reference-self?-setter");
VOB_EXPORT(Function, lift_bang, "lift!");
VOB_PRIVATE(Function, lift_procedures_bang, "lift-procedures!");
VOB_PRIVATE(Function, adjoin_free_binding_bang, "adjoin-free-binding!");

// Extraction of constants and functions.
VOB_EXPORT(Class, FlattenedProgram, "<flattened-program>");
VOB_EXPORT(Accessor, program_form, "program-form");
VOB_EXPORT(Function, program_form_setter, "program-form-setter");
VOB_EXPORT(Accessor, program_quotations, "program-quotations");
VOB_EXPORT(Function, program_quotations_setter, "program-quotations-setter");
VOB_EXPORT(Accessor, program_bindings, "program-bindings");
VOB_EXPORT(Function, program_bindings_setter, "program-bindings-setter");
VOB_EXPORT(Accessor, program_definitions, "program-definitions");
VOB_EXPORT(Function, program_definitions_setter, "program-definitions-setter");
VOB_EXPORT(Class, TopLevelForm, "<top-level-form>");
VOB_EXPORT(Accessor, form_program, "form-program");
VOB_EXPORT(Function, form_program_setter, "form-program-setter");
VOB_EXPORT(Accessor, form_quotations, "form-quotations");
VOB_EXPORT(Function, form_quotations_setter, "form-quotations-setter");
VOB_EXPORT(Accessor, form_definitions, "form-definitions");
VOB_EXPORT(Function, form_definitions_setter, "form-definitions-setter");
VOB_EXPORT(Class, ClosureCreation, "<closure-creation>");
VOB_EXPORT(Accessor, closure_creation_index, "closure-creation-index");
VOB_EXPORT(Function, closure_creation_index_setter, "closure-creation-index-setter");
VOB_EXPORT(Accessor, closure_creation_free, "closure-creation-free");
VOB_EXPORT(Function, closure_creation_free_setter, "closure-creation-free-setter");
// The signature where it must be computed along with the closure; else #f.
VOB_EXPORT(Accessor, closure_creation_signature, "closure-creation-signature");
VOB_EXPORT(Function, closure_creation_signature_setter, "closure-creation-signature-setter");
VOB_EXPORT(Function, extract_things_bang, "extract-things!");
VOB_PRIVATE(Function, flatten_seqs, "flatten-seqs");
VOB_PRIVATE(Function, as_top_level_forms, "as-top-level-forms");
VOB_PRIVATE(Function, extract_bang, "extract!");
VOB_PRIVATE(Function, adjoin_definition_bang, "adjoin-definition!");

// Main functions.
VOB_EXPORT(Function, closurize_main_bang, "closurize-main!");
VOB_PRIVATE(Function, split_program, "split-program");

// Temporaries.
VOB_EXPORT(Class, RenamedLocalBinding, "<renamed-local-binding>");
VOB_PRIVATE(Dynamic, the_renaming_bindings_counter, "*renaming-bindings-counter*");
VOB_PRIVATE(Class, Assoc, "<assoc>");
VOB_PRIVATE(Accessor, assoc_key, "assoc-key");
VOB_PRIVATE(Function, assoc_key_setter, "assoc-key-setter");
VOB_PRIVATE(Accessor, assoc_value, "assoc-value");
VOB_PRIVATE(Function, assoc_value_setter, "assoc-value-setter");
VOB_PRIVATE(Function, assoc, "assoc");
VOB_PRIVATE(Function, assocq, "assocq");
VOB_EXPORT(Function, gather_temporaries_bang, "gather-temporaries!");
VOB_PRIVATE(Function, collect_temporaries_bang, "collect-temporaries!");
VOB_PRIVATE(Function, new_renamed_binding, "new-renamed-binding");
VOB_PRIVATE(Function, prepend_renamings, "prepend-renamings");
VOB_PRIVATE(Function, adjoin_temporary_variables_bang, "adjoin-temporary-variables!");

// Registers.
VOB_PRIVATE(Value, the_register_passive_p, "*register-passive?*");
VOB_EXPORT(Function, register_allocate_bang, "register-allocate!");
VOB_PRIVATE(Function, collect_registers_bang, "collect-registers!");
VOB_PRIVATE(Function, allocate_register, "allocate-register");

}  // namespace vob
