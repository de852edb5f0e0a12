#pragma once
#include <optional>
#include <string>
#include <string_view>

// The host's list files in the post-data folder ("matl<code>.lst", "wiret<code>.lst"), as every
// plug-in reads them. Names may hold apostrophes and "<" themselves, so a line's quoted field
// runs from its first to its last apostrophe.
namespace host {

enum class ListFile { Material, Wire };
// The path of a list file: the post-data folder (ending in its separator) followed by
// "matl" or "wiret", the country code (list-file suffix) and ".lst". Check the code with
// IsListFileCode first.
std::string ListFilePath(const std::string& postDataFolder, ListFile which, std::string_view code);

// The bytes of a list file, nothing when it cannot be read. A UTF-8 byte-order mark at its start
// (an editor saved the file so) is no part of its first line.
std::optional<std::string> ReadListFile(const std::string& path);
// The same for bytes already read.
std::string_view WithoutByteOrderMark(std::string_view bytes);

// What lies around a line's quoted field; nothing when the line has fewer than two apostrophes.
struct ListLineFields {
  std::string_view before;  // up to the first apostrophe
  std::string_view quoted;  // between the first and the last apostrophe
  std::string_view after;   // after the last apostrophe
};
std::optional<ListLineFields> SplitListLine(std::string_view line);

// The wire label of a wire line's quoted field ("Brass <0.25>"): up to the field's last " <"
// (else its last "<"), trimmed; a field without "<" is the label as it stands.
std::string WireLabelOfField(std::string_view quoted);

// Whether a country code (or list-file suffix) may name a list file in the post-data folder:
// no folder separator and no "..", so the file cannot land outside that folder.
bool IsListFileCode(std::string_view code);
// The message that refuses such a code, naming it.
std::string RefusedListFileCodeText(std::string_view code);

}  // namespace host
