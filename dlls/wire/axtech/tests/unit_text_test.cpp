// Shown values in the host's units; trim-cut numbers of cut names.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include "cut_number.h"
#include "platform/strings.h"
#include "unit_text.h"

namespace axtech {

namespace {

// The text is read as a number up to its first non-numeric character, with empty text read as 0.
// It is multiplied by the factor and printed with the given decimals. Decimals outside 1 to 5 give
// "". "50" with factor 1/25.4 is 1.968503…, which prints as "1.9685".
TEST(UnitText, MultipliesByTheUnitsFactorWithTheAskedDecimals) {
  struct {
    const char* text;
    int decimals;
    double factor;
    const char* shown;
  } const cases[] = {
      {"50", 1, 1.0, "50.0"},          {"0.25", 2, 1.0, "0.25"},
      {"0.123", 3, 1.0, "0.123"},      {"50", 4, 1.0 / 25.4, "1.9685"},
      {"0.25", 3, 1.0 / 25.4, "0.010"}, {"0.0125", 5, 2.0, "0.02500"},
      {"12.5abc", 1, 1.0, "12.5"},     {"", 1, 1.0, "0.0"},
      {"50", 0, 1.0, ""},              {"50", 6, 1.0, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ToUnitText(c.text, c.decimals, c.factor), c.shown) << c.text << " " << c.decimals;
}

TEST(UnitText, DecimalsDependOnMillimetresExactly) {
  // Only exactly 1.0 selects the first decimals; 0.999999 already gets the second.
  EXPECT_EQ(DecimalsFor(1.0, 1, 4), 1);
  EXPECT_EQ(DecimalsFor(0.999999, 1, 4), 4);
}

// The list texts are printed without printf for speed; they must be the format's, digit for digit.
TEST(UnitText, PrintsAsTheFixedFormatForAnyValue) {
  // A fixed seed gives the same 20000 values on every run.
  std::mt19937_64 random(18);
  const char* const formats[] = {"%.1f", "%.2f", "%.3f", "%.4f", "%.5f"};
  for (int i = 0; i < 20000; ++i) {
    // An integer in [-1000000, 1000000) is scaled by a power of two from 2^-30 to 2^9. That covers
    // tiny fractions up to about 5e8, of both signs.
    const double value = std::ldexp(static_cast<double>(random() % 2000000) - 1000000.0, static_cast<int>(random() % 40) - 30);
    const int decimals = static_cast<int>(random() % 5) + 1;
    char expected[512];
    std::snprintf(expected, sizeof expected, formats[decimals - 1], value);
    // %.17g gives text that reads back as the same double.
    const std::string text = platform::Format("%.17g", value);
    ASSERT_EQ(ToUnitText(text, decimals, 1.0), expected) << text << " with " << decimals;
  }
  EXPECT_EQ(ToUnitText("0.0005", 3, 1.0), "0.001");  // 0.0005 is stored a little above
  char large[512];
  std::snprintf(large, sizeof large, "%.1f", 1e301);
  EXPECT_EQ(ToUnitText("1e300", 1, 10.0), large);  // past the fast path's buffer
}

TEST(CutNumber, NamesRoughAndItsTrimCutsExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"ROUGH", "0"},       {"ROUGH +1F", "1"}, {"ROUGH +3F", "3"}, {"ROUGH +20F", "20"},
      {"ROUGH +21F", ""},   {"rough", ""},      {"ROUGH +0F", ""},  {"ROUGH+1F", ""},
      {" ROUGH", ""},       {"", ""},           {"0", ""},
  };
  // Only "ROUGH" and "ROUGH +nF" with n from 1 to 20 give a number. Other case, other spacing, +0F
  // or n above 20 give "".
  for (const auto& [name, number] : cases) EXPECT_EQ(CutNumberOf(name), number) << name;
}

}  // namespace

}  // namespace axtech
