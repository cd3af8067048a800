// Where the system's files lie and what they are called.

#include "vob/system/internal.h"
#include "vob/vob.h"

namespace vob {
namespace {

// Scans back to the last separator and keeps it: "a/b.c" gives "a/". A name without one gives the
// empty string, as does an empty name.
Value directory_part(Value filename) {
  const Value separator = first(the_path_separator);
  for (int i = block_length(filename) - 1; i >= 0; --i)
    if (eq(bytes_of(filename)[i], separator)) return sub(filename, 0, i + 1);
  return "";
}

// An empty setting stands for the current directory.
Value root_named_by(const char* variable) {
  const Value setting = os_val(variable);
  return nul_p(setting) ? Value(".") : setting;
}

// The roots are read from the environment once. The functions below look at the root variables on
// each call, so a later assignment reaches them, but the search path holds finished strings and
// stays as it was.
void define_roots() {
  the_vob_root = root_named_by("VOB_ROOT");
  the_vob_personal_root = fab_path(os_val("HOME"), ".vob");
  // Earlier entries win: personal modules hide local ones, which hide those of the root itself.
  the_module_search_path =
      lst("", fab_path(the_vob_personal_root, "mods"), fab_path(the_vob_root, "local", "mods"),
          fab_path(the_vob_root, "mods"));
  the_vob_build_root = root_named_by("VOB_BUILD_ROOT");

  define_method(add_src_path, {"relpath"}, Str,
                [](Value relpath) { return fab_path(the_vob_build_root, "src", relpath); });
  define_method(add_vob_root_path, {"relpath"}, Str,
                [](Value relpath) { return fab_path(the_vob_root, relpath); });
  define_method(add_vob_personal_root_path, {"relpath"}, Str,
                [](Value relpath) { return fab_path(the_vob_personal_root, relpath); });
  // The empty first piece yields the leading separator: "x" becomes "/tmp/x".
  define_method(add_tmp_path, {"relpath"}, Str,
                [](Value relpath) { return fab_path("", "tmp", relpath); });
  define_method(add_build_path, {"builddir", "relpath"}, Str, [](Value builddir, Value relpath) {
    return fab_path(the_vob_build_root, "c", builddir, relpath);
  });
}

// The extensions are passed by address, since programs may assign them.
void define_module_filename(FunctionVariable& test, FunctionVariable& maker,
                            const Value* extension) {
  define_function(test, {{"name", Str}}, Log,
                  [extension](Value name) { return suffix_p(name, *extension); });
  // A name that already has the extension is left alone, so the maker can be applied twice: "a"
  // gives "a.vob", and "a.vob" stays.
  define_function(maker, {{"name", Str}}, Str, [&test, extension](Value name) {
    return test(name) ? name : cat(name, *extension);
  });
}

// Appends without a test, unlike the module names: "a.c" would become "a.c.c". With the empty
// extension of executables the name comes back unchanged.
void define_product_filename(FunctionVariable& maker, const Value* extension) {
  define_function(maker, {{"name", Str}}, Str,
                  [extension](Value name) { return cat(name, *extension); });
}

void define_extensions() {
  the_vob_extension = ".vob";
  the_vobc_extension = ".vobc";
  the_c_extension = ".c";
  the_obj_extension = ".o";
  the_exe_extension = "";

  define_module_filename(vob_filename_p, vob_filename, &the_vob_extension);
  define_module_filename(vobc_filename_p, vobc_filename, &the_vobc_extension);
  define_product_filename(c_filename, &the_c_extension);
  define_product_filename(obj_filename, &the_obj_extension);
  define_product_filename(exe_filename, &the_exe_extension);
}

// Looks for the source and the compiled file of one module in one directory, and answers #f if
// neither exists. If only one does, it is taken whatever its age.
Value module_file_at(Value fname, Value dir) {
  const Value path = fab_path(dir, fname);
  const Value source = vob_filename(path), compiled = vobc_filename(path);
  const Value has_source = file_exists_p(source), has_compiled = file_exists_p(compiled);
  if (!has_compiled) return has_source ? source : False;
  if (!has_source) return compiled;
  // With both present, an extension written out in the name decides before the times are compared.
  if (vob_filename_p(path)) return source;
  if (vobc_filename_p(path)) return compiled;
  // The source must be strictly newer to win; on equal times the compiled file is taken.
  return gt(file_mtime(source), file_mtime(compiled)) ? source : compiled;
}

// The first directory with either file settles it, even if a later one holds a newer file. Times
// are compared only within a directory.
Value module_file_in_path(Value fname, Value dirs) {
  for (Value dir : elements(dirs))
    if (const Value file = find_vob_file_at(fname, dir)) return file;
  return False;
}

}  // namespace

// The order matters: fab_path joins with the separator, and define_roots calls fab_path while it
// runs.
void define_paths() {
  the_path_separator = "/";
  define_method(base_path, {{"filename", Str}}, Str, directory_part);
  define_method(fab_path, {"components..."}, Str,
                [](Rest components) { return join(components.list(), the_path_separator); });
  define_roots();
  define_extensions();
}

void define_module_file_search() {
  // The result type t_p(Str) admits #f beside a string, for a module that is not found.
  define_function(find_vob_file_at, {{"fname", Str}, {"dir", Str}}, t_p(Str), module_file_at);
  define_function(find_vob_file_in_path, {{"fname", Str}, {"dirs", Col}}, t_p(Str),
                  module_file_in_path);
}

}  // namespace vob
