// Generic functions: adding methods, choosing and ordering those that apply, and the dispatcher
// with its caches. Everything here is a plain function, so none of it depends on dispatch.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/fun", uses("vob/boot"));

VOB_REEXPORT("%dispatch");

// Readers that go to the slots directly.
VOB_PRIVATE(Function, at_fun_names, "@fun-names");
VOB_PRIVATE(Function, at_fun_specs, "@fun-specs");
VOB_PRIVATE(Function, at_fun_nary_p, "@fun-nary?");
VOB_PRIVATE(Function, at_fun_arity, "@fun-arity");
VOB_PRIVATE(Function, at_fun_val, "@fun-val");
VOB_PRIVATE(Function, at_fun_unification_vars, "@fun-unification-vars");
// Exported for reading, while its setter is private to the module.
VOB_EXPORT(Function, at_fun_mets, "@fun-mets");
VOB_PRIVATE(Function, at_fun_mets_setter, "@fun-mets-setter");
VOB_PRIVATE(Value, Env, "<env>");
VOB_PRIVATE(Value, Specs, "<specs>");
VOB_PRIVATE(Value, Body, "<body>");
VOB_PRIVATE(Value, Mets, "<mets>");

// A function's signature and description.
VOB_EXPORT(Function, fun_spec, "fun-spec");
VOB_EXPORT(Function, fun_specs, "fun-specs");
VOB_EXPORT(Function, fun_nary_p, "fun-nary?");
VOB_EXPORT(Function, fun_arity, "fun-arity");
VOB_EXPORT(Function, fun_val, "fun-val");
VOB_EXPORT(Function, fun_name, "fun-name");
VOB_EXPORT(Function, fun_names, "fun-names");
VOB_EXPORT(Function, fun_src, "fun-src");
VOB_EXPORT(Function, fun_src_loc, "fun-src-loc");
VOB_EXPORT(Function, fun_count, "fun-count");
// Of the setters in this group, this one and the one for `fun-inlineable?` are exported. Those for
// the signature, names, code and source are private.
VOB_EXPORT(Function, fun_count_setter, "fun-count-setter");
VOB_EXPORT(Function, fun_inlineable_p, "fun-inlineable?");
VOB_EXPORT(Function, fun_inlineable_p_setter, "fun-inlineable?-setter");
VOB_PRIVATE(Function, fun_unification_vars, "fun-unification-vars");
VOB_PRIVATE(Function, fun_unification_vars_setter, "fun-unification-vars-setter");
// The dispatch cache is grown from the specializers and arity of the methods, so a path reflects
// the signatures as they stood when it was added.
VOB_PRIVATE(Function, fun_specs_setter, "fun-specs-setter");
VOB_PRIVATE(Function, fun_nary_p_setter, "fun-nary?-setter");
VOB_PRIVATE(Function, fun_arity_setter, "fun-arity-setter");
VOB_PRIVATE(Function, fun_val_setter, "fun-val-setter");
VOB_PRIVATE(Function, fun_name_setter, "fun-name-setter");
VOB_PRIVATE(Function, fun_names_setter, "fun-names-setter");
VOB_PRIVATE(Function, fun_src_setter, "fun-src-setter");
VOB_PRIVATE(Function, fun_src_loc_setter, "fun-src-loc-setter");
VOB_PRIVATE_MACRO("def-fun/sig-accessor", "def-fun/info-accessor");

// Making generics and adding methods.
VOB_EXPORT(Function, fab_gen, "fab-gen");
// Can run while another thread is extending the cache. For that reason `extend_cache` compares the
// list of methods again after its stores and empties the cache if it has changed.
VOB_EXPORT(Function, gen_add_met, "gen-add-met");
VOB_EXPORT(Function, sys_define_method, "%define-method");
VOB_PRIVATE(Function, gen_from_met, "gen-from-met");
VOB_PRIVATE(Function, fun_same_met_p, "fun-same-met?");
VOB_PRIVATE(Function, fun_congruent_p, "fun-congruent?");

// Choosing and ordering methods.
VOB_EXPORT(Function, met_app_p, "met-app?");
VOB_EXPORT(Function, ord_app_mets, "ord-app-mets");
VOB_EXPORT(Function, at_class_lt, "@class<");
VOB_EXPORT(Function, at_order_specs_class, "@order-specs-class");
VOB_PRIVATE(Function, at_order_specs, "@order-specs");
VOB_PRIVATE(Function, order_mets, "order-mets");
VOB_PRIVATE(Function, ord_app_mets_1, "ord-app-mets-1");
VOB_PRIVATE(Function, ord_app_mets_star, "ord-app-mets*");
VOB_PRIVATE(Function, met_app_unify, "met-app-unify");
// Its answer serves as the sorted methods of a miss. The head matters most: if that method is an
// accessor, the leaf of the cache can be a slot position in place of the list.
VOB_PRIVATE(Function, choose_methods, "choose-methods");

