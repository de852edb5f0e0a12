/*
 * Wraps the system's file calls for the platform layer, each path first passing through
 * NativePath, which turns '/' into '\\'. Writing a file whole takes two calls: WriteBeside creates
 * a fresh temporary beside the target, writes and flushes the bytes, and returns its native name,
 * then MoveIntoPlace replaces the target with it. RegularFileReader and AppendingFile hold their
 * handle as an integer, -1 when none is open, and refuse anything that is not a disk file.
 * Failures come back as false or nullopt, with text built from LastSystemError.
 */
#include "platform/files.h"

#include <windows.h>
#undef ReplaceFile  // a macro of the system headers, a function of ours

#include <mutex>
#include <random>

#include "../src/regular_file_reader.h"
#include "system_error.h"

namespace platform {
namespace {

DWORD AttributesOf(const std::string& path) { return GetFileAttributesA(NativePath(path).c_str()); }

// One WriteFile call takes a DWORD count, so bytes go in chunks of at most 1 GiB; 3 GiB takes
// three calls, and a short write resumes after the bytes written.
bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// A candidate name beside the target: ".tmp" and six random letters or digits. The process id
// would do within one machine, but machines sharing the folder repeat ids, and a leftover of a
// killed run would block the next run that got its id; the caller creates the file exclusively
// and draws again when the name is taken.
std::string TemporaryNameFor(const std::string& target) {
  static constexpr char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  static std::mutex mutex;
  static std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), static_cast<unsigned>(GetCurrentProcessId()),
                       static_cast<unsigned>(GetTickCount64())};
    return std::mt19937_64(seed);
  }();
  // The generator is shared by every thread, so draws are serialized.
  const std::lock_guard lock(mutex);
  std::string name = target + ".tmp";
  // sizeof kAlphabet - 1 leaves out the terminating zero, so each draw picks one of the 62
  // characters.
  for (int i = 0; i < 6; ++i) name += kAlphabet[generator() % (sizeof kAlphabet - 1)];
  return name;
}

// A reader holding the target open without sharing its deletion makes the move fail for a
// moment; the move is tried again for about a second.
bool MoveOver(const std::string& temporary, const std::string& target) {
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExA(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return true;
    const DWORD error = GetLastError();
    // Only access-denied and sharing-violation are retried; 20 retries 50 ms apart give up after
    // about a second.
    if (attempt == 20 || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) return false;
    Sleep(50);
    SetLastError(error);
  }
}

}  // namespace

std::string NativePath(std::string_view path) {
  std::string native(path);
  for (char& c : native)
    if (c == '/') c = '\\';
  return native;
}

