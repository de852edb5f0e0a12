/*
 * Reads hostsim's JSON report: message box texts in their order, and a snapshot control looked up
 * by id.
 */
#include "testsupport/hostsim_report.h"

#include <stdexcept>

namespace testsupport {

std::vector<std::string> MessageTexts(const nlohmann::json& report) {
  std::vector<std::string> texts;
  for (const auto& message : report["message_boxes"]) texts.push_back(message["text"]);
  return texts;
}

// The first control with a matching id wins; when none matches, it throws instead of returning.
const nlohmann::json& Control(const nlohmann::json& dialog, int id) {
  for (const auto& control : dialog["controls"])
    if (control["id"] == id) return control;
  throw std::runtime_error("no control " + std::to_string(id) + " in the snapshot");
}

}  // namespace testsupport
