#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The two plug-ins cut a list file into lines as their originals read it, and that differs on
// purpose: the ONA dialog reads like a text-mode reader with a 4096-byte buffer, Fanuc's material
// list one whole line per line feed. A line of 5000 characters is two lines to the one and one
// to the other; the ONA reader keeps each line's line feed, the Fanuc reader drops it.

// The bytes cut as a text-mode line reader with a 4096-byte buffer cuts them: CR LF read as LF,
// each piece ends after its line feed or after 4095 characters; a last piece without a line
// feed is a line too. A CR that no LF follows stays in the line.
std::vector<std::string> TextModeLines(std::string_view bytes);
// The bytes cut at each line feed, whatever the length: without the line feed and without a CR
// just before it (or at the very end). Nothing follows a final line feed; an empty line between
// two line feeds is a line.
std::vector<std::string> WholeLines(std::string_view bytes);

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
