#pragma once
#include <string>
#include <string_view>

// File names as the programs' runtime takes them apart.
namespace platform {

// The path with its extension replaced: everything from the last "." of the file-name part on
// gives way to extension (".tap"); without a "." there, extension is appended. The file-name
// part begins after the last '\', '/' or drive ':'.
std::string ChangeFileExtension(std::string_view path, std::string_view extension);
// The file-name part alone: what follows the last '\', '/' or drive ':'.
std::string ExtractFileName(std::string_view path);

}  // namespace platform
