/*
 * Implements the file helpers with POSIX calls, turning backslashes into slashes before any path
 * reaches the system. Reading goes through RegularFileReader, which opens only regular files.
 * Replacing a file takes two steps: WriteBeside writes and syncs a temporary file in the same
 * folder and returns its name, then MoveIntoPlace renames it over the target and syncs the folder.
 * AppendingFile keeps one descriptor open and cuts a failed append back to the size the file had
 * before it. Errors read "cannot open" or "cannot write", then the path and the errno text from
 * LastSystemError.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "../src/regular_file_reader.h"

namespace platform {

std::string NativePath(std::string_view path) {
  std::string native(path);
  // Only backslashes change: "a\b/c" becomes "a/b/c".
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  // Anything stat finds that is not a folder counts, FIFOs and devices included; IsRegularFile is
  // the narrower test.
  return stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path) {
  if (mkdir(NativePath(path).c_str(), 0777) == 0) return true;
  // An existing folder counts as success, but EEXIST for a file of that name does not.
  return errno == EEXIST && DirectoryExists(path);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat info {};
  if (stat(NativePath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

RegularFileReader::~RegularFileReader() {
  // A negative handle_ means nothing was opened.
  if (handle_ >= 0) close(static_cast<int>(handle_));
}

// The kind is looked at before opening, so a device is never opened; O_NONBLOCK keeps a FIFO
// put in its place meanwhile from blocking, and the check after opening refuses it.
bool RegularFileReader::Open(const std::string& path, std::string* error) {
  const std::string native = NativePath(path);
  struct stat info {};
  if (stat(native.c_str(), &info) != 0) {
    *error = "cannot open " + path + ": " + LastSystemError();
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    *error = "cannot open " + path + ": not a regular file";
    return false;
  }
  const int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    *error = "cannot open " + path + ": " + LastSystemError();
    return false;
  }
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    *error = "cannot open " + path + ": not a regular file";
    return false;
  }
  handle_ = fd;
  // The size comes from the open descriptor's fstat, so it belongs to the file actually opened.
  size_ = static_cast<std::uint64_t>(info.st_size);
  return true;
}

std::int64_t RegularFileReader::Read(char* buffer, std::size_t count) {
  for (;;) {
    const ssize_t got = read(static_cast<int>(handle_), buffer, count);
    // Retries only when a signal interrupts the read. Returns the byte count, 0 at end of file, or
    // -1 with errno set.
    if (got >= 0 || errno != EINTR) return got;
  }
}

namespace {

std::string FolderOf(const std::string& native) {
  // Examples: "/a/b" gives "/a", "/b" gives "/", "b" gives ".".
  const auto slash = native.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return native.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may store fewer bytes than asked, so the loop goes on until all are written. On
    // failure errno is left for LastSystemError.
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::optional<std::string> WriteBeside(const std::string& path, std::string_view bytes, std::string* error) {
  // mkstemp replaces the six X's with a unique suffix, such as "out.txt.tmpA1b2C3". The temporary
  // thus sits in the target's folder, so the later rename stays on one filesystem.
  std::string temporary = NativePath(path) + ".tmpXXXXXX";
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    if (error) *error = "cannot write " + path + ": " + LastSystemError();
    return std::nullopt;
  }
  // mkstemp creates 0600; give the file the permissions a plain create would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  bool ok = WriteAll(fd, bytes) && fsync(fd) == 0;
  // The reason is taken before close, which can change errno.
  std::string reason = ok ? "" : LastSystemError();
  // A failed close fails the write too. Its error is reported only when the earlier steps had
  // succeeded.
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = LastSystemError();
  }
  if (!ok) {
    unlink(temporary.c_str());
    if (error) *error = "cannot write " + path + ": " + reason;
    return std::nullopt;
  }
  // The caller now owns the temporary and must move it into place or remove it.
  return temporary;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string* error) {
  const std::string target = NativePath(path);
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + LastSystemError();
    return false;
  }
  // The folder is synced so the rename itself is kept on disk. Failure to open or sync it is
  // ignored, since the file is already in place.
  const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

AppendingFile::~AppendingFile() { Close(); }

bool AppendingFile::Open(const std::string& path, std::string* error) {
  Close();
  // O_NONBLOCK: a FIFO in the file's place fails to open instead of waiting for a reader.
  const int fd = open(NativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  struct stat info {};
  if (fd < 0 || fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (error) *error = "cannot write " + path + ": " + (fd < 0 ? LastSystemError() : "not a regular file");
    if (fd >= 0) close(fd);
    return false;
  }
  handle_ = fd;
  path_ = path;
  return true;
}

bool AppendingFile::Append(std::string_view bytes, std::string* error) {
  const int fd = static_cast<int>(handle_);
  // The end offset is taken first so a partial write can be cut back to it; appends always go to
  // the end because of O_APPEND.
  const off_t before = lseek(fd, 0, SEEK_END);
  if (before >= 0 && WriteAll(fd, bytes)) return true;
  // Taken before ftruncate can change errno. When lseek failed, this is lseek's error.
  const std::string reason = LastSystemError();
  if (before >= 0 && ftruncate(fd, before) != 0) {
    // The part stays; nothing more can be done about it here.
  }
  if (error) *error = "cannot write " + path_ + ": " + reason;
  return false;
}

bool AppendingFile::Removed() const {
  struct stat info {};
  // A link count of 0 means every name of the still-open file has been unlinked.
  return handle_ != -1 && fstat(static_cast<int>(handle_), &info) == 0 && info.st_nlink == 0;
}

void AppendingFile::Close() {
  if (handle_ != -1) close(static_cast<int>(handle_));
  handle_ = -1;
}

bool RemoveFile(const std::string& path) { return unlink(NativePath(path).c_str()) == 0; }

// Reads errno, so it must be called before any other call that can change it.
std::string LastSystemError() { return std::strerror(errno); }

}  // namespace platform
