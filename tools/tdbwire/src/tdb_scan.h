#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_list.h"
#include "run_context.h"
#include "wire_entries.h"

namespace tdbwire {

// The value of a diameter whose key is absent.
inline constexpr double kMissingValue = -99999999;

// The number that follows key in field: its leading run of "+-.0123456789", read with a point
// as decimal mark whatever the locale; kMissingValue when key is absent. An empty key reads the
// field from its start.
double ReadZahl(RunContext& run, std::string_view key, std::string_view field);
// The text that follows key in field (at most 255 characters), double quotes removed; empty
// when key is absent.
std::string ReadString(RunContext& run, std::string_view key, std::string_view field);

struct ScanResult {
  WireEntries wires;
  std::string machineNumber;
  std::string machineLabel;
};

// Finds the machine line and the wire entries of a TDB file. A machine number that the machine
// mapping does not know, or a file without a machine line, ends the run with a message.
ScanResult ScanDatLines(RunContext& run, const platform::LineList& datLines,
                        const std::vector<std::string>& machineMapping, const std::string& datPath);

}  // namespace tdbwire
