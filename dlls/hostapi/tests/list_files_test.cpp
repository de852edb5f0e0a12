// The host list files' shared reading and the codes that may name them.
#include <gtest/gtest.h>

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

TEST(ListFileCodes, RefuseSeparatorsAndParentFolders) {
  for (const char* code : {"de", "", "en-GB", "x.y"}) EXPECT_TRUE(host::IsListFileCode(code)) << code;
  for (const char* code : {"x/../../outside/pwn", "..", "a\\b", "/abs", "a..b"})
    EXPECT_FALSE(host::IsListFileCode(code)) << code;
}

}  // namespace
