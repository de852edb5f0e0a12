#include <string>

#include "platform/files.h"
#include "platform/module.h"

namespace platform {

// Shared objects have no version resource; ours carry a marked text (cmake/version.cmake).
std::string LibraryFileVersion(const std::string& path) {
  static constexpr std::string_view kMark = "wire-tools version ";
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return "";
  const auto at = bytes->find(kMark);
  if (at == std::string::npos) return "";
  const auto begin = at + kMark.size();
  const auto end = bytes->find('\0', begin);
  if (end == std::string::npos || end - begin > 32) return "";
  return bytes->substr(begin, end - begin);
}

}  // namespace platform
