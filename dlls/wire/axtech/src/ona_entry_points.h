#pragma once
#include <array>
#include <cstdint>

#include "platform/module.h"

namespace axtech {

// The eleven entry points of ONA's technology library, bound by name when the library is loaded.
// Each call goes through a thin operation that calls the bound function with the arguments
// unchanged; with the slot empty nothing is called, a list call answers kOnaNoEntryPoint and
// TA_Free does nothing.
extern "C" {
using TA_FreeFn = void (*)(char* pszXMLData);
using TA_ListFn = std::int32_t (*)(char** ppszXMLData, std::uint32_t* pulDataLen);
using TA_RequestListFn = std::int32_t (*)(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen);
}

// The status of a call whose entry point the library lacks: a failure without an answer.
inline constexpr std::int32_t kOnaNoEntryPoint = -100;

enum class OnaSlot {
  Free, GetVersionAXDemo, GetWiresCompleteList, GetMaterialCompleteList, GetMaterialsList, GetWiresList,
  GetPressureList, GetTrimCutList, GetHeightList, GetNoOfCutsList, GetMachineCompleteList, Count
};

class OnaEntryPoints {
 public:
  static const char* ExportName(OnaSlot slot);
  // Empties every slot, then looks each export name up in the module, in slot order.
  void Bind(platform::ModuleHandle module);
  bool IsBound(OnaSlot slot) const { return slots_[static_cast<std::size_t>(slot)] != nullptr; }

  void TA_Free(char* pszXMLData) const;
  std::int32_t TA_GetVersionAXDemo(char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetWiresCompleteList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetMaterialCompleteList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetMaterialsList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetWiresList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetPressureList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetTrimCutList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetHeightList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetNoOfCutsList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t TA_GetMachineCompleteList(char** ppszXMLData, std::uint32_t* pulDataLen) const;

 private:
  std::int32_t CallList(OnaSlot slot, char** ppszXMLData, std::uint32_t* pulDataLen) const;
  std::int32_t CallRequestList(OnaSlot slot, const char* request, char** ppszXMLData,
                               std::uint32_t* pulDataLen) const;

  std::array<void*, static_cast<std::size_t>(OnaSlot::Count)> slots_{};
};

// The process-wide table, bound by LoadOnaLibrary.
OnaEntryPoints& TheOnaEntryPoints();

}  // namespace axtech
