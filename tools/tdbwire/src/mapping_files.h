#pragma once
#include <string>
#include <vector>

#include "run_context.h"

namespace tdbwire {

using TextLines = std::vector<std::string>;

inline constexpr const char* kWireMappingFile = "memo1_draht_mapping.txt";
inline constexpr const char* kMachineMappingFile = "memo5_maschine_mapping.txt";

// The built-in contents, header line first.
TextLines DefaultWireMapping();
TextLines DefaultMachineMapping();

struct Mappings {
  TextLines wire = DefaultWireMapping();
  TextLines machine = DefaultMachineMapping();
};

// Loads both mapping files from the work folder. A missing file is written with the defaults and
// a message says so. Trailing empty lines are dropped. A file that cannot be read or written
// ends the run.
Mappings PrepareMappings(RunContext& run);

}  // namespace tdbwire
