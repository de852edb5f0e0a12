#pragma once
#include <string>
#include <string_view>

#include "platform/api.h"

// File names as the programs' runtime takes them apart.
namespace platform {

// The path with its extension replaced: everything from the last "." of the file-name part on
// gives way to extension (".tap"); without a "." there, extension is appended. The file-name
// part begins after the last '\', '/' or drive ':'.
PLATFORM_API std::string ChangeFileExtension(std::string_view path, std::string_view extension);
// The file-name part alone: what follows the last '\', '/' or drive ':'.
PLATFORM_API std::string ExtractFileName(std::string_view path);
// The folder with a separator at its end, so file names can be appended to it: kept when it ends
// with '\\' or '/', else the separator it already uses, else this system's.
PLATFORM_API std::string IncludeTrailingPathDelimiter(std::string_view folder);

}  // namespace platform
