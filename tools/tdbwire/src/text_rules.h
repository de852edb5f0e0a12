#pragma once
#include <string>
#include <string_view>

// Small text rules that the mapping lookups, the scan and the wire list share.
namespace tdbwire {

using std::string_view;

// Drops one "0" at the end, if there is one: 0.30 gives 0.3, 10 gives 1, 0 gives "".
std::string DropOneTrailingZero(string_view text);
// Whether text contains word with ASCII letters compared without regard to case.
bool ContainsIgnoringCase(string_view text, string_view word);
// The text with the first occurrence of word, found without regard to case, removed.
std::string RemoveFirstIgnoringCase(string_view text, string_view word);

}  // namespace tdbwire
