#include "platform/file_names.h"

namespace platform {

std::string ChangeFileExtension(std::string_view path, std::string_view extension) {
  const std::size_t last = path.find_last_of(".\\/:");
  const std::size_t stem = last != std::string_view::npos && path[last] == '.' ? last : path.size();
  std::string changed(path.substr(0, stem));
  changed += extension;
  return changed;
}

std::string ExtractFileName(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/:");
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

}  // namespace platform
