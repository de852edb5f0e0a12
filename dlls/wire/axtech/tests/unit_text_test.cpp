// Shown values in the host's units; trim-cut numbers of cut names.
#include <gtest/gtest.h>

#include "cut_number.h"
#include "unit_text.h"

namespace {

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
  EXPECT_EQ(DecimalsFor(1.0, 1, 4), 1);
  EXPECT_EQ(DecimalsFor(0.999999, 1, 4), 4);
}

TEST(CutNumber, NamesRoughAndItsTrimCutsExactly) {
  const std::pair<const char*, const char*> cases[] = {
      {"ROUGH", "0"},       {"ROUGH +1F", "1"}, {"ROUGH +3F", "3"}, {"ROUGH +20F", "20"},
      {"ROUGH +21F", ""},   {"rough", ""},      {"ROUGH +0F", ""},  {"ROUGH+1F", ""},
      {" ROUGH", ""},       {"", ""},           {"0", ""},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(CutNumberOf(name), number) << name;
}

}  // namespace
