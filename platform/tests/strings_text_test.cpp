#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

TEST(Strings, TrimWhiteSpaceRemovesWhiteSpaceAtBothEndsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Steel  ", "Steel"}, {"\tBrass\r\n", "Brass"}, {"Tungsten Carbide", "Tungsten Carbide"},
      {" \t\r\n\v\f", ""},    {"", ""},                 {" a b ", "a b"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(platform::TrimWhiteSpace(text), trimmed) << text;
}

TEST(Strings, ToLowerFoldsAsciiLettersAndLeavesTheRest) {
  EXPECT_EQ(platform::ToLower("ROUGH +1F Steel"), "rough +1f steel");
  EXPECT_EQ(platform::ToLower("\xC4pfel"), "\xC4pfel");  // 8-bit letters stay as they are
}

TEST(Strings, LeadingIntReadsAsAtoiWithoutOverflow) {
  const std::pair<const char*, int> cases[] = {
      {"  3\r\n", 3}, {"-12abc", -12}, {"+7", 7}, {"'Steel' 3", 0}, {"", 0},
      {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(platform::LeadingInt(text), value) << text;
}

TEST(Strings, ReplaceAllMakesOnePassFromTheLeft) {
  EXPECT_EQ(platform::ReplaceAll("Vertex 2/3 W", " ", "_"), "Vertex_2/3_W");
  EXPECT_EQ(platform::ReplaceAll("a   b", "  ", " "), "a  b");  // one pass: blanks it joins stay
  EXPECT_EQ(platform::ReplaceAll("M0M066", "M06", ""), "M06");
  EXPECT_EQ(platform::ReplaceAll("abc", "", "x"), "abc");
}

}  // namespace
