/*
 * Helpers for path text that treat both slash kinds and the drive colon as separators.
 */
#include "platform/file_names.h"

#include <filesystem>

namespace platform {

std::string ChangeFileExtension(std::string_view path, std::string_view extension) {
  const std::size_t last = path.find_last_of(".\\/:");
  // A dot counts only after the last separator. For example, dir/x.txt with .bak becomes
  // dir/x.bak, but a.b/c just gets the extension appended.
  const std::size_t stem = last != std::string_view::npos && path[last] == '.' ? last : path.size();
  std::string changed(path.substr(0, stem));
  changed += extension;
  return changed;
}

std::string ExtractFileName(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string IncludeTrailingPathDelimiter(std::string_view folder) {
  std::string result(folder);
  if (result.empty() || result.back() == '\\' || result.back() == '/') return result;
  const std::size_t last = result.find_last_of("\\/");
  // The added delimiter copies the kind the path already uses, else the platform's own. An empty
  // folder stays empty.
  result += last != std::string::npos ? result[last] : static_cast<char>(std::filesystem::path::preferred_separator);
  return result;
}

}  // namespace platform
