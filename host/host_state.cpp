/*
 * Implements the HostState members that plug-in calls go through. Argument and position faults are
 * added to errors rather than thrown, so a run goes on and the runner can report them per call.
 * Arguments are taken in order through the nextArgument cursor. State() hands every caller the
 * same single instance.
 */
#include "host_state.h"

#include <sstream>

#include "platform/files.h"

namespace hostsim {

// Builds the text used in fault messages, such as "int 5", "double 2.5" or "string \"ab\"". The
// double goes through a default ostringstream, so it shows at most six significant digits.
std::string Argument::Describe() const {
  if (auto* i = std::get_if<int>(&value)) return "int " + std::to_string(*i);
  if (auto* d = std::get_if<double>(&value)) {
    std::ostringstream text;
    text << "double " << *d;
    return text.str();
  }
  return "string \"" + std::get<std::string>(value) + "\"";
}

// The cursor moves on even when the kind does not match, so a wrong-typed argument is used up. The
// message numbers it from 1 because it is built after the increment: a mismatch on the first
// argument reports "argument 1". An expectedKind other than the three names never matches.
const Argument* HostState::TakeArgument(const char* expectedKind) {
  if (nextArgument >= arguments.size()) {
    errors.push_back(std::string("the plug-in asked for a ") + expectedKind +
                     " argument, but no argument is left");
    return nullptr;
  }
  const Argument& argument = arguments[nextArgument++];
  const bool matches = (std::string(expectedKind) == "int" && std::holds_alternative<int>(argument.value)) ||
                       (std::string(expectedKind) == "double" && std::holds_alternative<double>(argument.value)) ||
                       (std::string(expectedKind) == "string" &&
                        std::holds_alternative<std::string>(argument.value));
  if (!matches) {
    errors.push_back("argument " + std::to_string(nextArgument) + ": the plug-in asked for a " +
                     expectedKind + ", the macro passed " + argument.Describe());
    return nullptr;
  }
  return &argument;
}

// blocks[blockId] creates a missing block. Growing the vector leaves empty optionals behind, so
// position 3 on an empty block gives size 3 with values[0] and values[1] still empty.
void HostState::SetValue(int blockId, int position, Value value) {
  if (position < 1) {
    errors.push_back("data block " + std::to_string(blockId) + ": position " +
                     std::to_string(position) + " is not a position (they count from 1)");
    return;
  }
  auto& values = blocks[blockId].values;
  if (values.size() < static_cast<std::size_t>(position)) values.resize(position);
  values[position - 1] = std::move(value);
}

// A line ending in CR has it dropped, and blank and '#' lines are skipped. The text is everything
// after the first blank or tab. A repeated number overwrites the earlier entry. The first line
// whose leading word stoi cannot read ends loading, and the entries read before it stay.
bool HostState::LoadCatalogue(const std::string& path, std::string* error) {
  auto content = platform::ReadWholeFile(path, error);
  if (!content) return false;
  std::istringstream lines(*content);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto separator = line.find_first_of(" \t");
    try {
      const int number = std::stoi(line.substr(0, separator));
      catalogue[number] = separator == std::string::npos ? "" : line.substr(separator + 1);
    } catch (const std::exception&) {
      if (error) *error = path + ":" + std::to_string(lineNumber) + ": expected 'NUMBER TEXT'";
      return false;
    }
  }
  return true;
}

// A function-local static, built on the first call and shared by the runner and all plug-in
// services.
HostState& State() {
  static HostState state;
  return state;
}

}  // namespace hostsim
