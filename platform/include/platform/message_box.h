#pragma once
#include <string>

namespace platform {

// A message box with an OK button. Returns when the user has acknowledged it.
void ShowMessageBox(const std::string& text, const std::string& caption = "");

}  // namespace platform
