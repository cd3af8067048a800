// The object model's first stage: the 39 classes that everything else is made of, their props, and
// the list and type functions that work before generic dispatch does. The run-time reaches the rest
// of the system through variables declared here and filled by later modules.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/boot", uses());

// Classes, in the order of their ids.
VOB_EXPORT(Class, Any, "<any>");
VOB_EXPORT(Class, Log, "<log>");
VOB_EXPORT(Class, Box, "<box>");
VOB_EXPORT(Class, Mag, "<mag>");
VOB_EXPORT(Class, Chr, "<chr>");
VOB_EXPORT(Class, SrcLoc, "<src-loc>");
VOB_EXPORT(Class, Num, "<num>");
VOB_EXPORT(Class, Int, "<int>");
VOB_EXPORT(Class, Fixnum, "<fixnum>");
VOB_EXPORT(Class, Bignum, "<bignum>");
VOB_EXPORT(Class, Flo, "<flo>");
VOB_EXPORT(Class, Loc, "<loc>");
VOB_EXPORT(Class, Rep, "<rep>");
VOB_EXPORT(Class, Col, "<col>");
VOB_EXPORT(Class, ColDot, "<col.>");
VOB_EXPORT(Class, ColBang, "<col!>");
VOB_EXPORT(Class, Seq, "<seq>");
VOB_EXPORT(Class, SeqDot, "<seq.>");
VOB_EXPORT(Class, SeqBang, "<seq!>");
VOB_EXPORT(Class, Lst, "<lst>");
VOB_EXPORT(Class, Flat, "<flat>");
VOB_EXPORT(Class, Tup, "<tup>");
VOB_EXPORT(Class, Str, "<str>");
VOB_EXPORT(Class, Sym, "<sym>");
VOB_EXPORT(Class, Type, "<type>");
VOB_EXPORT(Class, Class, "<class>");
VOB_EXPORT(Class, Singleton, "<singleton>");
VOB_EXPORT(Class, Subclass, "<subclass>");
VOB_EXPORT(Class, Union, "<union>");
VOB_EXPORT(Class, Product, "<product>");
VOB_EXPORT(Class, Prop, "<prop>");
VOB_EXPORT(Class, GenCache, "<gen-cache>");
VOB_EXPORT(Class, Sig, "<sig>");
VOB_EXPORT(Class, FunInfo, "<fun-info>");
VOB_EXPORT(Class, Fun, "<fun>");
VOB_EXPORT(Class, Met, "<met>");
VOB_EXPORT(Class, Gen, "<gen>");
VOB_EXPORT(Class, Opts, "<opts>");
VOB_EXPORT(Class, OptsTup, "<opts-tup>");

