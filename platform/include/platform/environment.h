/*
 * Reads and sets the process's environment variables by name, and reports the current working
 * folder.
 */
#pragma once
#include <optional>
#include <string>

#include "platform/api.h"

namespace platform {

PLATFORM_API std::optional<std::string> GetEnvironment(const std::string& name);
PLATFORM_API void SetEnvironment(const std::string& name, const std::string& value);
// The current working folder.
PLATFORM_API std::string CurrentFolder();

}  // namespace platform
