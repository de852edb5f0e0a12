#include "platform/delimited_text.h"

#include <algorithm>

namespace platform {
namespace {

constexpr char kQuote = '"';

// Reads the quoted text that starts at line[at] (the opening quote); returns the position after
// the closing quote, or the end of the line.
std::size_t ReadQuoted(std::string_view line, std::size_t at, std::string& field) {
  ++at;
  while (at < line.size()) {
    if (line[at] != kQuote) {
      field += line[at++];
    } else if (at + 1 < line.size() && line[at + 1] == kQuote) {
      field += kQuote;
      at += 2;
    } else {
      return at + 1;
    }
  }
  return at;
}

}  // namespace

std::vector<std::string> SplitDelimitedText(std::string_view line, char delimiter) {
  std::vector<std::string> fields;
  if (line.empty()) return fields;
  std::size_t at = 0;
  while (true) {
    std::string field;
    if (at < line.size() && line[at] == kQuote) at = ReadQuoted(line, at, field);
    const std::size_t end = std::min(line.find(delimiter, at), line.size());
    field.append(line.substr(at, end - at));
    at = end;
    fields.push_back(std::move(field));
    if (at >= line.size()) break;
    ++at;  // past the delimiter; a delimiter at the very end still opens an empty field
  }
  return fields;
}

}  // namespace platform
