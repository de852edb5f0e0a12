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

  std::string name;
  std::string message;  // the failure message, kept before it is shown

  // N = length / 71 - 3; -123 when the file does not open.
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
