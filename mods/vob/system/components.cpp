// Paths as lists of components, and the making of the directories along one. A list that begins
// with a list has that as its label (a volume, say), which every operation keeps in front.

#include "vob/support/raising.h"
#include "vob/system/internal.h"
#include "vob/vob.h"

namespace vob {
namespace {

struct SpecialComponent {
  const char* symbol;
  const char* piece;
};

// The table is read both ways. "/usr/.." splits into "", "usr" and "..", and becomes root, "usr",
// up; joining turns each symbol back into its piece.
constexpr SpecialComponent special_components[] = {{"root", ""}, {"up", ".."}, {"current", "."}};

// A piece outside the table stays a string. That is the mark of a real name, and the is_str tests
// further down rely on it to tell names from root, up and current.
Value component_of_piece(Value piece) {
  for (const SpecialComponent& special : special_components)
    if (as_text(piece) == special.piece) return intern(special.symbol);
  return piece;
}

Value piece_of_component(Value component) {
  for (const SpecialComponent& special : special_components)
    if (component == intern(special.symbol)) return special.piece;
  return component;
}

Value split_pathname(Value pathname) {
  // An empty pathname is refused before last looks for its final character.
  if (nul_p(pathname)) return pathname_error("Can't convert nul an pathname to components.");
  const Value separator = first(the_path_separator);
  // One trailing separator is dropped, so "a/b/" and "a/b" give the same list, and "/" is cut down
  // to the empty string.
  if (eq(last(pathname), separator)) pathname = sub(pathname, 0, block_length(pathname) - 1);
  return map_items(split(pathname, separator), component_of_piece);
}

Value join_components(Value components) {
  // No pathname stands for an empty list, so code that shortens a list must leave something in it;
  // see components_basename.
  if (is_end(components)) return pathname_error("Can't convert nul components to a pathname.");
  return join(map_items(components, piece_of_component), the_path_separator);
}

// The test for the end comes first, since an empty list has no head to look at.
bool has_label(Value components) { return !is_end(components) && head_of(components).is(Lst); }

// With the label ("v") in front of "a" and "b", the answer is "a" and "b". A list that holds
// nothing besides its label is an error, like an empty one.
Value hierarchical_part(Value components) {
  const Value part = has_label(components) ? tail_of(components) : components;
  if (!is_end(part)) return part;
  return pathname_error("Hierarchical portion of %= must not be nul.", components);
}

// The list must hold at least one component, or the index would be -1. If the last one is itself a
// list, only the label is there and no name follows it.
Value last_component(Value components) {
  const Value component = elt(components, count_items(components) - 1);
  return component.is(Lst) ? pathname_error("No filename in %=.", components) : component;
}

// Splits off the label, drops the last of the names and puts the label back. The last must be a
// string: root, up and current have no name to drop.
Value without_last_name(Value components) {
  const Value label = label_components(components), names = hierarchical_components(components);
  if (!last(names).is_str()) return pathname_error("Can't compute basename of %=.", components);
  const int count = count_items(names);
  // A single name leaves current rather than an empty list, which could not be joined: "a" gives
  // ".", while "a/b" gives "a".
  return cat(label, count == 1 ? lst("current"_sym) : sub(names, 0, count - 1));
}

// A name is dropped, but after up or current the parent can only be reached by another up: ".."
// becomes "../..", and "." becomes "./..". Root has no parent.
Value parent_components(Value components) {
  const Value component = components_last(components);
  if (component.is_str()) return components_basename(components);
  if (component == "root"_sym) return pathname_error("Can't calculate parent of root directory.");
  return cat(components, lst("up"_sym));
}

// Makes the missing directories along the components, from the outermost one inwards.
void ensure_directory(Value label, Value components) {
  // The label is kept apart during the recursion and put back here for each path, so the names
  // alone are shortened.
  Value path = components_to_pathname(cat(label, components));
  // The root alone is written as the empty string, which names nothing.
  if (nul_p(path)) path = the_path_separator;

  // An existing path ends the recursion. For "a/b" with neither made, the calls go through "a" to
  // ".", which exists; then "a" is created, and "a/b" after it.
  if (file_exists_p(path)) {
    if (file_type(path) != "directory"_sym) directory_error("%s is not a directory.\n", path);
  } else if (components_last(components).is_str()) {
    // The parent has to be there before create_directory is called for the path itself.
    ensure_directory(label, components_basename(components));
    create_directory(path);
  } else {
    // A missing path that ends in up or current names nothing that could be made, as with "a/.."
    // where "a" is missing.
    directory_error("Don't know how to create the directory %s.\n", path);
  }
}

}  // namespace

// The helpers above call one another through the function variables filled here, so none of them
// can be run before this.
void define_pathname_components() {
  define_class(PathnameError, {SimpleError});
  define_function(pathname_error, {{"msg", Str}, "args..."}, raising_with_message(PathnameError));

  const Parameters a_path = {{"components", Lst}};
  define_function(pathname_to_components, {{"pathname", Str}}, Lst, split_pathname);
  define_function(components_to_pathname, a_path, Str, join_components);
  define_function(label_components, a_path, Lst, [](Value components) {
    return has_label(components) ? lst(head_of(components)) : Nil;
  });
  define_function(hierarchical_components, a_path, Lst, hierarchical_part);
  define_function(components_last, a_path, last_component);
  define_function(components_basename, a_path, Lst, without_last_name);
  define_function(components_parent_directory, a_path, Lst, parent_components);
  // Goes from text to components and back: "a/b" gives "a", and ".." gives "../..".
  define_function(parent_directory, {{"name", Str}}, Str, [](Value name) {
    return components_to_pathname(components_parent_directory(pathname_to_components(name)));
  });

  define_class(DirectoryError, {FileOpeningError, SimpleError});
  // The name is used twice: as the file of the FileOpeningError, and as the argument for the %s in
  // the message.
  define_function(directory_error, {{"msg", Str}, {"name", Str}}, [](Value message, Value name) {
    return raise(DirectoryError, file_opening_error_filename, name, condition_message, message,
                 condition_arguments, lst(name));
  });
  define_function(probe_directory, {{"name", Str}}, [](Value name) {
    const Value components = pathname_to_components(name);
    const Value label = label_components(components);
    ensure_directory(label, hierarchical_components(components));
  });
}

}  // namespace vob
