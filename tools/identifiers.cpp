/*
 * Turns a binding name into a C++ identifier: words_of splits it at hyphens and spells out marks,
 * and identifier_of joins the words, with underscores for a plain name and with capitals for one
 * in angle brackets.
 */
#include <cctype>

#include "declarations.h"

namespace records {
namespace {

const std::map<char, std::string> marks = {
    {'?', "p"},    {'!', "bang"},  {'%', "sys"}, {'@', "at"},   {'$', "k"},  {'*', "star"},
    {'+', "plus"}, {'/', "slash"}, {'<', "lt"},  {'>', "gt"},   {'=', "eq"}, {'~', "not"},
    {'.', "dot"},  {'&', "amp"},   {'|', "bar"}, {'^', "caret"}};

const std::map<std::string, std::string> numerals = {
    {"1", "one"}, {"1st", "first"}, {"2nd", "second"}, {"3rd", "third"}};

std::vector<std::string> words_of(const std::string& name) {
  std::vector<std::string> words(1);
  for (size_t i = 0; i < name.size(); ++i) {
    std::string mark;
    if (name.compare(i, 2, "->") == 0) {
      mark = "to";
      ++i;
    } else if (name[i] == '-') {
      // Only a hyphen at the end is spelled out; elsewhere it just parts two words, so list-ref
      // gives list and ref.
      if (i + 1 == name.size()) mark = "minus";
    } else if (marks.contains(name[i])) {
      mark = marks.at(name[i]);
    } else {
      words.back() += name[i];
      continue;
    }
    words.insert(words.end(), {mark, ""});
  }
  // Dropping the empty words also lets identifier_of rely on word[0].
  std::erase(words, "");
  return words;
}

bool strip(std::string& name, char open, char close) {
  // The size test keeps names such as * and <> whole, to be spelled out as marks.
  if (name.size() < 3 || name.front() != open || name.back() != close) return false;
  name = name.substr(1, name.size() - 2);
  return true;
}

}  // namespace

std::string identifier_of(std::string name) {
  const bool is_class = strip(name, '<', '>');
  // For example, *print-base* becomes the_print_base.
  if (!is_class && strip(name, '*', '*')) name = "the-" + name;
  std::string identifier;
  for (std::string word : words_of(name)) {
    if (identifier.empty() && numerals.contains(word)) word = numerals.at(word);
    if (is_class)
      word[0] = static_cast<char>(std::toupper(word[0]));
    else if (!identifier.empty())
      identifier += '_';
    identifier += word;
  }
  return identifier;
}

}  // namespace records
