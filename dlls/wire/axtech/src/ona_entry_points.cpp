/*
 * Binds the exports of ONA's technology library by name into a fixed table of slots and forwards
 * each call through the matching slot. Bind empties the table and then looks up every name in
 * kExportNames, storing the result at the same index. Each wrapper casts its slot back to the
 * signature of that export. An empty slot means no call: list calls return kOnaNoEntryPoint, and
 * TA_Free does nothing. One process-wide table is reached through TheOnaEntryPoints.
 */
#include "ona_entry_points.h"

namespace axtech {

namespace {

// Entry i names the export for OnaSlot value i, so the order here must match the enum; a mismatch
// would call a function through the wrong signature.
constexpr const char* kExportNames[] = {
    "TA_Free",          "TA_GetVersionAXDemo", "TA_GetWiresCompleteList", "TA_GetMaterialCompleteList",
    "TA_GetMaterialsList", "TA_GetWiresList",  "TA_GetPressureList",      "TA_GetTrimCutList",
    "TA_GetHeightList", "TA_GetNoOfCutsList",  "TA_GetMachineCompleteList"};
// This catches a difference in count between the names and the enum, but not a difference in
// order.
static_assert(std::size(kExportNames) == static_cast<std::size_t>(OnaSlot::Count));

}  // namespace

// The slot must be below OnaSlot::Count, because it indexes the name table directly.
const char* OnaEntryPoints::ExportName(OnaSlot slot) { return kExportNames[static_cast<std::size_t>(slot)]; }

void OnaEntryPoints::Bind(platform::ModuleHandle module) {
  // Emptying comes before the null check, so a null module leaves every slot empty, and a rebind
  // keeps no pointer from an earlier module.
  slots_.fill(nullptr);
  if (!module) return;
  for (std::size_t i = 0; i < slots_.size(); ++i) slots_[i] = platform::FindExport(module, kExportNames[i]);
}

void OnaEntryPoints::TA_Free(char* pszXMLData) const {
  // With the slot empty the buffer is not passed anywhere.
  if (auto fn = reinterpret_cast<TA_FreeFn>(slots_[static_cast<std::size_t>(OnaSlot::Free)])) fn(pszXMLData);
}

std::int32_t OnaEntryPoints::CallList(OnaSlot slot, char** ppszXMLData, std::uint32_t* pulDataLen) const {
  auto fn = reinterpret_cast<TA_ListFn>(slots_[static_cast<std::size_t>(slot)]);
  // Without a bound export the out-arguments are left untouched and the caller gets
  // kOnaNoEntryPoint (-100).
  return fn ? fn(ppszXMLData, pulDataLen) : kOnaNoEntryPoint;
}

std::int32_t OnaEntryPoints::CallRequestList(OnaSlot slot, const char* request, char** ppszXMLData,
                                             std::uint32_t* pulDataLen) const {
  auto fn = reinterpret_cast<TA_RequestListFn>(slots_[static_cast<std::size_t>(slot)]);
  // The request is passed on unchanged; this file neither reads nor checks it.
  return fn ? fn(request, ppszXMLData, pulDataLen) : kOnaNoEntryPoint;
}

std::int32_t OnaEntryPoints::TA_GetVersionAXDemo(char** ppszXMLData, std::uint32_t* pulDataLen) const {
  return CallList(OnaSlot::GetVersionAXDemo, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetMachineCompleteList(char** ppszXMLData, std::uint32_t* pulDataLen) const {
  return CallList(OnaSlot::GetMachineCompleteList, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetWiresCompleteList(const char* request, char** ppszXMLData,
                                                     std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetWiresCompleteList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetMaterialCompleteList(const char* request, char** ppszXMLData,
                                                        std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetMaterialCompleteList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetMaterialsList(const char* request, char** ppszXMLData,
                                                 std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetMaterialsList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetWiresList(const char* request, char** ppszXMLData,
                                             std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetWiresList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetPressureList(const char* request, char** ppszXMLData,
                                                std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetPressureList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetTrimCutList(const char* request, char** ppszXMLData,
                                               std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetTrimCutList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetHeightList(const char* request, char** ppszXMLData,
                                              std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetHeightList, request, ppszXMLData, pulDataLen);
}
std::int32_t OnaEntryPoints::TA_GetNoOfCutsList(const char* request, char** ppszXMLData,
                                                std::uint32_t* pulDataLen) const {
  return CallRequestList(OnaSlot::GetNoOfCutsList, request, ppszXMLData, pulDataLen);
}

OnaEntryPoints& TheOnaEntryPoints() {
  // A function-local static is built on the first call; its slots stay empty until Bind runs.
  static OnaEntryPoints entryPoints;
  return entryPoints;
}

}  // namespace axtech
