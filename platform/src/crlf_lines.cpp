#include "platform/files.h"

namespace platform {

bool WriteCrLfLines(const std::string& path, const std::vector<std::string>& lines,
                    std::string* error) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += "\r\n";
  }
  return ReplaceFile(path, text, error);
}

}  // namespace platform
