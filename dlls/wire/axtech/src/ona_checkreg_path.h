#pragma once
#include <string>

namespace axtech {

// The answer of ona_checkreg for a key under HKEY_LOCAL_MACHINE: its value "InstallDir", else
// its default value, else the empty text.
std::string CheckRegistryPath(const std::string& keyPath);

}  // namespace axtech
