#pragma once
#include <string>
#include <vector>

namespace axtech {

// The two lists of ONA's library that the import run asks for. Every answer with status 0 is
// handed back to TA_Free exactly once, after it was read; a failing call frees nothing.

// Appends the CODE of each MACHINE under MACHINE_TYPES. True when the library answered.
bool ReadMachineList(std::vector<std::string>& machines);
// Asks for the technologies of one combination (szWiMaPrTrHe) and stores them as rows.
// True when the library answered.
bool QueryTechnologies(const std::string& szWiMaPrTrHe);

}  // namespace axtech
