/*
 * Maps material numbers to names in two ways: a fixed table of nine database names numbered 1 to
 * 9, and a host list file per suffix whose lines give numbers the names the user sees.
 * LoadMaterialList checks the suffix, reads the file and hands its text to ReadText, which fills
 * names_ keyed by number. The lookups prefer names_ and fall back to the table, so ShownName and
 * DatabaseNameOf translate one name into the other through the number.
 */
#include "material_list.h"

#include <array>
#include <string_view>

#include "hostapi/list_files.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace robotech {
namespace {

// Entry i holds the name of material number i + 1.
constexpr std::array<std::string_view, 9> kBuiltInNames = {
    "D2..A2", "Tung.carb", "Copper", "Graphite", "Aluminium", "01/EN94A/1045", "NAK", "Titanium", "Stainless"};

// The text between the line's first and last apostrophe (a name may hold apostrophes itself).
std::string NameOfLine(const std::string& line) {
  const auto fields = host::SplitListLine(line);
  return fields ? std::string(fields->quoted) : std::string();
}

// The value of the line's last character alone: a digit gives 0 to 9, anything else 0.
int NumberOfLine(const std::string& line) {
  if (line.empty()) return 0;
  const char last = line.back();
  return last >= '0' && last <= '9' ? last - '0' : 0;
}

}  // namespace

std::string DatabaseMaterialName(int number) {
  if (number < 1 || number > static_cast<int>(kBuiltInNames.size())) return {};
  return std::string(kBuiltInNames[static_cast<std::size_t>(number - 1)]);
}

void MaterialList::LoadMaterialList(const std::string& folder, const std::string& suffix) {
  names_.clear();
  // A refused suffix leaves names_ empty, so every lookup falls back to the built-in table.
  if (!host::IsListFileCode(suffix)) {
    platform::ShowMessageBox(host::RefusedListFileCodeText(suffix));
    return;
  }
  const auto text = host::ReadListFile(platform::NativePath(host::ListFilePath(folder, host::ListFile::Material, suffix)));
  if (text) ReadText(*text);
}

void MaterialList::ReadText(const std::string& text) {
  names_.clear();
  for (const std::string& line : host::WholeLines(text)) {
    // Lines longer than two characters that hold "***" are skipped. A later line with the same
    // number overwrites an earlier one, a line not ending in a digit lands on number 0, and one
    // without a quoted name stores an empty name.
    if (line.size() > 2 && line.find("***") != std::string::npos) continue;
    names_[NumberOfLine(line)] = NameOfLine(line);
  }
}

std::string MaterialList::DisplayMaterialName(int number) const {
  const auto found = names_.find(number);
  return found != names_.end() ? found->second : DatabaseMaterialName(number);
}

// Returns 0 when nothing matches; as DatabaseMaterialName(0) is empty, an unknown name passed to
// DatabaseNameOf yields an empty name.
int MaterialList::MaterialNumberOf(const std::string& name) const {
  for (const auto& [number, listName] : names_)
    if (listName == name) return number;
  for (std::size_t i = 0; i < kBuiltInNames.size(); ++i)
    if (kBuiltInNames[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

std::string MaterialList::ShownName(const std::string& databaseName) const {
  return DisplayMaterialName(MaterialNumberOf(databaseName));
}

std::string MaterialList::DatabaseNameOf(const std::string& shownName) const {
  return DatabaseMaterialName(MaterialNumberOf(shownName));
}

}  // namespace robotech