// Their props.
VOB_EXPORT(Accessor, box_value, "box-value");
VOB_EXPORT(Function, box_value_setter, "box-value-setter");
VOB_EXPORT(Accessor, src_loc_line, "src-loc-line");
VOB_EXPORT(Accessor, src_loc_file, "src-loc-file");
VOB_EXPORT(Accessor, head, "head");
VOB_EXPORT(Function, head_setter, "head-setter");
VOB_EXPORT(Accessor, tail, "tail");
VOB_EXPORT(Function, tail_setter, "tail-setter");
VOB_EXPORT(Accessor, sym_name, "sym-name");
VOB_EXPORT(Accessor, class_prop_len, "class-prop-len");
VOB_EXPORT(Function, class_prop_len_setter, "class-prop-len-setter");
VOB_EXPORT(Accessor, class_name, "class-name");
VOB_EXPORT(Accessor, class_parents, "class-parents");
VOB_EXPORT(Function, class_parents_setter, "class-parents-setter");
VOB_EXPORT(Accessor, class_direct_props, "class-direct-props");
VOB_EXPORT(Function, class_direct_props_setter, "class-direct-props-setter");
VOB_EXPORT(Accessor, class_ancestors, "class-ancestors");
VOB_EXPORT(Function, class_ancestors_setter, "class-ancestors-setter");
VOB_EXPORT(Accessor, class_props, "class-props");
VOB_EXPORT(Function, class_props_setter, "class-props-setter");
VOB_EXPORT(Accessor, class_children, "class-children");
VOB_EXPORT(Function, class_children_setter, "class-children-setter");
VOB_EXPORT(Accessor, class_gens, "class-gens");
VOB_EXPORT(Function, class_gens_setter, "class-gens-setter");
VOB_EXPORT(Accessor, class_mets, "class-mets");
VOB_EXPORT(Function, class_mets_setter, "class-mets-setter");
VOB_EXPORT(Accessor, class_forward, "class-forward");
VOB_EXPORT(Function, class_forward_setter, "class-forward-setter");
VOB_EXPORT(Accessor, class_id, "class-id");
VOB_EXPORT(Accessor, class_row, "class-row");
VOB_EXPORT(Accessor, type_object, "type-object");
VOB_EXPORT(Accessor, type_class, "type-class");
VOB_EXPORT(Accessor, union_elts, "union-elts");
VOB_EXPORT(Accessor, product_elts, "product-elts");
VOB_EXPORT(Accessor, prop_owner, "prop-owner");
VOB_EXPORT(Accessor, prop_getter, "prop-getter");
VOB_EXPORT(Accessor, prop_setter, "prop-setter");
VOB_EXPORT(Accessor, prop_type, "prop-type");
VOB_EXPORT(Accessor, prop_init, "prop-init");
VOB_EXPORT(Accessor, gen_cache_missable_p, "gen-cache-missable?");
VOB_EXPORT(Accessor, gen_cache_arg_pos, "gen-cache-arg-pos");
VOB_EXPORT(Accessor, gen_cache_singletons, "gen-cache-singletons");
VOB_EXPORT(Accessor, gen_cache_classes, "gen-cache-classes");
VOB_EXPORT(Accessor, sig_specs, "sig-specs");
VOB_EXPORT(Function, sig_specs_setter, "sig-specs-setter");
VOB_EXPORT(Accessor, sig_nary_p, "sig-nary?");
VOB_EXPORT(Function, sig_nary_p_setter, "sig-nary?-setter");
VOB_EXPORT(Accessor, sig_arity, "sig-arity");
VOB_EXPORT(Function, sig_arity_setter, "sig-arity-setter");
VOB_EXPORT(Accessor, sig_val, "sig-val");
VOB_EXPORT(Function, sig_val_setter, "sig-val-setter");
VOB_EXPORT(Accessor, sig_unification_vars, "sig-unification-vars");
VOB_EXPORT(Function, sig_unification_vars_setter, "sig-unification-vars-setter");
VOB_EXPORT(Accessor, fun_info_name, "fun-info-name");
VOB_EXPORT(Function, fun_info_name_setter, "fun-info-name-setter");
VOB_EXPORT(Accessor, fun_info_names, "fun-info-names");
VOB_EXPORT(Function, fun_info_names_setter, "fun-info-names-setter");
VOB_EXPORT(Accessor, fun_info_src_loc, "fun-info-src-loc");
VOB_EXPORT(Function, fun_info_src_loc_setter, "fun-info-src-loc-setter");
VOB_EXPORT(Accessor, fun_info_src, "fun-info-src");
VOB_EXPORT(Function, fun_info_src_setter, "fun-info-src-setter");
VOB_EXPORT(Accessor, fun_info_count, "fun-info-count");
VOB_EXPORT(Function, fun_info_count_setter, "fun-info-count-setter");
VOB_EXPORT(Accessor, fun_info_inlineable_p, "fun-info-inlineable?");
VOB_EXPORT(Function, fun_info_inlineable_p_setter, "fun-info-inlineable?-setter");
VOB_EXPORT(Accessor, fun_code, "fun-code");
VOB_EXPORT(Accessor, fun_sig, "fun-sig");
VOB_EXPORT(Function, fun_sig_setter, "fun-sig-setter");
VOB_EXPORT(Accessor, fun_info, "fun-info");
VOB_EXPORT(Function, fun_info_setter, "fun-info-setter");
VOB_EXPORT(Accessor, fun_env, "fun-env");
VOB_EXPORT(Accessor, fun_mets, "fun-mets");
VOB_EXPORT(Function, fun_mets_setter, "fun-mets-setter");
VOB_EXPORT(Accessor, fun_cache, "fun-cache");
VOB_EXPORT(Accessor, opts_location, "opts-location");
VOB_EXPORT(Accessor, opts_count, "opts-count");
VOB_EXPORT(Accessor, opts_tup_storage, "opts-tup-storage");

// Constants. Native code says `True`, `False`, `Nil` and `Unset`, which no program can assign.
VOB_EXPORT(Value, nil, "nil");
VOB_EXPORT(Value, nul_prop, "nul-prop");
VOB_EXPORT(Value, k_num_int_bits, "$num-int-bits");
VOB_EXPORT(Value, k_max_int, "$max-int");
VOB_EXPORT(Value, k_min_int, "$min-int");
VOB_PRIVATE(Value, sys_true, "%true");
VOB_PRIVATE(Value, sys_false, "%false");
VOB_PRIVATE(Value, one_nil, "one-nil");
VOB_PRIVATE(Value, boot_nul, "nul");
VOB_PRIVATE(Value, sys_snul, "%snul");
VOB_PRIVATE(Value, sys_tnul, "%tnul");
VOB_PRIVATE(Value, sys_rnul, "%rnul");
VOB_PRIVATE(Value, k_direct_object_class, "$direct-object-class");
VOB_PRIVATE(Value, k_gen_cache_singletons_offset, "$gen-cache-singletons-offset");
VOB_PRIVATE(Value, k_gen_cache_classes_offset, "$gen-cache-classes-offset");
VOB_PRIVATE(Value, sys_met_prop_len, "%met-prop-len");

