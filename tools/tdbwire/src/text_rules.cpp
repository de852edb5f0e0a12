/*
 * Case-insensitive search, containment and removal of a word, plus dropping one trailing zero, for
 * ASCII text. FindIgnoringCase serves both containment and removal, so the two always agree on
 * where a word is found.
 */
#include "text_rules.h"

#include <algorithm>

namespace tdbwire {
namespace {

// ASCII letters only: the keys looked for are ASCII, and no other letter turns into one.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringCase(char a, char b) { return AsciiUpper(a) == AsciiUpper(b); }

std::size_t FindIgnoringCase(string_view text, string_view word) {
  const auto found = std::search(text.begin(), text.end(), word.begin(), word.end(), SameIgnoringCase);
  // An empty word matches at position 0. It is therefore contained in any text, and removing it
  // leaves the text unchanged.
  return found == text.end() && !word.empty() ? string_view::npos : static_cast<std::size_t>(found - text.begin());
}

}  // namespace

std::string DropOneTrailingZero(string_view text) {
  if (!text.empty() && text.back() == '0') text.remove_suffix(1);
  return std::string(text);
}

bool ContainsIgnoringCase(string_view text, string_view word) {
  return FindIgnoringCase(text, word) != string_view::npos;
}

std::string RemoveFirstIgnoringCase(string_view text, string_view word) {
  std::string result(text);
  const std::size_t at = FindIgnoringCase(text, word);
  if (at != string_view::npos) result.erase(at, word.size());
  return result;
}

}  // namespace tdbwire
