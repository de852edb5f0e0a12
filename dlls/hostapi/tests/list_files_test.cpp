// The host list files' shared reading and the codes that may name them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "hostapi/list_files.h"

namespace {

TEST(ListFileText, IsCutAsATextModeReaderWithA4096ByteBufferCutsIt) {
  // CR LF becomes LF, a bare LF stays, and the last piece keeps no line end.
  EXPECT_EQ(host::TextModeLines("a\r\nb\nc"), (std::vector<std::string>{"a\n", "b\n", "c"}));
  // A lone CR is ordinary text.
  EXPECT_EQ(host::TextModeLines("a\rb\r\n"), (std::vector<std::string>{"a\rb\n"}));
  EXPECT_TRUE(host::TextModeLines("").empty());
  // A long line comes in pieces of 4095 characters, each read as a line of its own.
  const auto pieces = host::TextModeLines(std::string(5000, 'x') + "\r\n'Steel' 3\r\n");
  // The 5000 x's split into 4095 and 905; the CR LF after them became one LF on the second piece.
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0].size(), 4095u);
  EXPECT_EQ(pieces[1], std::string(905, 'x') + "\n");
  EXPECT_EQ(pieces[2], "'Steel' 3\n");
}

// The two readers side by side on the same bytes: where they part is where the plug-ins'
// readings part.
TEST(ListFileText, WholeLinesEndAtEachLineFeedWhateverTheirLength) {
  using Lines = std::vector<std::string>;
  // Each case holds the expected result of both readers for the same bytes.
  const struct {
    const char* what;
    std::string bytes;
    Lines whole, textMode;
  } cases[] = {
      {"CR LF and LF", "a\r\nb\nc", {"a", "b", "c"}, {"a\n", "b\n", "c"}},
      {"nothing after the last line feed", "a\n", {"a"}, {"a\n"}},
      {"an empty line between", "a\n\nb\n", {"a", "", "b"}, {"a\n", "\n", "b\n"}},
      {"a lone CR inside stays", "a\rb\r\n", {"a\rb"}, {"a\rb\n"}},
      {"a CR at the very end goes", "a\r", {"a"}, {"a\r"}},
      {"CR CR LF", "a\r\r\n", {"a\r"}, {"a\r\n"}},
      {"empty", "", {}, {}},
      {"a long line", std::string(5000, 'x') + "\n", {std::string(5000, 'x')},
       {std::string(4095, 'x'), std::string(905, 'x') + "\n"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::WholeLines(c.bytes), c.whole) << c.what;
    EXPECT_EQ(host::TextModeLines(c.bytes), c.textMode) << c.what;
  }
}

TEST(ListLines, SplitAtTheFirstAndTheLastApostrophe) {
  // The apostrophe inside O'Brien stays in the quoted field, because only the first and last
  // apostrophes split the line.
  const auto fields = host::SplitListLine("7 'O'Brien <0.25>' 0.25");
  ASSERT_TRUE(fields);
  EXPECT_EQ(fields->before, "7 ");
  EXPECT_EQ(fields->quoted, "O'Brien <0.25>");
  EXPECT_EQ(fields->after, " 0.25");
  // A single apostrophe gives no fields.
  EXPECT_FALSE(host::SplitListLine("'Steel"));
  EXPECT_FALSE(host::SplitListLine("Steel 3"));
}

TEST(ListLines, WireLabelEndsAtTheLastBlankAndBracket) {
  EXPECT_EQ(host::WireLabelOfField("Brass <0.25>"), "Brass");
  // The cut is at the last " <", so an earlier bracket stays in the label.
  EXPECT_EQ(host::WireLabelOfField("a <b> <0.25>"), "a <b>");
  EXPECT_EQ(host::WireLabelOfField("Brass<0.25>"), "Brass");
  // Without a bracket the field comes back untrimmed.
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
  // A random name keeps this file apart from others in the temporary folder.
  const auto path = std::filesystem::temp_directory_path() /
                    ("list_file_" + std::to_string(std::random_device{}()) + ".lst");
  for (const auto& c : cases) {
    EXPECT_EQ(host::WithoutByteOrderMark(c.bytes), c.read);
    // Binary mode writes the bytes unchanged, so CR LF reaches the reader as written.
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(host::ReadListFile(path.string()), c.read);
  }
  std::filesystem::remove(path);
  // The file is gone by now, so ReadListFile gives nothing.
  EXPECT_FALSE(host::ReadListFile(path.string()));
}

TEST(ListFileCodes, RefuseSeparatorsAndParentFolders) {
  // The empty code and single dots are accepted.
  for (const char* code : {"de", "", "en-GB", "x.y"}) EXPECT_TRUE(host::IsListFileCode(code)) << code;
  for (const char* code : {"x/../../outside/pwn", "..", "a\\b", "/abs", "a..b"})
    EXPECT_FALSE(host::IsListFileCode(code)) << code;
}

}  // namespace