// The state of the boot.
VOB_PRIVATE(Value, sys_classes_ready_p, "%classes-ready?");
VOB_PRIVATE(Value, sys_symbols_ready_p, "%symbols-ready?");
VOB_PRIVATE(Value, sys_star_used_symbols_too_early_star, "%*used-symbols-too-early*");
VOB_PRIVATE(Value, sys_symbols, "%symbols");
VOB_PRIVATE(Value, sys_star_start_running_at_star, "%*start-running-at*");
VOB_PRIVATE(Value, the_early_classes, "*early-classes*");
VOB_EXPORT(Value, the_restarts_ok_p, "*restarts-ok?*");
VOB_PRIVATE(Function, sys_prop_offset, "%prop-offset");
VOB_PRIVATE(Function, sys_early_dispatch, "%early-dispatch");
VOB_PRIVATE(Function, sys_patch_early_generic, "%patch-early-generic");
VOB_PRIVATE(Function, sys_add_met, "%add-met");
VOB_PRIVATE(Function, sys_add_prop, "%add-prop");
VOB_PRIVATE(Function, sys_collect_direct_props, "%collect-direct-props");
VOB_PRIVATE(Function, sys_finalize_props_bang, "%finalize-props!");

// Macros wait in these lists until the evaluator fills `%%macro`.
VOB_PRIVATE(Value, the_macros_ok_p, "*macros-ok?*");
VOB_PRIVATE(Value, the_boot_macro_module_names, "*boot-macro-module-names*");
VOB_PRIVATE(Value, the_boot_macro_names, "*boot-macro-names*");
VOB_PRIVATE(Value, the_boot_macro_expanders, "*boot-macro-expanders*");
VOB_PRIVATE(Function, sys_sys_macro, "%%macro");

// Functions.
VOB_EXPORT(Function, not_, "not");
VOB_EXPORT(Function, fab_pair, "fab-pair");
VOB_EXPORT(Function, fab_sym, "fab-sym");
VOB_EXPORT(Function, tup, "tup");
VOB_EXPORT(Function, t_star, "t*");
VOB_EXPORT(Function, unexec, "unexec");
VOB_EXPORT(Function, app_filename, "app-filename");
VOB_EXPORT(Function, app_args, "app-args");
VOB_PRIVATE(Function, at_at_eq_eq, "@@==");
VOB_PRIVATE(Function, at_at_nul_p, "@@nul?");
VOB_PRIVATE(Function, at_rev_bang, "@rev!");
VOB_PRIVATE(Function, at_all_p, "@all?");
VOB_PRIVATE(Function, at_all2_p, "@all2?");
VOB_PRIVATE(Function, at_elt, "@elt");
VOB_PRIVATE(Function, at_fill, "@fill");
VOB_PRIVATE(Function, at_any_p, "@any?");
VOB_PRIVATE(Function, at_map, "@map");
VOB_PRIVATE(Function, at_pick, "@pick");
VOB_PRIVATE(Function, at_do, "@do");
VOB_PRIVATE(Function, at_alter, "@alter");
VOB_PRIVATE(Function, at_fab, "@fab");
VOB_PRIVATE(Function, at_fold, "@fold");
VOB_PRIVATE(Function, at_rev, "@rev");
VOB_PRIVATE(Function, at_cat2, "@cat2");
VOB_PRIVATE(Function, at_find, "@find");
VOB_PRIVATE(Function, at_mem_p, "@mem?");
VOB_PRIVATE(Function, at_del_dups, "@del-dups");
VOB_PRIVATE(Function, at_opts_as_lst, "@opts-as-lst");
VOB_PRIVATE(Function, at_lst, "@lst");
VOB_PRIVATE(Function, at_tany_p, "@tany?");
VOB_PRIVATE(Function, at_tall2_p, "@tall2?");
VOB_PRIVATE(Function, at_tup, "@tup");
VOB_PRIVATE(Function, at_type_equal_p, "@type-equal?");
VOB_PRIVATE(Function, at_subtype_p, "@subtype?");
VOB_PRIVATE(Function, at_may_isa_p, "@may-isa?");

