/*
 * Checks text and number conversions around a process-wide decimal separator. SeparatorScope saves
 * the separator, sets a new one and restores the saved one when destroyed, so a test can change it
 * without affecting later tests. FloatToText and TryTextToFloat follow the separator, while
 * ReadLeadingDecimal reads only a point whatever the setting.
 */
#include <gtest/gtest.h>

#include "platform/text_convert.h"

namespace {

// Keeps the process-wide separator as the test found it.
struct SeparatorScope {
  // A member initializer runs before the constructor body, so the old separator is captured before
  // it is replaced.
  char saved = platform::DecimalSeparator();
  explicit SeparatorScope(char separator) { platform::SetDecimalSeparator(separator); }
  ~SeparatorScope() { platform::SetDecimalSeparator(saved); }
};

TEST(TextConvert, TrimRemovesBlanksAndControlCharactersOnly) {
  EXPECT_EQ(platform::Trim("  \t20,AC Cut A 900 \r\n"), "20,AC Cut A 900");
  // Control characters below the blank are removed as well, but only at the ends, so the two inner
  // spaces stay.
  EXPECT_EQ(platform::Trim("\x01 a  b \x1f"), "a  b");
  EXPECT_EQ(platform::Trim("   "), "");
  EXPECT_EQ(platform::Trim("\xE4 "), "\xE4");  // 8-bit letters are no blanks
}

TEST(TextConvert, GeneralFloatTextHasUpToFifteenDigitsAndNoTrailingZeros) {
  SeparatorScope dot('.');
  // Up to fifteen significant digits with trailing zeros dropped, so 0.1 + 0.2 prints as 0.3. The
  // value 1234567890123456 needs sixteen digits and switches to exponent form, rounded to
  // 1.23456789012346E15. Small values switch at 1E-5, while 0.0001 stays plain.
  const std::pair<double, const char*> cases[] = {
      {0.3, "0.3"},           {0.25, "0.25"},       {10, "10"},
      {0, "0"},               {-99999999, "-99999999"}, {0.1 + 0.2, "0.3"},
      {1.0 / 3, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"}, {0.0001, "0.0001"},
      {0.00001, "1E-5"},      {-0.000025, "-2.5E-5"}, {2.5e20, "2.5E20"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(platform::FloatToText(value), text) << text;
}

TEST(TextConvert, GeneralFloatTextUsesTheProcessWideSeparator) {
  SeparatorScope comma(',');
  EXPECT_EQ(platform::FloatToText(0.25), "0,25");
  EXPECT_EQ(platform::FloatToText(1.5e-7), "1,5E-7");
  // The scope's destructor still restores the separator saved before the comma, whatever is set in
  // between.
  platform::SetDecimalSeparator('.');
  EXPECT_EQ(platform::FloatToText(0.25), "0.25");
}

TEST(TextConvert, LeadingDecimalReadsSignDigitsPointDigitsAndStops) {
  // Reading takes one optional sign, digits, one point and digits, then stops without an exponent.
  // So 1e-3 reads 1, 1.2.3 reads 1.2, and +-5 or a lone point reads 0.
  const std::pair<const char*, double> cases[] = {
      {"0.25", 0.25}, {"0", 0},     {"1.2.3", 1.2}, {"5.", 5},   {"+-5", 0},  {"", 0},
      {"-0.5x", -0.5}, {"+7", 7},   {".5", 0.5},    {"-", 0},    {"..", 0},   {"0.250", 0.25},
      {"12abc", 12},  {"1e-3", 1},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(platform::ReadLeadingDecimal(text), value) << text;
}

TEST(TextConvert, LeadingDecimalIgnoresTheFormatSettings) {
  SeparatorScope comma(',');
  EXPECT_DOUBLE_EQ(platform::ReadLeadingDecimal("0.25"), 0.25);
  // With the comma set, the comma still ends the number, so only the leading 0 is read.
  EXPECT_DOUBLE_EQ(platform::ReadLeadingDecimal("0,25"), 0);
}

TEST(TextConvert, TextToBoolTakesNumbersAndTheTwoWords) {
  SeparatorScope dot('.');
  // Any number counts, true when non-zero, and True and False match in any case. The second loop
  // starts value at true to show that a failed parse leaves it unchanged.
  const std::pair<const char*, bool> valid[] = {
      {"1", true},   {"0", false}, {"-2", true},   {"0.0", false}, {" 1 ", true},
      {"True", true}, {"false", false}, {"TRUE", true}, {"2.5", true}, {"1e3", true},
  };
  for (const auto& [text, expected] : valid) {
    bool value = !expected;
    EXPECT_TRUE(platform::TryTextToBool(text, value)) << text;
    EXPECT_EQ(value, expected) << text;
  }
  for (const char* text : {"", "yes", "1x", "Truee", "e5", "1e", "."}) {
    bool value = true;
    EXPECT_FALSE(platform::TryTextToBool(text, value)) << text;
    EXPECT_TRUE(value) << text;
  }
}

TEST(TextConvert, TextToFloatUsesTheProcessWideSeparator) {
  SeparatorScope comma(',');
  double value = 0;
  EXPECT_TRUE(platform::TryTextToFloat("0,5", value));
  EXPECT_DOUBLE_EQ(value, 0.5);
  // With the comma as separator a point is not accepted at all, so the whole text must parse.
  EXPECT_FALSE(platform::TryTextToFloat("0.5", value));
}

}  // namespace
