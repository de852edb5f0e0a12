/*
 * Writes bytes to a temporary t.tec and checks the entry count taken from the file length, zero
 * reads for missing or short files, entry values as little-endian ten-thousandths, and the
 * single-precision division of word 24.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tec_file.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

class TecFileTest : public ::testing::Test {
 protected:
  testsupport::TempFolder folder;

  // Only writes the file; the test must call EntryCount before any field is read, since that call
  // reads the bytes.
  TecFile Make(std::string bytes) {
    const fs::path path = folder / "t.tec";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    TecFile file;
    file.name = path.string();
    return file;
  }
  // Puts the word at bytes 24 and 25, low byte first.
  static std::string WithWord24(std::size_t size, unsigned word) {
    std::string bytes(size, '\0');
    bytes[24] = static_cast<char>(word & 0xFF);
    bytes[25] = static_cast<char>(word >> 8);
    return bytes;
  }
};

// The count is size / 71 - 3 with integer division: 212 bytes give 2 - 3 = -1, 213 give 0, 284
// give 1.
TEST_F(TecFileTest, EntryCountFollowsWholeUnitsOfTheLength) {
  const std::pair<std::size_t, int> cases[] = {{0, -3}, {70, -3}, {71, -2}, {142, -1}, {212, -1},
                                               {213, 0}, {283, 0}, {284, 1}, {300, 1}, {355, 2}};
  for (auto [size, expected] : cases) {
    TecFile file = Make(std::string(size, '\0'));
    EXPECT_EQ(file.EntryCount(), expected) << size << " bytes";
  }
}

// Nothing was read, so every field reads as 0.
TEST_F(TecFileTest, MissingFileCountsMinus123AndFieldsReadZero) {
  TecFile file;
  file.name = (folder / "absent.tec").string();
  EXPECT_EQ(file.EntryCount(), -123);
  EXPECT_EQ(file.HeaderByte(23), 0);
  EXPECT_EQ(file.HeaderWord24(), 0.0f);
}

// Entry 1 starts at byte 213, with its code at the start and its value word at +21: 0x04D2 = 1234,
// which gives 0.1234.
TEST_F(TecFileTest, EntryValueIsLittleEndianTenThousandths) {
  std::string bytes(284, '\0');
  bytes[213] = static_cast<char>(0x2A);
  bytes[213 + 21] = static_cast<char>(0xD2);
  bytes[213 + 22] = static_cast<char>(0x04);
  TecFile file = Make(bytes);
  ASSERT_EQ(file.EntryCount(), 1);
  EXPECT_EQ(file.EntryCode(1), 42);
  EXPECT_DOUBLE_EQ(file.EntryValue(1), 0.1234);
}

// In float, 260 / 1000 falls just below 0.26, so times 100 it truncates to 25; 290 gives 28 the
// same way.
TEST_F(TecFileTest, HeaderWord24IsDividedInSinglePrecision) {
  const std::pair<unsigned, int> cases[] = {{250, 25}, {300, 30}, {260, 25}, {290, 28}, {0, 0}};
  for (auto [word, scaled] : cases) {
    TecFile file = Make(WithWord24(213, word));
    file.EntryCount();
    EXPECT_EQ(static_cast<int>(static_cast<double>(file.HeaderWord24()) * 100.0), scaled) << word;
  }
}

// A 66-byte file counts -3 entries, yet the header bytes it holds still read; byte 69 is past its
// end and reads 0.
TEST_F(TecFileTest, HeaderFieldsBeyondAShortFileReadZero) {
  std::string bytes(66, '\0');
  bytes[23] = 7;
  bytes[65] = 5;
  TecFile file = Make(bytes);
  EXPECT_EQ(file.EntryCount(), -3);
  EXPECT_EQ(file.HeaderByte(23), 7);
  EXPECT_EQ(file.HeaderByte(65), 5);
  EXPECT_EQ(file.HeaderByte(69), 0);
}

}  // namespace