// Filled by vob/fun, vob/types and the compiler.
VOB_PRIVATE(Function, sys_dispatch, "%dispatch");
VOB_EXPORT(Function, subtype_p, "subtype?");
VOB_EXPORT(Function, isa_p, "isa?");
VOB_EXPORT(Function, order_specs, "order-specs");
VOB_EXPORT(Function, may_isa_p, "may-isa?");
VOB_PRIVATE(Function, at_lit, "@lit");

// Filled by vob/conditions.
VOB_EXPORT(Function, sys_with_monitor, "%with-monitor");
VOB_EXPORT(Function, error, "error");
VOB_EXPORT(Function, arity_error, "arity-error");
VOB_EXPORT(Function, narity_error, "narity-error");
VOB_EXPORT(Function, type_error, "type-error");
VOB_EXPORT(Function, unknown_function_error, "unknown-function-error");
VOB_EXPORT(Function, argument_type_error, "argument-type-error");
VOB_EXPORT(Function, return_type_error, "return-type-error");
VOB_EXPORT(Function, ambiguous_method_error, "ambiguous-method-error");
VOB_EXPORT(Function, no_applicable_methods_error, "no-applicable-methods-error");
VOB_EXPORT(Function, no_next_methods_error, "no-next-methods-error");
VOB_EXPORT(Function, cpl_error, "cpl-error");
VOB_EXPORT(Function, syntax_error, "syntax-error");
VOB_EXPORT(Function, internal_error, "internal-error");
VOB_EXPORT(Function, assert_error, "assert-error");
VOB_EXPORT(Function, arithmetic_error, "arithmetic-error");
VOB_EXPORT(Function, stack_overflow_error, "stack-overflow-error");
VOB_EXPORT(Function, range_error, "range-error");
VOB_EXPORT(Function, file_opening_error, "file-opening-error");
VOB_EXPORT(Function, property_unbound_error, "property-unbound-error");
VOB_EXPORT(Function, property_not_found_error, "property-not-found-error");
VOB_EXPORT(Function, property_type_error, "property-type-error");
VOB_EXPORT(Function, as_error, "as-error");
VOB_EXPORT(Function, keyboard_interrupt, "keyboard-interrupt");

// The special forms, which get their handlers from eval/ast.
VOB_EXPORT_MACRO("if", "seq", "%raw", "quote", "set", "dv", "d.", "ddv", "ds", "dss", "dm", "dg",
                 "df", "fun", "bound?", "let", "def", "loc", "rep", "esc", "fin", "try", "dc",
                 "dp!", "dp", "ct", "ct-also", "dl", "quasiquote", "macro-expand", "mif", "export",
                 "use", "use/mangle", "use/include", "use/library", "use/export", "c-ment",
                 "c-expr");

// What vrt.h supplies to compiled code.
VOB_EXPORT_PRIMITIVE("%next-methods", "%fun-reg");
VOB_PRIVATE_PRIMITIVE("%ib", "%iu", "%int", "%chr", "%cb", "%bb", "%lb", "%lu", "%flo", "%fb",
                      "%fu", "%sb", "%sb-with-len", "%pair", "%opts", "%raw-alloc", "%object-of",
                      "%clone", "%%rfab", "%%tfab", "%%sfab", "%%list", "%%sym", "%lit", "%macro",
                      "%sig", "%fab-sig", "%src-loc", "%fun-info", "%fab-gen",
                      "%next-methods-reg-setter", "%stack-reg", "%sp-reg", "%sp-reg-setter",
                      "%fp-reg", "%fp-reg-setter", "%unlink-stack", "%allocate-stack",
                      "%fab-dyn-var", "%dyn-var-val", "%dyn-var-val-setter",
                      "%build-runtime-modules", "%process-module", "%app-filename", "%app-args",
                      "%unexec", "%do-stack-frames", "%break", "%invoke-debugger");
VOB_PRIVATE_PRIMITIVE("%class", "%sym", "%singleton", "%product", "%%prop", "%gen-cache",
                      "%opts-tup", "%gen", "%fab-gen/code", "%class-children-setter",
                      "%class-gens-setter", "%class-mets-setter", "%class-forward-setter",
                      "%class-id-setter", "%class-row-setter", "%%len", "%rev!", "%cat2",
                      "%str-eq?", "@add", "@add-new", "@singleton-isa?", "%fab-sym",
                      "%compute-ancestors", "%define-parents", "%patch-early-generics", "%vsp",
                      "%vfp", "%vpc", "%vfn", "%vnm", "%vsp-setter", "%vfp-setter", "%vpc-setter",
                      "%vfn-setter", "%vnm-setter", "%stack-check-reg?", "%stack-check-reg?-setter",
                      "%met", "%fab-met", "%fab-met-inlineable", "%%check-call-types",
                      "%check-type", "%fun-val-check-type");

}  // namespace vob
