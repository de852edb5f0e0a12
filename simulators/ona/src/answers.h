#pragma once
#include <cstdint>
#include <string>

#include "catalogue.h"

// The answers of the eleven library calls, composed from the catalogue. Status 0 carries an XML
// answer; the failures are negative, as ONA's library reports them.
namespace onasim {

enum Status : std::int32_t {
  kAnswered = 0,
  kBadRequest = -1,          // no request, not well-formed, or an element the call needs is missing
  kUnknownMachine = -2,
  kUnknownMaterial = -3,
  kUnknownWire = -4,
  kNoTechnology = -5,        // the machine knows material and wire, but not this combination
  kNoCatalogue = -6,         // the catalogue file could not be read
};

struct Answer {
  std::int32_t status = kAnswered;
  std::string xml;
};

Answer VersionAnswer(const Catalogue& catalogue);
Answer MachineListAnswer(const Catalogue& catalogue);
// The complete lists take a machine code as plain text.
Answer MaterialCompleteListAnswer(const Catalogue& catalogue, const char* machineCode);
Answer WiresCompleteListAnswer(const Catalogue& catalogue, const char* machineCode);
// The narrowing lists take request elements (MATERIAL, WIRE, PRESSURE, TRIM, Height).
Answer WiresListAnswer(const Catalogue& catalogue, const char* request);
Answer MaterialsListAnswer(const Catalogue& catalogue, const char* request);
Answer PressureListAnswer(const Catalogue& catalogue, const char* request);
Answer TrimCutListAnswer(const Catalogue& catalogue, const char* request);
Answer HeightListAnswer(const Catalogue& catalogue, const char* request);
Answer NoOfCutsListAnswer(const Catalogue& catalogue, const char* request);

}  // namespace onasim
