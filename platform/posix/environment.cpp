/*
 * Wraps the C library's environment access and the POSIX working-folder lookup.
 */
#include "platform/environment.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {

std::optional<std::string> GetEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (!value) return std::nullopt;
  return std::string(value);
}

void SetEnvironment(const std::string& name, const std::string& value) {
  // The final 1 overwrites an existing variable.
  setenv(name.c_str(), value.c_str(), 1);
}

std::string CurrentFolder() {
  char path[PATH_MAX];
  // Any getcwd failure, such as a longer path, yields ".".
  return getcwd(path, sizeof path) ? std::string(path) : std::string(".");
}

}  // namespace platform
