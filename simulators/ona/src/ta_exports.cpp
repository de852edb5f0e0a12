// The eleven TA_ exports of the stand-in ONA library. Each answer is a zero-terminated XML text
// that the library owns until the caller hands it back to TA_Free.
#include <cstdint>
#include <cstdio>
#include <optional>

#include "answers.h"
#include "catalogue.h"
#include "ledger.h"
#include "platform/environment.h"
#include "platform/export.h"

namespace {

using onasim::Catalogue;

// Read once, on the first call: the file named by ONA_SIMULATOR_CATALOGUE, else
// ona_catalogue.xml in the current folder.
const Catalogue* TheCatalogue() {
  // A function-local static is initialised once, on the first call from any thread. A failed load
  // is cached too, so a missing or bad file is reported once to stderr and every later call
  // returns kNoCatalogue without a retry.
  static const std::optional<Catalogue> catalogue = [] {
    // With the variable unset, the relative name is used, so the current directory at the first
    // call decides which file is read.
    const std::string path = platform::GetEnvironment("ONA_SIMULATOR_CATALOGUE").value_or("ona_catalogue.xml");
    std::string error;
    auto loaded = onasim::LoadCatalogue(path, &error);
    if (!loaded) std::fprintf(stderr, "ona_simulator: %s\n", error.c_str());
    return loaded;
  }();
  return catalogue ? &*catalogue : nullptr;
}

template <typename Compose>
std::int32_t Reply(const char* exportName, char** ppszXMLData, std::uint32_t* pulDataLen, Compose compose) {
  // The call is counted before any check, so a call with null output pointers still appears in the
  // report.
  onasim::TheLedger().CountCall(exportName);
  // Null output pointers are refused before the catalogue is loaded.
  if (!ppszXMLData || !pulDataLen) return onasim::kBadRequest;
  const Catalogue* catalogue = TheCatalogue();
  if (!catalogue) return onasim::kNoCatalogue;
  const onasim::Answer answer = compose(*catalogue);
  // On failure neither output is written and nothing is handed out, so the caller has nothing to
  // free.
  if (answer.status != onasim::kAnswered) return answer.status;
  *ppszXMLData = onasim::TheLedger().HandOut(answer.xml);
  *pulDataLen = static_cast<std::uint32_t>(answer.xml.size());
  return onasim::kAnswered;
}

}  // namespace

// The call counts even when the pointer was never handed out; the Ledger then leaves such a
// pointer alone.
WIRE_EXPORT void TA_Free(char* pszXMLData) {
  onasim::TheLedger().CountCall("TA_Free");
  onasim::TheLedger().Free(pszXMLData);
}

WIRE_EXPORT std::int32_t TA_GetVersionAXDemo(char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetVersionAXDemo", ppszXMLData, pulDataLen,
               [](const Catalogue& c) { return onasim::VersionAnswer(c); });
}

WIRE_EXPORT std::int32_t TA_GetMachineCompleteList(char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetMachineCompleteList", ppszXMLData, pulDataLen,
               [](const Catalogue& c) { return onasim::MachineListAnswer(c); });
}

// The complete lists receive the request text as a bare machine code, not as XML.
WIRE_EXPORT std::int32_t TA_GetWiresCompleteList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetWiresCompleteList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::WiresCompleteListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetMaterialCompleteList(const char* request, char** ppszXMLData,
                                                    std::uint32_t* pulDataLen) {
  return Reply("TA_GetMaterialCompleteList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::MaterialCompleteListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetMaterialsList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetMaterialsList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::MaterialsListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetWiresList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetWiresList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::WiresListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetPressureList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetPressureList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::PressureListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetTrimCutList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetTrimCutList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::TrimCutListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetHeightList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetHeightList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::HeightListAnswer(c, request); });
}

WIRE_EXPORT std::int32_t TA_GetNoOfCutsList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Reply("TA_GetNoOfCutsList", ppszXMLData, pulDataLen,
               [&](const Catalogue& c) { return onasim::NoOfCutsListAnswer(c, request); });
}
