/*
 * Checks that platform::Trim strips blanks, tabs, CR, LF, vertical tabs and form feeds from both
 * ends while keeping inner spaces, and that ToLower folds only ASCII letters, leaving bytes above
 * 0x7F as they are.
 */
#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

TEST(Strings, TrimRemovesWhiteSpaceAtBothEndsOnly) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Steel  ", "Steel"}, {"\tBrass\r\n", "Brass"}, {"Tungsten Carbide", "Tungsten Carbide"},
      {" \t\r\n\v\f", ""},    {"", ""},                 {" a b ", "a b"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(platform::Trim(text), trimmed) << text;
}

TEST(Strings, ToLowerFoldsAsciiLettersAndLeavesTheRest) {
  EXPECT_EQ(platform::ToLower("ROUGH +1F Steel"), "rough +1f steel");
  EXPECT_EQ(platform::ToLower("\xC4pfel"), "\xC4pfel");  // 8-bit letters stay as they are
}

}  // namespace
