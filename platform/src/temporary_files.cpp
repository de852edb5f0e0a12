/*
 * Finds and deletes temporary files left next to a target file: those named as the target's file
 * name plus ".tmp" plus six letters or digits. RemoveLeftoversBeside lists the target's folder,
 * removes only the regular files that match, and returns how many it removed. Failures are
 * skipped, not reported.
 */
#include <filesystem>
#include <system_error>

#include "platform/files.h"

namespace platform {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::size_t kRandomCharacters = 6;

bool IsAlphanumeric(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Whether name is target's name followed by the temporary mark and the random characters.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
  // Example: for "notes.txt" only names of 9 + 4 + 6 = 19 characters qualify, such as
  // "notes.txt.tmpA1b2C3".
  if (name.size() != target.size() + kTemporaryMark.size() + kRandomCharacters) return false;
  if (name.compare(0, target.size(), target) != 0) return false;
  if (name.compare(target.size(), kTemporaryMark.size(), kTemporaryMark) != 0) return false;
  for (std::size_t i = target.size() + kTemporaryMark.size(); i < name.size(); ++i)
    if (!IsAlphanumeric(name[i])) return false;
  return true;
}

}  // namespace

int RemoveLeftoversBeside(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(NativePath(path));
  const std::string targetName = target.filename().string();
  fs::path folder = target.parent_path();
  // A bare file name means the current folder.
  if (folder.empty()) folder = ".";
  std::error_code error;
  fs::directory_iterator entries(folder, error);
  if (error) return 0;
  int removed = 0;
  for (const fs::directory_entry& entry : entries) {
    const std::string name = entry.path().filename().string();
    // A failed type check or removal leaves error set and the entry is skipped. The same error
    // object is reused for the next entry.
    if (!IsTemporaryOf(name, targetName) || !entry.is_regular_file(error)) continue;
    if (fs::remove(entry.path(), error)) ++removed;
  }
  return removed;
}

}  // namespace platform
