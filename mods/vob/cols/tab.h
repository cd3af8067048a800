// Hash tables. A table keeps its entries in a store: one raw vector divided into buckets of key
// cells and value cells, probed by double hashing with a pair of twin primes as the moduli.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/cols/tab",
           uses("vob/boot", "vob/fun", "vob/class", "vob/macros", "vob/types", "vob/any", "vob/log",
                "vob/chr", "vob/mag", "vob/math", "vob/packer", "vob/cols/col", "vob/cols/colx",
                "vob/cols/map", "vob/cols/seq", "vob/cols/seqx", "vob/cols/flat", "vob/cols/rep",
                "vob/cols/tup", "vob/cols/lst", "vob/cols/str"));

// Tables. `<tab>` itself is a variable of vob/cols/col, whose `map` collects into one.
VOB_EXPORT(Class, Set, "<set>");
VOB_EXPORT(Class, StrTab, "<str-tab>");
VOB_EXPORT(Accessor, tab_growth_factor, "tab-growth-factor");
VOB_EXPORT(Accessor, tab_growth_threshold, "tab-growth-threshold");
VOB_EXPORT(Accessor, tab_shrink_threshold, "tab-shrink-threshold");
VOB_PRIVATE(Accessor, sys_count, "%count");
VOB_PRIVATE(Function, sys_count_setter, "%count-setter");
VOB_PRIVATE(Accessor, sys_vector, "%vector");
VOB_PRIVATE(Function, sys_vector_setter, "%vector-setter");
VOB_PRIVATE(Function, tab_keys, "tab-keys");
VOB_PRIVATE(Value, the_debug_tables_p, "*debug-tables?*");

// Hashing and comparing keys.
VOB_EXPORT(Function, tab_hash, "tab-hash");
VOB_EXPORT(Function, id_hash, "id-hash");
VOB_PRIVATE(Function, rot, "rot");
VOB_EXPORT(Function, case_insensitive_string_hash, "case-insensitive-string-hash");
VOB_EXPORT(Function, case_insensitive_string_equal, "case-insensitive-string-equal");

// The store.
VOB_PRIVATE(Class, TabVec, "<tab-vec>");
VOB_PRIVATE(Accessor, sys_vacated, "%vacated");
VOB_PRIVATE(Function, sys_vacated_setter, "%vacated-setter");
VOB_PRIVATE(Accessor, sys_primary_modulus, "%primary-modulus");
VOB_PRIVATE(Accessor, sys_secondary_modulus, "%secondary-modulus");
VOB_PRIVATE(Accessor, sys_n_buckets, "%n-buckets");
VOB_PRIVATE(Accessor, sys_bucket_depth, "%bucket-depth");
VOB_PRIVATE(Accessor, sys_data, "%data");
VOB_PRIVATE(Function, sys_data_setter, "%data-setter");
VOB_PRIVATE(Value, k_nul_cell_marker, "$nul-cell-marker");
VOB_PRIVATE(Value, k_vacated_cell_marker, "$vacated-cell-marker");
VOB_PRIVATE(Function, fab_tab_vec, "fab-tab-vec");
VOB_PRIVATE(Function, at_fill_bang, "@fill!");
VOB_PRIVATE(Function, clr_bang, "clr!");

// Sizing and growth.
VOB_PRIVATE(Value, the_twin_primes, "*twin-primes*");
VOB_PRIVATE(Function, choose_table_geometry, "choose-table-geometry");
VOB_PRIVATE(Function, grow_table, "grow-table");
VOB_PRIVATE(Function, rehash_table, "rehash-table");
VOB_PRIVATE(Function, copy_to_new_vector, "copy-to-new-vector");

// The enumerator: a store, a bucket and a slot in it. Every walk ends at `$fin-enum`.
VOB_PRIVATE(Class, TabEnum, "<tab-enum>");
VOB_PRIVATE(Accessor, at_vec, "@vec");
VOB_PRIVATE(Function, at_vec_setter, "@vec-setter");
VOB_PRIVATE(Accessor, at_buc, "@buc");
VOB_PRIVATE(Function, at_buc_setter, "@buc-setter");
VOB_PRIVATE(Accessor, at_idx, "@idx");
VOB_PRIVATE(Function, at_idx_setter, "@idx-setter");
VOB_PRIVATE(Accessor, at_fin_p, "@fin?");
VOB_PRIVATE(Value, k_fin_enum, "$fin-enum");

VOB_REEXPORT("<tab>");

// The bodies of a table's `elt-or` and `elt-setter`, for callers that must not dispatch.
Value table_lookup(Value table, Value key, Value missing);
Value table_store(Value x, Value table, Value key);

// For a plain table beside a list whose own methods answer for it, where neither walk runs a
// program's code; otherwise null, and the generic way must answer. Whether the two are of one
// length and each entry equals the list's element at its key:
Value table_matches_list(Value table, Value list);
// Stores each entry at its key in the list; true.
Value table_into_list(Value list, Value table);

}  // namespace vob
