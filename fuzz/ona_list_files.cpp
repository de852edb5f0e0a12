// The host's material and wire list files, as the import writes them and the ONA dialog reads
// them, on any bytes: the text-mode pieces put together give the bytes back with CR LF read as
// LF, each ends at its line feed or at the 4,095-byte line buffer; every piece reads as a model
// of the line rules says (the name between the first and last apostrophe, trimmed; a wire's
// label up to the last " <"; the key before the first or after the last apostrophe); and rows
// of a small table Technology, written out by the import's own list-file writer, read back as
// their keys and names.
#include <algorithm>
#include <climits>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "db_set.h"
#include "fuzz_check.h"
#include "host_list_files.h"
#include "hostapi/list_files.h"
#include "import_run_state.h"
#include "list_file_lines.h"
#include "platform/db/database.h"
#include "technology_schema.h"
#include "temp_file.h"

using namespace axtech;

namespace {

// The model of a list line, from the file format alone.
namespace model {

bool IsWhiteSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string Trimmed(std::string_view text) {
  while (!text.empty() && IsWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhiteSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// As atoi: white space, a sign, digits; stops at the int limits.
int LeadingInt(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsWhiteSpace(text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(value * 10 + (text[at] - '0'), static_cast<long long>(INT_MAX) + 1);
  value = negative ? -value : std::min(value, static_cast<long long>(INT_MAX));
  return static_cast<int>(std::max(value, static_cast<long long>(INT_MIN)));
}

std::optional<ListFileEntry> Material(std::string_view line) {
  const std::size_t first = line.find('\'');
  if (line.find("***") != std::string_view::npos || first == std::string_view::npos) return std::nullopt;
  const std::size_t last = line.rfind('\'');
  if (first == last) return ListFileEntry{LeadingInt(line), "", ""};
  return ListFileEntry{LeadingInt(line.substr(last + 1)), Trimmed(line.substr(first + 1, last - first - 1)), ""};
}

std::optional<ListFileEntry> Wire(std::string_view line) {
  const std::size_t first = line.find('\'');
  if (line.find("***") != std::string_view::npos || first == std::string_view::npos) return std::nullopt;
  const std::size_t last = line.rfind('\'');
  ListFileEntry entry{LeadingInt(line.substr(0, first)), "", ""};
  if (first == last) return entry;
  const std::string_view field = line.substr(first + 1, last - first - 1);
  std::size_t cut = field.rfind(" <");
  if (cut == std::string_view::npos) cut = field.rfind('<');
  entry.name = cut == std::string_view::npos ? std::string(field) : Trimmed(field.substr(0, cut));
  // The diameter follows the quoted field; a line without it keeps the one inside the last "<>".
  entry.diameter = Trimmed(line.substr(last + 1));
  const std::size_t open = field.rfind('<');
  const std::size_t close = field.rfind('>');
  if (entry.diameter.empty() && open != std::string_view::npos && close != std::string_view::npos && close > open)
    entry.diameter = Trimmed(field.substr(open + 1, close - open - 1));
  return entry;
}

}  // namespace model

std::string Lf(std::string_view bytes) {
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (!(bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')) text += bytes[i];
  return text;
}

std::string Describe(const std::optional<ListFileEntry>& entry) {
  return entry ? std::to_string(entry->key) + " [" + entry->name + "] <" + entry->diameter + ">" : "nothing";
}

bool Same(const std::optional<ListFileEntry>& a, const std::optional<ListFileEntry>& b) {
  return a.has_value() == b.has_value() && (!a || (a->key == b->key && a->name == b->name && a->diameter == b->diameter));
}

void CheckPieces(std::string_view bytes) {
  const std::vector<std::string> pieces = host::TextModeLines(bytes);
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const std::string& piece = pieces[i];
    FUZZ_CHECK(!piece.empty() && piece.size() <= 4095, "piece of " + std::to_string(piece.size()));
    FUZZ_CHECK(i + 1 == pieces.size() || piece.back() == '\n' || piece.size() == 4095, "piece cut early: " + piece);
    FUZZ_CHECK(piece.find('\n') == std::string::npos || piece.find('\n') == piece.size() - 1, "piece over a line end");
    joined += piece;
    const auto material = ParseMaterialLine(piece);
    FUZZ_CHECK(Same(material, model::Material(piece)),
               "material line [" + piece + "] reads " + Describe(material) + ", model " + Describe(model::Material(piece)));
    const auto wire = ParseWireLine(piece);
    FUZZ_CHECK(Same(wire, model::Wire(piece)),
               "wire line [" + piece + "] reads " + Describe(wire) + ", model " + Describe(model::Wire(piece)));
  }
  FUZZ_CHECK(joined == Lf(bytes), "pieces do not give the text back");
}

// A name as it reads back from its line: line breaks become blanks, blanks at the ends go.
std::string ReadBackName(const std::string& name) {
  std::string line;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '\r' || name[i] == '\n') {
      line += ' ';
      if (name[i] == '\r' && i + 1 < name.size() && name[i + 1] == '\n') ++i;
    } else {
      line += name[i];
    }
  }
  return model::Trimmed(line);
}

std::string Literal(const std::string& text) {
  std::string literal = "'";
  for (char c : text) literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
}

std::vector<ListFileEntry> ReadList(const std::string& path, bool wires) {
  std::ifstream file(path, std::ios::binary);
  FUZZ_CHECK(file.good(), "list file not written: " + path);
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::vector<ListFileEntry> entries;
  for (const std::string& piece : host::TextModeLines(bytes)) {
    // The pieces still end with their line feed, as the dialog reads them.
    if (auto entry = wires ? ParseWireLine(piece) : ParseMaterialLine(piece)) entries.push_back(*entry);
  }
  return entries;
}

// Rows of table Technology (material key and name, wire key, name and diameter) written out by
// the import's writer and read back by the dialog's reader.
void CheckWriterRoundTrip(fuzz::InputReader& input) {
  static const fuzz::TempFolder folder("_lists");
  static const fuzz::TempFile database(".mdb");
  static DBSet db;
  if (!db.IsOpen()) {
    CreateTechnologyDatabase(database.Path());
    FUZZ_CHECK(db.OpenDB(database.Path()), db.LastFailure().what());
  }
  db.GetDatabase().ExecuteSQL("DELETE * FROM Technology");
  const std::string work = folder.Fresh();
  std::map<int, std::set<std::string>> materials;  // as the names read back
  std::map<int, std::set<std::string>> storedMaterials;  // as stored: "a" and "a " are two lines
  std::map<int, std::set<std::string>> wires;
  for (unsigned count = input.Byte() % 5 + 1; count > 0 && !input.Empty(); --count) {
    const int materialKey = input.Byte() % 4;
    const int wireKey = input.Byte() % 4;
    const std::string materialName(input.Text());
    const std::string wireName(input.Text());
    const std::string diameter = std::to_string(input.Byte() % 40) + "." + std::to_string(input.Byte() % 100);
    // A name holding "***" would make its line a header, one past the line buffer would split;
    // no real name does either.
    for (const std::string* name : {&materialName, &wireName})
      if (name->find("***") != std::string::npos || name->size() > 3000) return;
    db.GetDatabase().ExecuteSQL(
        "INSERT INTO Technology (MaterialKey, MaterialName, WireTypeKey, WireTypeName, WireDiameter) VALUES (" +
        std::to_string(materialKey) + ", " + Literal(materialName) + ", " + std::to_string(wireKey) + ", " +
        Literal(wireName) + ", " + diameter + ")");
    materials[materialKey].insert(ReadBackName(materialName));
    storedMaterials[materialKey].insert(materialName);
    wires[wireKey].insert(ReadBackName(wireName));
  }
  ImportRunParameters& run = TheImportRunParameters();
  run.sMaterialFile = work + "matlfz.lst";
  run.sWiretypeFile = work + "wiretfz.lst";
  for (const ListFileText& file : HostListFileTexts(db, "Technology")) {
    std::ofstream out(work + file.fileName, std::ios::binary);
    out << file.content;
    FUZZ_CHECK(out.good(), "list file not written: " + file.fileName);
  }

  // One line per key and name (names that differ only in case may share one), every key there.
  std::map<int, std::size_t> lines;
  for (const ListFileEntry& entry : ReadList(run.sMaterialFile, false)) {
    FUZZ_CHECK(materials.count(entry.key) && materials[entry.key].count(entry.name),
               "material line " + std::to_string(entry.key) + " [" + entry.name + "] was never stored");
    ++lines[entry.key];
  }
  for (const auto& [key, names] : storedMaterials)
    FUZZ_CHECK(lines[key] >= 1 && lines[key] <= names.size(), "material key " + std::to_string(key) + " has " +
                                                                   std::to_string(lines[key]) + " lines");
  std::set<int> wireKeys;
  for (const ListFileEntry& entry : ReadList(run.sWiretypeFile, true)) {
    FUZZ_CHECK(wires.count(entry.key) && wires[entry.key].count(entry.name),
               "wire line " + std::to_string(entry.key) + " [" + entry.name + "] was never stored");
    FUZZ_CHECK(wireKeys.insert(entry.key).second, "wire key listed twice");
  }
  FUZZ_CHECK(wireKeys.size() == wires.size(), "a wire key is missing from its list");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  fuzz::InputReader input(data, size);
  CheckPieces(input.Text());
  CheckWriterRoundTrip(input);
  return 0;
}
