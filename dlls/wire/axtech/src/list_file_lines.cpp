/*
 * Turns one line of the host's material or wire list file into a ListFileEntry, or into nothing
 * for the header line and for lines without an apostrophe. Both parsers take the quoted field and
 * the text after it from host::SplitListLine. When that yields no fields, they fall back to a key
 * alone.
 */
#include "list_file_lines.h"

#include "hostapi/list_files.h"
#include "platform/strings.h"

namespace axtech {

namespace {

bool IsHeader(std::string_view line) { return line.find("***") != std::string_view::npos; }

}  // namespace

std::optional<ListFileEntry> ParseMaterialLine(std::string_view line) {
  if (IsHeader(line) || line.find('\'') == std::string_view::npos) return std::nullopt;
  ListFileEntry entry;
  const auto fields = host::SplitListLine(line);
  if (!fields) {
    entry.key = platform::LeadingInt(line);
    return entry;
  }
  entry.name = platform::TrimWhiteSpace(fields->quoted);
  entry.key = platform::LeadingInt(fields->after);
  return entry;
}

std::optional<ListFileEntry> ParseWireLine(std::string_view line) {
  if (IsHeader(line)) return std::nullopt;
  const std::size_t first = line.find('\'');
  if (first == std::string_view::npos) return std::nullopt;
  ListFileEntry entry;
  // The key is read only from the text before the first apostrophe, so "12 'Brass <0.25>'" gives
  // 12 even when splitting fails.
  entry.key = platform::LeadingInt(line.substr(0, first));
  if (const auto fields = host::SplitListLine(line)) {
    entry.name = host::WireLabelOfField(fields->quoted);
    entry.diameter = platform::TrimWhiteSpace(fields->after);
    const std::size_t open = fields->quoted.rfind('<');
    const std::size_t close = fields->quoted.rfind('>');
    if (entry.diameter.empty() && open != std::string_view::npos && close != std::string_view::npos && close > open)
      entry.diameter = platform::TrimWhiteSpace(fields->quoted.substr(open + 1, close - open - 1));
  }
  return entry;
}

}  // namespace axtech
