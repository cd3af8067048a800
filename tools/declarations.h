// The declarations of the native modules, as read from their headers.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace records {

struct Binding {
  std::string name;
  std::string kind, identifier;  // empty for macros and primitives
  bool exported;

  bool has_storage() const { return !kind.empty(); }
};

// For each name, the path of the module that owns it.
using Owners = std::map<std::string, std::string>;

struct Module {
  std::string path;
  std::filesystem::path header;
  bool has_main = false;
  std::vector<std::string> uses, reexported_names, reexported_modules;
  std::vector<Binding> bindings;
  Owners imports, exports;
};

using Modules = std::map<std::string, Module>;

// Throws a list of what is wrong if the headers do not agree with each other.
Modules read_modules(const std::filesystem::path& directory);

std::string read_file(const std::filesystem::path& file);

// The C++ identifier of a name, by the rule in docs/native-modules.md.
std::string identifier_of(std::string name);

}  // namespace records
