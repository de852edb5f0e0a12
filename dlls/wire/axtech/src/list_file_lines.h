#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace axtech {

// The lines of the host's material and wire list files as the selection dialog reads them,
// each line as host::TextModeLines cuts the file.

struct ListFileEntry {
  int key = 0;
  std::string name;
  std::string diameter;  // wire lines: the text after the quoted field, else inside its "<>"
};

// A material list line, "'Name'   key": the name is everything between the line's first and
// last apostrophe (trimmed), the key follows the last. Nothing for the header line (it holds
// "***") and for a line without an apostrophe. With a single apostrophe the name is empty and
// the key is read from the whole line.
std::optional<ListFileEntry> ParseMaterialLine(std::string_view line);
// A wire list line, "key 'Name <diameter>' diameter": nothing for the header line and for a line
// without an apostrophe. The field between the first and last apostrophe ends its name at its
// last " <", trimmed; without a "<" the name stays as the field stands. With a single
// apostrophe the name is empty.
std::optional<ListFileEntry> ParseWireLine(std::string_view line);

}  // namespace axtech
