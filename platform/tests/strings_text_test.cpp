#include <gtest/gtest.h>

#include "platform/strings.h"

namespace {

TEST(Strings, BoundedTextNeverCutsInsideAUtf8Sequence) {
  const struct {
    const char* text;
    std::size_t capacity;
    const char* bounded;
  } cases[] = {
      {"abcdef", 4, "abc"},
      {"abc", 4, "abc"},
      {"ab\xC3\xA9", 4, "ab"},                  // two-byte e acute, its second byte past the bound
      {"a\xC3\xA9z", 4, "a\xC3\xA9"},           // the bound falls after the sequence
      {"a\xE2\x82\xAC", 4, "a"},                // euro sign: three bytes, one past the bound
      {"ab\xE2\x82\xAC", 4, "ab"},
      {"\xF0\x9F\x98\x80x", 4, ""},             // four-byte emoji
      {"\xF0\x9F\x98\x80x", 5, "\xF0\x9F\x98\x80"},
      {"ab\xE9x", 4, "ab\xE9"},                 // a code-page letter, no UTF-8: cut where it is
      {"abc\x80\x80", 4, "abc"},
      {"abc", 0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::BoundedText(c.text, c.capacity), c.bounded) << c.text << " " << c.capacity;
}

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
