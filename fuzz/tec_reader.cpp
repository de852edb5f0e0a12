// The TEC reader on any file: the entry count, every entry code and value and the header fields
// are those of the file's bytes (71-byte units, little-endian words), fields past the end of the
// file read as 0, and reading the file again gives the same.
#include <cmath>
#include <string>

#include "fuzz_check.h"
#include "tec_file.h"
#include "temp_file.h"

namespace {

unsigned ByteAt(std::string_view bytes, long offset) {
  return offset >= 0 && offset < static_cast<long>(bytes.size()) ? static_cast<unsigned char>(bytes[offset]) : 0u;
}

unsigned WordAt(std::string_view bytes, long offset) { return ByteAt(bytes, offset) | (ByteAt(bytes, offset + 1) << 8); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  static const fuzz::TempFile file(".tec");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  TecFile tec;
  tec.name = file.Write(bytes);
  const int count = tec.EntryCount();
  FUZZ_CHECK(count == static_cast<int>(size / TecFile::kUnit) - 3, "entry count " + std::to_string(count));
  for (int i = -3; i < count + 3; ++i) {
    const long at = long{TecFile::kUnit} * (i + 2);
    FUZZ_CHECK(tec.EntryCode(i) == static_cast<int>(ByteAt(bytes, at)), "entry code " + std::to_string(i));
    const double value = std::round(WordAt(bytes, at + 21) / 10000.0 * 10000.0) / 10000.0;
    FUZZ_CHECK(tec.EntryValue(i) == value, "entry value " + std::to_string(i));
  }
  for (int offset = 0; offset < 3 * TecFile::kUnit + 4; ++offset)
    FUZZ_CHECK(tec.HeaderByte(offset) == static_cast<int>(ByteAt(bytes, offset)), "header byte");
  FUZZ_CHECK(tec.HeaderWord24() == static_cast<float>(WordAt(bytes, 24)) / 1000.0f, "header word 24");
  FUZZ_CHECK(tec.EntryCount() == count, "a second reading counts otherwise");
  return 0;
}
