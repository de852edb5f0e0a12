#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// Everything the stand-in host holds for the plug-ins: globals, messages, arguments, data blocks.
namespace hostsim {

using Value = std::variant<int, double, std::string>;

struct Argument {
  Value value;
  std::string Describe() const;
};

struct DataBlock {
  std::vector<std::optional<Value>> values;  // position 1 is values[0]
  bool closed = false;
};

class HostState {
 public:
  std::map<std::string, std::string> globals;
  std::map<std::string, std::string> globalsWritten;
  std::map<int, std::string> catalogue;
  std::vector<Argument> arguments;  // consumed from the front
  std::size_t nextArgument = 0;
  std::map<int, DataBlock> blocks;
  std::map<int, int> handles;  // handle -> block id
  int nextHandle = 1;
  bool failNextCreate = false;
  double units = 1.0;
  std::vector<std::string> commands;
  int missingApiCalls = 0;
  std::string testFault;  // "SERVICE[:KIND[:N]]" for the next call only (the script's "fault")
  std::optional<int> savedInt;
  std::vector<std::string> errors;  // argument type faults and the like
  std::string lastText;             // keeps a returned text alive until the next call
  // "DLLVARSXX": the main window pointer at byte offset 8.
  alignas(void*) unsigned char dllVars[64] = {};

  // Takes the next argument, or records the fault and returns nothing.
  const Argument* TakeArgument(const char* expectedKind);
  void SetValue(int blockId, int position, Value value);
  bool LoadCatalogue(const std::string& path, std::string* error);
};

HostState& State();

}  // namespace hostsim
