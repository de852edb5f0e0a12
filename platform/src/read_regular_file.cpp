/*
 * Reads a regular file's bytes into a FileBytes result that carries a status and a worded error.
 * Each reader opens the file, checks the opened size against a limit or caps the count, then reads
 * 64 KiB pieces through ReadUpTo. ReadWholeFile turns that result into an optional string.
 */
#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>

#include "platform/files.h"
#include "regular_file_reader.h"

namespace platform {
namespace {

FileBytes TooLarge(const std::string& path) {
  return {FileBytes::Status::TooLarge, {}, "cannot read " + path + ": the file is too large"};
}

// Reads up to count bytes; fewer when the file ends sooner, never more than was there.
FileBytes ReadUpTo(RegularFileReader& file, std::uint64_t count, const std::string& path) {
  FileBytes result{FileBytes::Status::Read, {}, {}};
  try {
    // Reserving the whole size up front turns a size that cannot be allocated into a TooLarge
    // result instead of an exception.
    result.bytes.reserve(static_cast<std::size_t>(count));
  } catch (const std::bad_alloc&) {
    return TooLarge(path);
  } catch (const std::length_error&) {
    return TooLarge(path);
  }
  char chunk[1 << 16];
  while (result.bytes.size() < count) {
    // The request never exceeds what is left, so a file that grew after opening is cut at count
    // bytes.
    const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(sizeof chunk, count - result.bytes.size()));
    const std::int64_t got = file.Read(chunk, wanted);
    // The file ended before count bytes, for example because it shrank after opening. What was
    // read is still returned as Read.
    if (got == 0) break;
    if (got < 0) return {FileBytes::Status::CannotRead, {}, "cannot read " + path + ": " + LastSystemError()};
    result.bytes.append(chunk, static_cast<std::size_t>(got));
  }
  return result;
}

}  // namespace

FileBytes ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  RegularFileReader file;
  FileBytes result;
  // result keeps the status FileBytes starts with, together with the message from Open.
  if (!file.Open(path, &result.error)) return result;
  if (file.Size() > maxBytes) return TooLarge(path);
  return ReadUpTo(file, file.Size(), path);
}

FileBytes ReadFileStart(const std::string& path, std::size_t count) {
  RegularFileReader file;
  FileBytes result;
  if (!file.Open(path, &result.error)) return result;
  return ReadUpTo(file, std::min<std::uint64_t>(file.Size(), count), path);
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error) {
  // With no size limit, TooLarge can only come from the failed reservation in ReadUpTo.
  FileBytes file = ReadRegularFile(path, std::numeric_limits<std::uint64_t>::max());
  if (file.status == FileBytes::Status::Read) return std::move(file.bytes);
  if (error) *error = file.error;
  return std::nullopt;
}

}  // namespace platform
