#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// Reading hostsim's report (the JSON it prints after a script): the message boxes shown and the
// controls of a dialog's snapshot.
namespace testsupport {

// The texts of the message boxes the run showed, in order.
std::vector<std::string> MessageTexts(const nlohmann::json& report);

// The control of a dialog's snapshot by id; throws (the test fails) when the snapshot has none.
const nlohmann::json& Control(const nlohmann::json& dialog, int id);

}  // namespace testsupport
