/*
 * Scans the .h and .cpp files under a directory for VOB_ declarations, builds a Module from each
 * file that has a VOB_MODULE, and checks the modules against each other. Reader works in two
 * passes: read_source first fills modules_ and mains_ from the files, then identifiers are checked
 * and imports and exports resolved, since a module may use one whose file is read later. Problems
 * found in the second pass gather in problems_ and are thrown together at the end.
 */
#include "declarations.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <set>
#include <sstream>

namespace records {
namespace {

namespace fs = std::filesystem;

// One `VOB_...(...)` at the start of a line: its identifiers and its strings, in order.
struct Declaration {
  std::string keyword;
  std::vector<std::string> words, strings;
};

// VOB_EXPORT(Dynamic, foo, "foo"); gives the keyword VOB_EXPORT, the words Dynamic and foo, and
// the string foo without its quotes. A string is taken whole, so a semicolon inside it does not
// end the declaration.
Declaration parse_declaration(const std::string& text, size_t at) {
  const auto read_word = [&] {
    const size_t start = at;
    while (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_') ++at;
    return text.substr(start, at - start);
  };
  Declaration declaration{read_word(), {}, {}};
  while (at < text.size() && text[at] != ';' && text[at] != '{') {
    if (text[at] == '"') {
      const size_t end = text.find('"', at + 1);
      declaration.strings.push_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else if (text.compare(at, 2, "//") == 0) {
      at = text.find('\n', at);
    } else if (std::string word = read_word(); !word.empty()) {
      declaration.words.push_back(word);
    } else {
      ++at;
    }
  }
  return declaration;
}

std::vector<Declaration> declarations_in(const fs::path& file) {
  const std::string text = read_file(file);
  std::vector<Declaration> found;
  // The newline in the pattern restricts matches to the start of a line, which passes over
  // indented uses and #define lines. The increment steps past it to the keyword.
  for (size_t at = 0; (at = text.find("\nVOB_", at)) != std::string::npos;)
    found.push_back(parse_declaration(text, ++at));
  return found;
}

class Reader {
 public:
  Modules read(const fs::path& directory) {
    for (const auto& entry : fs::recursive_directory_iterator(directory))
      if (entry.path().extension() == ".h" || entry.path().extension() == ".cpp")
        read_source(entry.path(), entry.path().lexically_relative(directory));
    for (auto& [path, module] : modules_) {
      // VOB_MAIN may stand in another file than VOB_MODULE, so this has to wait until the files
      // are read.
      module.has_main = mains_.contains(path);
      check_identifiers(module);
      resolve(module);
    }
    if (!problems_.empty()) throw std::runtime_error(problems_);
    return modules_;
  }

 private:
  void complain(const Module& module, const std::string& problem) {
    problems_ += "mods/" + module.header.string() + ": " + problem + "\n";
  }

  void read_source(const fs::path& file, const fs::path& relative) {
    Module module;
    module.header = relative;
    for (const auto& [keyword, words, strings] : declarations_in(file)) {
      const bool exported = keyword.starts_with("VOB_EXPORT");
      if (keyword == "VOB_MAIN") {
        mains_.insert(strings.at(0));
      } else if (keyword == "VOB_MODULE") {
        module.path = strings.at(0);
        // The first string is the module's own path and the rest are the modules it uses; at(0)
        // has thrown if there are none, so begin() + 1 is valid.
        module.uses.assign(strings.begin() + 1, strings.end());
      } else if (keyword == "VOB_EXPORT" || keyword == "VOB_PRIVATE") {
        module.bindings.push_back({strings.at(0), words.at(0), words.at(1), exported});
      } else if (keyword.ends_with("_MACRO") || keyword.ends_with("_PRIMITIVE")) {
        for (const std::string& name : strings) module.bindings.push_back({name, "", "", exported});
      } else if (keyword.starts_with("VOB_REEXPORT")) {
        auto& list =
            keyword == "VOB_REEXPORT" ? module.reexported_names : module.reexported_modules;
        list.insert(list.end(), strings.begin(), strings.end());
      }
    }
    if (!module.path.empty()) modules_[module.path] = module;
  }

  void check_identifiers(const Module& module) {
    const std::string last_word = module.path.substr(module.path.rfind('/') + 1);
    for (const Binding& binding : module.bindings) {
      if (!binding.has_storage()) continue;
      const std::string plain = identifier_of(binding.name);
      const std::string prefixed = binding.name.starts_with('<') && binding.name.ends_with('>')
                                       ? identifier_of("<" + last_word + ">") + plain
                                       : identifier_of(last_word) + "_" + plain;
      const std::string& given = binding.identifier;
      // For map! in vob/list, the accepted identifiers are map_bang, map_bang_ and list_map_bang;
      // for <pair> there, they are Pair, Pair_ and ListPair.
      if (given != plain && given != plain + "_" && given != prefixed)
        complain(module, "the identifier of " + binding.name + " is " + plain + ", not " + given);
      // Identifiers have to be unique across modules, because the generated vob_variable_ symbols
      // are built from them alone. emplace keeps the first entry, so other points to the earlier
      // declarer.
      if (const auto [other, fresh] = identifiers_.emplace(given, module.path); !fresh)
        complain(module, given + " is also declared by " + other->second);
    }
  }

  // The module that owns `name` among `module` and all that it uses, directly or not.
  std::string find_owner(const Module& module, const std::string& name,
                         std::set<std::string>& seen) {
    // A module already visited is not searched again, so a cycle of uses ends.
    if (!seen.insert(module.path).second) return "";
    if (std::ranges::count(module.bindings, name, &Binding::name)) return module.path;
    for (const std::string& path : module.uses)
      if (modules_.contains(path))
        if (std::string owner = find_owner(modules_[path], name, seen); !owner.empty())
          return owner;
    return "";
  }

  // Works out the imports and exports, those of the used modules first.
  void resolve(Module& module) {
    // Marking the module before the recursion makes a cycle of uses end and resolves each module
    // once.
    if (!resolved_.insert(module.path).second) return;
    for (const std::string& path : module.uses) {
      if (!modules_.contains(path)) {
        complain(module, "there is no module " + path);
        continue;
      }
      Module& used = modules_[path];
      resolve(used);
      // insert keeps an existing entry, so the earliest used module wins when two export the same
      // name.
      module.imports.insert(used.exports.begin(), used.exports.end());
      if (std::ranges::count(module.reexported_modules, path))
        module.exports.insert(used.exports.begin(), used.exports.end());
    }
    for (const std::string& name : module.reexported_names) {
      std::set<std::string> seen;
      // A name that no used module exports can still be re-exported: the deeper search finds its
      // owner.
      const std::string owner =
          module.imports.contains(name) ? module.imports[name] : find_owner(module, name, seen);
      if (owner.empty())
        complain(module, "no used module owns " + name);
      else
        module.imports[name] = module.exports[name] = owner;
    }
    for (const Binding& binding : module.bindings) {
      if (const auto import = module.imports.find(binding.name); import != module.imports.end())
        complain(module, binding.name + " is already imported from " + import->second);
      if (binding.exported) module.exports[binding.name] = module.path;
    }
  }

  Modules modules_;
  std::set<std::string> mains_, resolved_;
  std::map<std::string, std::string> identifiers_;
  std::string problems_;
};

}  // namespace

// A file that cannot be opened gives an empty string, not an exception.
std::string read_file(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

Modules read_modules(const fs::path& directory) { return Reader().read(directory); }

}  // namespace records
