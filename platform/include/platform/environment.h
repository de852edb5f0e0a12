#pragma once
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> GetEnvironment(const std::string& name);
void SetEnvironment(const std::string& name, const std::string& value);
// The current working folder.
std::string CurrentFolder();

}  // namespace platform
