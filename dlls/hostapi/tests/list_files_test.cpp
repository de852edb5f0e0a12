// The host list files' shared reading and the codes that may name them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "hostapi/list_files.h"

namespace {

TEST(ListLines, SplitAtTheFirstAndTheLastApostrophe) {
  const auto fields = host::SplitListLine("7 'O'Brien <0.25>' 0.25");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->before, "7 ");
  EXPECT_EQ(fields->quoted, "O'Brien <0.25>");
  EXPECT_EQ(fields->after, " 0.25");
  EXPECT_FALSE(host::SplitListLine("'Steel"));
  EXPECT_FALSE(host::SplitListLine("Steel 3"));
}

TEST(ListLines, WireLabelEndsAtTheLastBlankAndBracket) {
  EXPECT_EQ(host::WireLabelOfField("Brass <0.25>"), "Brass");
  EXPECT_EQ(host::WireLabelOfField("a <b> <0.25>"), "a <b>");
  EXPECT_EQ(host::WireLabelOfField("Brass<0.25>"), "Brass");
  EXPECT_EQ(host::WireLabelOfField(" Brass "), " Brass ");
}

TEST(ListFileReading, AByteOrderMarkAtTheStartIsNoPartOfTheFirstLine) {
  const struct {
    std::string bytes, read;
  } cases[] = {
      {"\xEF\xBB\xBF" "11 'Brass <0.25>' 0.25\r\n", "11 'Brass <0.25>' 0.25\r\n"},
      {"11 'Brass'\r\n", "11 'Brass'\r\n"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB" "11", "\xEF\xBB" "11"},  // not a whole mark: read as it stands
      {"1 'a'\n\xEF\xBB\xBF" "2 'b'", "1 'a'\n\xEF\xBB\xBF" "2 'b'"},  // only at the start
      {"", ""},
  };
  const auto path = std::filesystem::temp_directory_path() /
                    ("list_file_" + std::to_string(std::random_device{}()) + ".lst");
  for (const auto& c : cases) {
    EXPECT_EQ(host::WithoutByteOrderMark(c.bytes), c.read);
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(host::ReadListFile(path.string()), c.read);
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(host::ReadListFile(path.string()));
}

TEST(ListFileCodes, RefuseSeparatorsAndParentFolders) {
  for (const char* code : {"de", "", "en-GB", "x.y"}) EXPECT_TRUE(host::IsListFileCode(code)) << code;
  for (const char* code : {"x/../../outside/pwn", "..", "a\\b", "/abs", "a..b"})
    EXPECT_FALSE(host::IsListFileCode(code)) << code;
}

}  // namespace
