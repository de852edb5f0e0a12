#pragma once
#include <string>
#include <vector>

#include "platform/line_list.h"
#include "run_context.h"
#include "wire_entries.h"

namespace tdbwire {

using TextLines = std::vector<std::string>;

// The entries of the chosen wire list: lines trimmed, runs of blanks made single, lines of at
// most 4 characters dropped, lines with ";" (two wires) apart from the others.
struct OldEntries {
  TextLines singles;
  TextLines pairs;
};

OldEntries SplitChosenList(const platform::LineList& lines);

// The work folder followed by the machine name, with blanks, "/" and "\" turned into "_", and ".lst".
std::string TargetPath(const std::string& workFolder, const std::string& machineLabel);

// Logs itself and drops the last character if it is "0".
std::string last0removefromstring(RunContext& run, std::string text);

// Old lines without their index and with one trailing zero of their diameters dropped, so that
// an old 0.3 is found inside a new 0.30.
std::string NormaliseOldSingle(const std::string& line);
std::string NormaliseOldPair(const std::string& line);

// New entries from the TDB wires, merged with the old ones that they do not cover, numbered:
// new singles, old singles, new pairs, old pairs, each part in case-insensitive order.
TextLines BuildWireList(RunContext& run, const std::vector<TVuskDraht>& wires, const TextLines& wireMapping,
                        const std::string& machineNumber, OldEntries old);

// Builds the list and writes it to path, replacing any file there. Sets the process-wide
// decimal separator to "." for the rest of the run.
void Draht_Write(RunContext& run, const std::string& path, const std::vector<TVuskDraht>& wires,
                 const TextLines& wireMapping, const std::string& machineNumber, OldEntries old);

}  // namespace tdbwire
