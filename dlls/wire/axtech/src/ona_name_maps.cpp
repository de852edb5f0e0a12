/*
 * Fills the selection dialog's name maps from the host's list files and finds wire entries by
 * label and diameter. HostListFileName turns a kind and a country code into a path under the
 * host's post-data folder. ReadEntries reads that file line by line through a parser, and the two
 * list readers copy the entries into the maps, where a later line with the same key replaces an
 * earlier one. Only the material list has a fallback table.
 */
#include "ona_name_maps.h"

#include "dialog_messages.h"
#include "hostapi/calls.h"
#include "hostapi/list_files.h"
#include "list_file_lines.h"
#include "material_fallback.h"
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/db/sql_text.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "platform/message_box.h"

namespace axtech {

namespace {

// Every entry of the file, in file order.
template <typename Parse>
std::vector<ListFileEntry> ReadEntries(const std::string& fileName, Parse parse) {
  std::vector<ListFileEntry> entries;
  // An empty name (a refused code or no post-data folder) and a file the host gives no bytes for
  // both yield no entries, with no further message.
  if (fileName.empty()) return entries;
  const auto bytes = host::ReadListFile(fileName);
  if (!bytes) return entries;
  for (const std::string& line : host::TextModeLines(*bytes))
    if (auto entry = parse(line)) entries.push_back(std::move(*entry));
  return entries;
}

bool SameDiameter(const std::string& listed, const std::string& stored) {
  const std::string a = platform::TrimWhiteSpace(listed), b = platform::TrimWhiteSpace(stored);
  if (!platform::db::IsSqlNumber(a) || !platform::db::IsSqlNumber(b)) return false;
  // Relative tolerance, so "0.25" and " 0.250" match; a blank or non-numeric diameter on either
  // side never matches.
  const double x = std::strtod(a.c_str(), nullptr), y = std::strtod(b.c_str(), nullptr);
  return std::fabs(x - y) <= 1e-9 * std::max({1.0, std::fabs(x), std::fabs(y)});
}

}  // namespace

std::string HostListFileName(host::ListFile kind, const std::string& countryCode) {
  // No message here, so the wire list stays empty and silent for a refused code.
  if (!host::IsListFileCode(countryCode)) return {};  // ReadMaterialList tells the user
  const std::string postData = ReadHostGlobalText("$_USER_DATA_POST_DATA");
  if (postData.empty()) {
    ShowNoMatchingTechnology();
    return {};
  }
  return host::ListFilePath(postData, kind, countryCode);
}

void OnaNameMaps::ReadMaterialList(const std::string& countryCode) {
  MatMap.clear();
  // The refused code still goes on to HostListFileName, which returns the empty name, so the map
  // ends up with the fallback table.
  if (!host::IsListFileCode(countryCode)) platform::ShowMessageBox(host::RefusedListFileCodeText(countryCode));
  const std::string machineModel = ReadHostGlobalText("$_MACHINE_MODEL");
  for (const auto& entry : ReadEntries(HostListFileName(host::ListFile::Material, countryCode), ParseMaterialLine))
    MatMap[entry.key] = entry.name;
  // Also reached when the post-data folder is missing (after its message) or no line of the file
  // parses.
  if (MatMap.empty()) MatMap = FallbackMaterials(machineModel);
}

void OnaNameMaps::ReadWireList(const std::string& countryCode) {
  WirMap.clear();
  WirDiameters.clear();
  for (const auto& entry : ReadEntries(HostListFileName(host::ListFile::Wire, countryCode), ParseWireLine)) {
    WirMap[entry.key] = entry.name;
    WirDiameters[entry.key] = entry.diameter;
  }
}

int OnaNameMaps::WirKeyByLabelAndDiameter(const std::string& label, const std::string& diameter) const {
  const std::string wanted = platform::ToLower(platform::TrimWhiteSpace(label));
  int key = -1;
  for (const auto& [entryKey, text] : WirMap)
    if (platform::ToLower(text) == wanted && SameDiameter(NameByKey(WirDiameters, entryKey), diameter)) key = entryKey;
  return key;
}

}  // namespace axtech
