/*
 * Creates each missing folder along a path, one prefix at a time, and checks a path before a new
 * file is written there.
 */
#include <string>

#include "platform/files.h"

namespace platform {
namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// "C:" alone, the drive of a Windows path, is no folder to create.
bool IsDriveOnly(const std::string& prefix) { return prefix.size() == 2 && prefix[1] == ':'; }

}  // namespace

bool ForceDirectories(const std::string& path, std::string* error) {
  // end runs up to path.size() itself, so the whole path is the last prefix tried.
  for (std::size_t end = 0; end <= path.size(); ++end) {
    if (end < path.size() && !IsSeparator(path[end])) continue;
    const std::string folder = path.substr(0, end);
    // Skips a leading-separator empty prefix, prefixes closed by a doubled separator, a bare
    // drive, and folders that already exist.
    if (folder.empty() || IsSeparator(folder.back()) || IsDriveOnly(folder) || DirectoryExists(folder)) continue;
    if (FileExists(folder)) {
      if (error) *error = folder + " is a file, not a folder";
      return false;
    }
    if (!CreateFolder(folder)) {
      if (error) *error = "cannot create the folder " + folder;
      return false;
    }
  }
  return true;
}

bool PrepareNewFileTarget(const std::string& path, bool replace, std::string* error) {
  if (DirectoryExists(path)) {
    *error = path + " is a folder";
    return false;
  }
  if (FileExists(path) && !replace) {
    *error = path + " exists already (--replace replaces it)";
    return false;
  }
  const std::size_t last = path.find_last_of("/\\");
  // A bare file name needs no folder.
  return last == std::string::npos || ForceDirectories(path.substr(0, last), error);
}

}  // namespace platform
