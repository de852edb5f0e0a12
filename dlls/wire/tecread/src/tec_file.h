#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A TEC technology file: a 213-byte header of three 71-byte units, then 71-byte entries.
// The file is read once, when its entry count is taken; every field then comes from memory.
// A field beyond the end of the file, or of a file that does not open, reads as 0.
class TecFile {
 public:
  static constexpr int kUnit = 71;
  static constexpr int kCannotOpen = -123;
  // Real TEC files hold tens of entries; a larger file is refused before anything is read.
  static constexpr std::uint64_t kMaxFileSize = 16 * 1024 * 1024;

  std::string name;
  std::string message;  // the failure message, kept before it is shown

  // N = length / 71 - 3; -123 when the file does not open (a folder, FIFO or device does not),
  // and -123 after the failure message when it is larger than kMaxFileSize or cannot be read.
  int EntryCount();
  int EntryCode(int i) const;
  double EntryValue(int i) const;
  int HeaderByte(int offset) const;
  float HeaderWord24() const;

 private:
  std::optional<std::string> bytes_;
  unsigned Byte(std::int64_t offset) const;
  unsigned Word(std::int64_t offset) const;
};
