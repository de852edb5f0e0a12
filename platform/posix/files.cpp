#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native)
    if (c == '\\') c = '/';
  return native;
}

bool FileExists(const std::string& path) {
  struct stat info {};
  return stat(NativePath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool CreateFolder(const std::string& path) {
  if (mkdir(NativePath(path).c_str(), 0777) == 0) return true;
  return errno == EEXIST && DirectoryExists(path);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  struct stat info {};
  if (stat(NativePath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return std::nullopt;
  return static_cast<std::uint64_t>(info.st_size);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  const int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = "cannot open " + path + ": " + LastSystemError();
    return std::nullopt;
  }
  struct stat info {};
  std::string content;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) content.reserve(static_cast<std::size_t>(info.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      if (error) *error = "cannot read " + path + ": " + LastSystemError();
      close(fd);
      return std::nullopt;
    }
    content.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return content;
}

namespace {

std::string FolderOf(const std::string& native) {
  const auto slash = native.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return native.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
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
  std::string reason = ok ? "" : LastSystemError();
  if (close(fd) != 0 && ok) {
    ok = false;
    reason = LastSystemError();
  }
  if (!ok) {
    unlink(temporary.c_str());
    if (error) *error = "cannot write " + path + ": " + reason;
    return std::nullopt;
  }
  return temporary;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string* error) {
  const std::string target = NativePath(path);
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    if (error) *error = "cannot write " + path + ": " + LastSystemError();
    return false;
  }
  const int dir = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY);
  if (dir >= 0) {
    fsync(dir);
    close(dir);
  }
  return true;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error) {
  const int fd = open(NativePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
  bool ok = fd >= 0 && WriteAll(fd, bytes);
  std::string reason = ok ? "" : LastSystemError();
  if (fd >= 0 && close(fd) != 0 && ok) {
    ok = false;
    reason = LastSystemError();
  }
  if (!ok && error) *error = "cannot write " + path + ": " + reason;
  return ok;
}

bool RemoveFile(const std::string& path) { return unlink(NativePath(path).c_str()) == 0; }

std::string LastSystemError() { return std::strerror(errno); }

}  // namespace platform