// The dispatch cache.
VOB_PRIVATE(Value, k_nul_assocs, "$nul-assocs");
// A pair made for this purpose, so by identity it differs from every other list.
VOB_PRIVATE(Value, k_missed_dispatch, "$missed-dispatch");
// The argument that a node tests. Positions at which every candidate takes `Any` get no node, so
// if only the third argument of a generic is specialized, the root has position 2.
VOB_PRIVATE(Function, at_gen_cache_arg_pos, "@gen-cache-arg-pos");
VOB_PRIVATE(Function, at_gen_cache_arg_pos_setter, "@gen-cache-arg-pos-setter");
// Entries keyed by the argument itself. The object of each singleton type is put in when the node
// is made, marked `Unexplored`, so that such an argument is not mistaken for an ordinary member of
// its class.
VOB_PRIVATE(Function, at_gen_cache_singletons, "@gen-cache-singletons");
VOB_PRIVATE(Function, at_gen_cache_singletons_setter, "@gen-cache-singletons-setter");
// Entries keyed by the argument's class. This table starts empty and gains a key when a call first
// brings a class there.
VOB_PRIVATE(Function, at_gen_cache_classes, "@gen-cache-classes");
VOB_PRIVATE(Function, at_gen_cache_classes_setter, "@gen-cache-classes-setter");
// Answers a new table and leaves the old one as it was, so a thread still reading the old one is
// not disturbed. Adding a third entry gives 16 slots, or 8 pairs; a key already present gets the
// new value.
VOB_PRIVATE(Function, at_cache_add, "@cache-add");
VOB_PRIVATE(Function, at_specd_args, "@specd-args");
VOB_PRIVATE(Function, at_singleton_spec_p, "@singleton-spec?");
VOB_PRIVATE(Function, at_subclass_spec_p, "@subclass-spec?");
VOB_PRIVATE(Function, at_union_spec_p, "@union-spec?");
VOB_PRIVATE(Function, at_precise_spec_p, "@precise-spec?");
VOB_PRIVATE(Function, at_mets_unspecialized_at_p, "@mets-unspecialized-at?");
VOB_PRIVATE(Function, at_prune_mets_by_type_at, "@prune-mets-by-type-at");
VOB_PRIVATE(Function, at_mets_specs_at, "@mets-specs-at");
VOB_PRIVATE(Function, at_mets_singletons_at, "@mets-singletons-at");
VOB_PRIVATE(Function, at_mets_subclasses_at, "@mets-subclasses-at");
// True if a candidate has a subclass type at the position. An argument that is a class must then
// be looked up by itself, since its own class does not tell which subclass types it fits.
VOB_PRIVATE(Function, requires_singleton_prec, "requires-singleton-prec");
VOB_PRIVATE(Function, method_accessor_offset, "method-accessor-offset");
// Answers the node it is given if that has the right position and valid tables, and otherwise
// makes a new one.
VOB_PRIVATE(Function, ensure_singleton_cache, "ensure-singleton-cache");
// Starts at position 0 and goes on through `gen-lookup-miss-1`, which works down the positions.
// The `-using` form handles one table of one node, with a key that the caller chose.
VOB_PRIVATE(Function, gen_lookup_miss, "gen-lookup-miss");
VOB_PRIVATE(Function, gen_lookup_miss_1, "gen-lookup-miss-1");
VOB_PRIVATE(Function, gen_lookup_miss_1_using, "gen-lookup-miss-1-using");

// Slots by position.
VOB_EXPORT(Function, prop_value_at, "prop-value-at");
VOB_EXPORT(Function, prop_value_at_setter, "prop-value-at-setter");
VOB_EXPORT(Function, prop_bound_at_p, "prop-bound-at?");

// Filled by vob/conditions.
VOB_EXPORT(Class, ReplaceGenericRestart, "<replace-generic-restart>");
VOB_EXPORT(Class, SimpleHandlerInfo, "<simple-handler-info>");
VOB_EXPORT(Accessor, handler_info_message, "handler-info-message");
VOB_EXPORT(Accessor, handler_info_arguments, "handler-info-arguments");
// Gets its function from the raising functions of vob/conditions, along with the other errors
// about calls.
VOB_EXPORT(Function, incongruent_method_error, "incongruent-method-error");

}  // namespace vob
