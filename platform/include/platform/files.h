#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/api.h"

// Files and folders. Paths may come in Windows form: '\' is read as a folder separator.
//
// How this library reports a failure, for all new code: the function returns false (or an
// empty optional) and writes the reason to its last parameter `std::string* error`, as
// PrepareNewFileTarget below does; the caller decides whether and how to show it. The one
// exception is the database layer (platform/db), whose every failure throws DbException.
namespace platform {

// The path as this system spells it ('\' turned into the native separator).
PLATFORM_API std::string NativePath(std::string_view path);
PLATFORM_API bool FileExists(const std::string& path);
PLATFORM_API bool DirectoryExists(const std::string& path);
// Creates one folder (its parent must exist). True when the folder exists afterwards.
PLATFORM_API bool CreateFolder(const std::string& path);
// Creates the folder with every missing folder above it. True when the folder exists afterwards;
// else false with the folder that could not be made and the reason in *error.
PLATFORM_API bool ForceDirectories(const std::string& path, std::string* error = nullptr);
// Makes path ready to receive a newly built file: the missing folders above it are created. A
// folder at path is refused ("is a folder"), and so is an existing file unless replace is true.
// False with the reason in *error.
PLATFORM_API bool PrepareNewFileTarget(const std::string& path, bool replace, std::string* error);
// Size in bytes, or nothing when the file cannot be opened.
PLATFORM_API std::optional<std::uint64_t> FileSize(const std::string& path);
// True when the path names a regular file: not a folder, FIFO, device or socket.
PLATFORM_API bool IsRegularFile(const std::string& path);

// Only regular files are read. A folder, FIFO, device or socket is a file that does not open,
// and is never read or waited on. A file is read up to the length it has when it is opened, so
// one that grows while it is read is never read past what was there.
struct PLATFORM_API FileBytes {
  enum class Status { Read, CannotOpen, TooLarge, CannotRead };
  Status status = Status::CannotOpen;
  std::string bytes;
  std::string error;  // "cannot open PATH: reason" and the like, when not Read
};
// The whole file; TooLarge, without reading, when it holds more than maxBytes (or more than
// memory takes).
PLATFORM_API FileBytes ReadRegularFile(const std::string& path, std::uint64_t maxBytes);
// At most the first `count` bytes of the file.
PLATFORM_API FileBytes ReadFileStart(const std::string& path, std::size_t count);
// The whole file, or nothing with the reason in *error.
PLATFORM_API std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
// Replaces the file with the bytes: a temporary file in the same folder, flushed and renamed
// over the target, so readers see the old or the new content and never a part.
PLATFORM_API bool ReplaceFile(const std::string& path, std::string_view bytes, std::string* error = nullptr);
// The two halves of ReplaceFile, for files that must change together with something else:
// WriteBeside writes the bytes into a new temporary file in path's folder, flushed, and returns
// its name (nothing, with the reason, when it cannot); MoveIntoPlace renames that file over path.
// A temporary file that is not moved into place is to be removed with RemoveFile.
PLATFORM_API std::optional<std::string> WriteBeside(const std::string& path, std::string_view bytes,
                                                    std::string* error = nullptr);
PLATFORM_API bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string* error = nullptr);
// The temporary files have path's name followed by ".tmp" and six random letters or digits, made
// with exclusive creation, so writers in other processes or on other machines sharing the
// folder never pick the same one. RemoveLeftoversBeside removes such files that earlier runs
// left behind (killed before the rename, or the rename failed); only for callers that hold a
// lock every writer of path takes, so no file of a writer at work goes. The count removed.
PLATFORM_API int RemoveLeftoversBeside(const std::string& path);
// Lines joined with CR LF after each line.
PLATFORM_API std::string CrLfText(const std::vector<std::string>& lines);
// Lines joined with CR LF after each line, written with ReplaceFile.
PLATFORM_API bool WriteCrLfLines(const std::string& path, const std::vector<std::string>& lines,
                                 std::string* error = nullptr);

// A file kept open for appending, as a log is for a run. Each Append goes to the system at once,
// so a crash of the program keeps what was appended; an Append that fails part-way (a full disk)
// is cut back, so the file never ends in a part of it.
class PLATFORM_API AppendingFile {
 public:
  AppendingFile() = default;
  AppendingFile(const AppendingFile&) = delete;
  AppendingFile& operator=(const AppendingFile&) = delete;
  ~AppendingFile();

  // Opens the file for appending, creating it when missing.
  bool Open(const std::string& path, std::string* error = nullptr);
  bool IsOpen() const { return handle_ != -1; }
  bool Append(std::string_view bytes, std::string* error = nullptr);
  // Whether the file has been deleted while open (where the system allows that).
  bool Removed() const;
  void Close();

 private:
  std::intptr_t handle_ = -1;
  std::string path_;
};
PLATFORM_API bool RemoveFile(const std::string& path);
// The text of the last system error, for messages.
PLATFORM_API std::string LastSystemError();

}  // namespace platform
