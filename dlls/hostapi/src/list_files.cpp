/*
 * Reads and splits the host's material and wire list files. ReadListFile loads a file's bytes and
 * drops a leading UTF-8 byte order mark. The bytes are then cut into lines in one of two ways:
 * TextModeLines copies a text-mode reader with a fixed buffer, and WholeLines ends lines only at
 * line feeds. SplitListLine and WireLabelOfField take a line apart. ListFilePath and
 * IsListFileCode build the file name from a country code and check that code.
 */
#include "hostapi/list_files.h"

#include "platform/files.h"
#include "platform/strings.h"

namespace host {
namespace {

constexpr std::size_t kTextModeLineBuffer = 4096;

}  // namespace

std::string ListFilePath(const std::string& postDataFolder, ListFile which, std::string_view code) {
  // The folder is joined as it stands, so it must end in its separator: folder "post/", Material
  // and code "de" give "post/matlde.lst".
  return postDataFolder + (which == ListFile::Material ? "matl" : "wiret") + std::string(code) + ".lst";
}

std::optional<std::string> ReadListFile(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  // WithoutByteOrderMark only detects the mark here: a shorter view means the 3-byte mark was
  // present, so those 3 bytes are erased from the owned string.
  if (bytes && WithoutByteOrderMark(*bytes).size() != bytes->size()) bytes->erase(0, 3);
  return bytes;
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kMark.size()) == kMark) bytes.remove_prefix(kMark.size());
  return bytes;
}

std::vector<std::string> TextModeLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string piece;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    // A CR right before an LF is dropped, so CR LF becomes LF; a CR anywhere else is kept as text.
    if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    piece.push_back(c);
    // A piece ends at an LF or at 4095 characters, one less than the buffer for its terminator; a
    // 5000-character line gives 4095 and then 905.
    if (c == '\n' || piece.size() == kTextModeLineBuffer - 1) {
      lines.push_back(piece);
      piece.clear();
    }
  }
  // The tail after the last LF is kept without a line end; empty input gives no lines.
  if (!piece.empty()) lines.push_back(piece);
  return lines;
}

std::vector<std::string> WholeLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < bytes.size()) {
    std::size_t end = bytes.find('\n', begin);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(begin, end - begin);
    // Steps past the LF; when no LF was found, begin passes the size and the loop stops, so "a\n"
    // gives only "a".
    begin = end + 1;
    // Only one trailing CR goes: "a\r\r\n" gives "a\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
  }
  return lines;
}

std::optional<ListLineFields> SplitListLine(std::string_view line) {
  const std::size_t first = line.find('\'');
  const std::size_t last = line.rfind('\'');
  // No apostrophe, or only one, gives no fields.
  if (first == std::string_view::npos || last == first) return std::nullopt;
  return ListLineFields{line.substr(0, first), line.substr(first + 1, last - first - 1), line.substr(last + 1)};
}

std::string WireLabelOfField(std::string_view quoted) {
  std::size_t cut = quoted.rfind(" <");
  // The last " <" is preferred; a bare "<" is used only when no " <" exists.
  if (cut == std::string_view::npos) cut = quoted.rfind('<');
  if (cut == std::string_view::npos) return std::string(quoted);
  // The label is trimmed only when a bracket was found; with no bracket the text comes back
  // untouched, blanks included.
  return platform::TrimWhiteSpace(quoted.substr(0, cut));
}

bool IsListFileCode(std::string_view code) {
  // Rejects a slash, a backslash or "..", wherever they stand, so "a..b" is refused too; the empty
  // code passes.
  return code.find_first_of("/\\") == std::string_view::npos && code.find("..") == std::string_view::npos;
}

std::string RefusedListFileCodeText(std::string_view code) {
  return "The country code \"" + std::string(code) +
         "\" cannot name a list file: it holds a folder separator or \"..\". Nothing was read or written.";
}

}  // namespace host
