#include "ona_name_maps.h"

#include "dialog_messages.h"
#include "hostapi/calls.h"
#include "hostapi/list_files.h"
#include "list_file_lines.h"
#include "material_fallback.h"
#include "platform/files.h"
#include "platform/message_box.h"

namespace {

template <typename Parse>
void ReadListFile(const std::string& fileName, Parse parse, NameMap& map) {
  if (fileName.empty()) return;
  const auto bytes = platform::ReadWholeFile(fileName);
  if (!bytes) return;
  for (const std::string& line : TextModeLines(*bytes))
    if (const auto entry = parse(line)) map[entry->key] = entry->name;
}

}  // namespace

std::string HostListFileName(const std::string& kind, const std::string& countryCode) {
  if (!host::IsListFileCode(countryCode)) return {};  // ReadMaterialList tells the user
  const std::string postData = ReadHostGlobalText("$_USER_DATA_POST_DATA");
  if (postData.empty()) {
    ShowNoMatchingTechnology();
    return {};
  }
  return postData + kind + countryCode + ".lst";
}

void OnaNameMaps::ReadMaterialList(const std::string& countryCode) {
  MatMap.clear();
  if (!host::IsListFileCode(countryCode)) platform::ShowMessageBox(host::RefusedListFileCodeText(countryCode));
  const std::string machineModel = ReadHostGlobalText("$_MACHINE_MODEL");
  ReadListFile(HostListFileName("matl", countryCode), ParseMaterialLine, MatMap);
  if (MatMap.empty()) MatMap = FallbackMaterials(machineModel);
}

void OnaNameMaps::ReadWireList(const std::string& countryCode) {
  WirMap.clear();
  ReadListFile(HostListFileName("wiret", countryCode), ParseWireLine, WirMap);
}
