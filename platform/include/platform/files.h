#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and folders. Paths may come in Windows form: '\' is read as a folder separator.
namespace platform {

// The path as this system spells it ('\' turned into the native separator).
std::string NativePath(std::string_view path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
// Creates one folder (its parent must exist). True when the folder exists afterwards.
bool CreateFolder(const std::string& path);
// Size in bytes, or nothing when the file cannot be opened.
std::optional<std::uint64_t> FileSize(const std::string& path);
// The whole file, or nothing with the reason in *error.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
// Replaces the file with the bytes: a temporary file in the same folder, flushed and renamed
// over the target, so readers see the old or the new content and never a part.
bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The two halves of ReplaceFile, for files that must change together with something else:
// WriteBeside writes the bytes into a new temporary file in path's folder, flushed, and returns
// its name (nothing, with the reason, when it cannot); MoveIntoPlace renames that file over path.
// A temporary file that is not moved into place is to be removed with RemoveFile.
std::optional<std::string> WriteBeside(const std::string& path, std::string_view bytes,
                                       std::string* error = nullptr);
bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string* error = nullptr);
// Lines joined with CR LF after each line.
std::string CrLfText(const std::vector<std::string>& lines);
// Lines joined with CR LF after each line, written with ReplaceFile.
bool WriteCrLfLines(const std::string& path, const std::vector<std::string>& lines,
                    std::string* error = nullptr);
// Appends the bytes at the end of the file, creating it when missing.
bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
bool RemoveFile(const std::string& path);
// The text of the last system error, for messages.
std::string LastSystemError();

}  // namespace platform
