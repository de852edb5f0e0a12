/*
 * Opens the file for appending, appends the bytes once, then closes it on return.
 */
#include "platform/files.h"

namespace platform {

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
  AppendingFile file;
  return file.Open(path, error) && file.Append(bytes, error);
}

}  // namespace platform