bool FileExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DirectoryExists(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool CreateFolder(const std::string& path) {
  if (CreateDirectoryA(NativePath(path).c_str(), nullptr)) return true;
  // An existing folder counts as success, an existing file of that name does not.
  return GetLastError() == ERROR_ALREADY_EXISTS && DirectoryExists(path);
}

std::optional<std::uint64_t> FileSize(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(NativePath(path).c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return std::nullopt;
  // The size comes as two 32-bit halves: high 1 and low 0 give 4294967296 bytes.
  return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool IsRegularFile(const std::string& path) {
  const DWORD attributes = AttributesOf(path);
  // Unlike FileExists, device entries are refused as well.
  return attributes != INVALID_FILE_ATTRIBUTES &&
         !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

RegularFileReader::~RegularFileReader() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// A folder does not open; a pipe, console or other device is closed again without a read.
bool RegularFileReader::Open(const std::string& path, std::string* error) {
  const HANDLE file = CreateFileA(NativePath(path).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    *error = "cannot open " + path + ": " + LastSystemError();
    return false;
  }
  LARGE_INTEGER length{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileSizeEx(file, &length)) {
    CloseHandle(file);
    *error = "cannot open " + path + ": not a regular file";
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  // The size is taken once, at opening; later growth of the file is not seen here.
  size_ = static_cast<std::uint64_t>(length.QuadPart);
  return true;
}

std::int64_t RegularFileReader::Read(char* buffer, std::size_t count) {
  DWORD got = 0;
  // count must fit a DWORD; a successful read of 0 bytes marks the end of the file, -1 a failed
  // read.
  if (!ReadFile(reinterpret_cast<HANDLE>(handle_), buffer, static_cast<DWORD>(count), &got, nullptr)) return -1;
  return got;
}

std::optional<std::string> WriteBeside(const std::string& path, std::string_view bytes, std::string* error) {
  std::string temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // CREATE_NEW fails with ERROR_FILE_EXISTS when the name is taken, and only that error draws
  // another name, up to 100 times; any other failure stops at once.
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = TemporaryNameFor(NativePath(path));
    file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
  }
  if (file == INVALID_HANDLE_VALUE) {
    if (error) *error = "cannot write " + path + ": " + LastSystemError();
    return std::nullopt;
  }
  // Flushing and then checking CloseHandle means a failed flush or close is reported instead of
  // the temporary being offered for the move.
  bool ok = WriteAll(file, bytes) && FlushFileBuffers(file);
  // The reason is read straight after the failure, before CloseHandle or DeleteFileA can overwrite
  // the last error.
  std::string reason = ok ? "" : LastSystemError();
  // A close failure only sets the reason when the writes succeeded, so the first error is kept.
  if (!CloseHandle(file) && ok) {
    ok = false;
    reason = LastSystemError();
  }
  if (!ok) {
    DeleteFileA(temporary.c_str());
    if (error) *error = "cannot write " + path + ": " + reason;
    return std::nullopt;
  }
  // The name is already native, as MoveIntoPlace expects.
  return temporary;
}

bool MoveIntoPlace(const std::string& temporary, const std::string& path, std::string* error) {
  if (MoveOver(temporary, NativePath(path))) return true;
  if (error) *error = "cannot write " + path + ": " + LastSystemError();
  return false;
}

AppendingFile::~AppendingFile() { Close(); }

bool AppendingFile::Open(const std::string& path, std::string* error) {
  // Reopening first releases any handle held before.
  Close();
  // Others may read, replace or delete the file meanwhile, as on other systems.
  const HANDLE file = CreateFileA(NativePath(path).c_str(), GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  // OPEN_ALWAYS creates a missing file; a device opened by that name is closed again and refused.
  if (file == INVALID_HANDLE_VALUE || GetFileType(file) != FILE_TYPE_DISK) {
    if (error)
      *error = "cannot write " + path + ": " + (file == INVALID_HANDLE_VALUE ? LastSystemError() : "not a regular file");
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    return false;
  }
  handle_ = reinterpret_cast<std::intptr_t>(file);
  path_ = path;
  return true;
}

bool AppendingFile::Append(std::string_view bytes, std::string* error) {
  const auto file = reinterpret_cast<HANDLE>(handle_);
  LARGE_INTEGER before{};
  // Seeking to the end before every append lets other writers extend the file between calls;
  // before keeps the old end.
  const bool atEnd = SetFilePointerEx(file, LARGE_INTEGER{}, &before, FILE_END);
  if (atEnd && WriteAll(file, bytes)) return true;
  const std::string reason = LastSystemError();
  // After a failed write the file is cut back to its old end, so a partial append leaves no
  // fragment behind.
  if (atEnd && SetFilePointerEx(file, before, nullptr, FILE_BEGIN)) SetEndOfFile(file);
  if (error) *error = "cannot write " + path_ + ": " + reason;
  return false;
}

bool AppendingFile::Removed() const {
  FILE_STANDARD_INFO info{};
  // DeletePending reports a deletion requested while this handle still holds the file; with no
  // handle the answer is false.
  return handle_ != -1 &&
         GetFileInformationByHandleEx(reinterpret_cast<HANDLE>(handle_), FileStandardInfo, &info, sizeof info) &&
         info.DeletePending;
}

void AppendingFile::Close() {
  if (handle_ != -1) CloseHandle(reinterpret_cast<HANDLE>(handle_));
  // -1 marks no handle, so a second Close, or the destructor after Close, does nothing more.
  handle_ = -1;
}

bool RemoveFile(const std::string& path) { return DeleteFileA(NativePath(path).c_str()) != 0; }

std::string LastSystemError() { return SystemErrorText(GetLastError()); }

}  // namespace platform
