// The operating system as programs see it: the clock, the environment, files and directories, and
// the building and loading of dynamic libraries. It also fixes where the system's own files lie.
#pragma once

#include "define/module.h"

namespace vob {

VOB_MODULE("vob/system", uses("vob", "vob/cols/str", "vob/boot", "vob/io/port"));

// The process and its environment.
VOB_PRIVATE_PRIMITIVE("%time", "%pid", "%os-name", "%os-val", "%os-val-setter");
VOB_EXPORT(Function, time, "time");
VOB_EXPORT(Function, os_name, "os-name");
VOB_EXPORT(Function, os_val, "os-val");
VOB_EXPORT(Function, os_val_setter, "os-val-setter");
VOB_EXPORT(Function, process_id, "process-id");

// Paths, which are plain strings, and the roots that they start from.
VOB_EXPORT(Value, the_path_separator, "*path-separator*");
VOB_PRIVATE(Function, base_path, "base-path");
VOB_PRIVATE(Function, fab_path, "fab-path");
VOB_EXPORT(Value, the_vob_root, "*vob-root*");
VOB_EXPORT(Value, the_vob_personal_root, "*vob-personal-root*");
VOB_EXPORT(Value, the_module_search_path, "*module-search-path*");
VOB_EXPORT(Value, the_vob_build_root, "*vob-build-root*");
VOB_EXPORT(Function, add_src_path, "add-src-path");
VOB_EXPORT(Function, add_vob_root_path, "add-vob-root-path");
VOB_EXPORT(Function, add_vob_personal_root_path, "add-vob-personal-root-path");
VOB_EXPORT(Function, add_tmp_path, "add-tmp-path");
VOB_EXPORT(Function, add_build_path, "add-build-path");

// File name extensions.
VOB_EXPORT(Value, the_vob_extension, "*vob-extension*");
VOB_PRIVATE(Value, the_vobc_extension, "*vobc-extension*");
VOB_EXPORT(Value, the_c_extension, "*c-extension*");
VOB_EXPORT(Value, the_obj_extension, "*obj-extension*");
VOB_EXPORT(Value, the_exe_extension, "*exe-extension*");
VOB_PRIVATE(Function, vob_filename_p, "vob-filename?");
VOB_EXPORT(Function, vob_filename, "vob-filename");
VOB_PRIVATE(Function, vobc_filename_p, "vobc-filename?");
VOB_EXPORT(Function, vobc_filename, "vobc-filename");
VOB_EXPORT(Function, c_filename, "c-filename");
VOB_EXPORT(Function, obj_filename, "obj-filename");
VOB_EXPORT(Function, exe_filename, "exe-filename");

// Files, and the choice between a module's source file and its compiled file.
VOB_PRIVATE_PRIMITIVE("%file-mtime", "%file-exists?", "%file-type", "%create-directory");
VOB_EXPORT(Function, file_mtime, "file-mtime");
VOB_EXPORT(Function, file_exists_p, "file-exists?");
VOB_EXPORT(Function, file_type, "file-type");
VOB_EXPORT(Function, create_directory, "create-directory");
VOB_EXPORT(Function, file_copy, "file-copy");
VOB_EXPORT(Function, find_vob_file_at, "find-vob-file-at");
VOB_EXPORT(Function, find_vob_file_in_path, "find-vob-file-in-path");

// Dynamic libraries.
VOB_EXPORT_PRIMITIVE("%compile", "%load");
VOB_EXPORT(Function, so_load, "so-load");

// What `%compile` and `%load` do. Each string of options is a run of pieces like " -Idirectory".
// The optimisation is a run of the C compiler's options for it, like "-O2 -DNAME". A file that was
// written to be built in `parts` is built in as many of them at once as there are processors for.
bool compile_library(const char* c_file, const char* library, const char* include_options,
                     const char* library_options, const char* optimisation = "-O2", int parts = 1);
Value load_library(const char* library);

// Tells a library that cannot be loaded from one whose code answers #f. Runs and prints nothing.
bool can_load_library(const char* library);

// Paths as lists of components: names, and the symbols root, up and current.
VOB_EXPORT(Class, PathnameError, "<pathname-error>");
VOB_PRIVATE(Function, pathname_error, "pathname-error");
VOB_EXPORT(Function, pathname_to_components, "pathname-to-components");
VOB_EXPORT(Function, components_to_pathname, "components-to-pathname");
VOB_EXPORT(Function, label_components, "label-components");
VOB_EXPORT(Function, hierarchical_components, "hierarchical-components");
VOB_EXPORT(Function, components_last, "components-last");
VOB_EXPORT(Function, components_basename, "components-basename");
VOB_EXPORT(Function, components_parent_directory, "components-parent-directory");
VOB_EXPORT(Function, parent_directory, "parent-directory");
VOB_EXPORT(Class, DirectoryError, "<directory-error>");
VOB_PRIVATE(Function, directory_error, "directory-error");
VOB_EXPORT(Function, probe_directory, "probe-directory");

}  // namespace vob
