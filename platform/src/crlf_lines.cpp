/*
 * Builds text with every line ended by CR LF. A file is replaced by writing a temporary beside it
 * and renaming that over the target.
 */
#include "platform/files.h"

namespace platform {

std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

bool WriteCrLfLines(const std::string& path, const std::vector<std::string>& lines,
                    std::string* error) {
  return ReplaceFile(path, CrLfText(lines), error);
}

bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error) {
  const auto temporary = WriteBeside(path, bytes, error);
  if (!temporary) return false;
  if (MoveIntoPlace(*temporary, path, error)) return true;
  // After a failed rename the temporary is still there, so it is removed. A failure of that
  // removal is not reported.
  RemoveFile(*temporary);
  return false;
}

}  // namespace platform
