#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "script.h"

namespace hostsim {

// Runs script lines against the host state; plug-ins are loaded and their exports called.
// Throws ScriptError on bad input (unknown command, plug-in or export, malformed value).
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Runner {
 public:
  explicit Runner(std::string baseFolder) : baseFolder_(std::move(baseFolder)) {}
  ~Runner();
  void Run(const std::vector<ScriptLine>& lines);
  // The outcome: plug-ins loaded with their versions, calls, data blocks, globals written, message boxes, dialogs, faults.
  nlohmann::json Report() const;
  bool HadFaults() const;

 private:
  void Execute(const ScriptLine& line);
  void Call(const ScriptLine& line);
  std::string Resolve(const std::string& path) const;
  std::string ResolvePlugin(const std::string& name) const;

  std::string baseFolder_;
  void* plugin_ = nullptr;
  std::string pluginName_;
  std::vector<void*> loaded_;
  nlohmann::json calls_ = nlohmann::json::array();
  nlohmann::json plugins_ = nlohmann::json::array();
};

}  // namespace hostsim
