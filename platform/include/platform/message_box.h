#pragma once
#include <string>

#include "platform/api.h"

namespace platform {

// A message box with an OK button. Returns when the user has acknowledged it.
PLATFORM_API void ShowMessageBox(const std::string& text, const std::string& caption = "");

}  // namespace platform
