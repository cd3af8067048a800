// Classes: their ids, precedence lists and rows, their props, and the making of instances.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/class", uses("vob/boot", "vob/fun"));

VOB_EXPORT(Value, Parents, "<parents>");
VOB_EXPORT(Value, Props, "<props>");
VOB_EXPORT(Value, k_max_classes, "$max-classes");
VOB_EXPORT(Value, k_getter_not_found, "$getter-not-found");
VOB_EXPORT(Value, the_report_prop_unbound_errors_p, "*report-prop-unbound-errors?*");
VOB_PRIVATE(Value, the_next_class_id, "*next-class-id*");

VOB_EXPORT(Function, fab_class, "fab-class");
VOB_EXPORT(Function, init_class, "init-class");
VOB_EXPORT(Function, del_class, "del-class");
VOB_EXPORT(Function, class_ordered_ancestors, "class-ordered-ancestors");
VOB_EXPORT(Function, class_ordered_props, "class-ordered-props");
VOB_EXPORT(Function, forward_class, "forward-class");
VOB_EXPORT(Function, refab_class, "refab-class");
VOB_EXPORT(Function, update_instance_for_changed_class, "update-instance-for-changed-class");
VOB_PRIVATE(Function, at_class_ancestors, "@class-ancestors");
VOB_PRIVATE(Function, at_class_direct_props, "@class-direct-props");
VOB_PRIVATE(Function, at_do_descendents, "@do-descendents");
VOB_PRIVATE(Function, patch_early_classes, "patch-early-classes");

VOB_EXPORT(Function, sys_prop, "%prop");
VOB_EXPORT(Function, add_prop, "add-prop");
VOB_EXPORT(Function, finalize_props, "finalize-props");
VOB_EXPORT(Function, find_getter, "find-getter");
VOB_EXPORT(Function, find_setter, "find-setter");
VOB_EXPORT(Function, prop_offset, "prop-offset");
VOB_EXPORT(Function, prop_value, "prop-value");
VOB_EXPORT(Function, prop_value_setter, "prop-value-setter");
VOB_EXPORT(Function, prop_bound_p, "prop-bound?");
VOB_EXPORT(Function, sys_prop_unbound_error, "%prop-unbound-error");

VOB_EXPORT(Function, class_of, "class-of");
VOB_EXPORT(Function, props_of, "props-of");
VOB_EXPORT(Function, new_, "new");
VOB_EXPORT(Function, clone, "clone");
VOB_PRIVATE(Function, at_new, "@new");

// Whether `object` has a word for prop number `index` of its class. It has none for a prop that
// was added after it was made.
bool has_slot(Value object, int index);

}  // namespace vob
