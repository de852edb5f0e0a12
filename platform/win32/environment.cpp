#include "platform/environment.h"

#include <windows.h>

#include <vector>

namespace platform {

// The process environment itself (not the C runtime's copy), shared by the host and every
// plug-in loaded into it.
std::optional<std::string> GetEnvironment(const std::string& name) {
  std::vector<char> value(256);
  for (;;) {
    SetLastError(ERROR_SUCCESS);
    const DWORD needed = GetEnvironmentVariableA(name.c_str(), value.data(), static_cast<DWORD>(value.size()));
    if (needed == 0) {
      if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
      return std::string();
    }
    if (needed < value.size()) return std::string(value.data(), needed);
    value.resize(needed);
  }
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

std::string CurrentFolder() {
  char path[MAX_PATH];
  const DWORD length = GetCurrentDirectoryA(sizeof path, path);
  return length > 0 && length < sizeof path ? std::string(path, length) : std::string(".");
}

}  // namespace platform
