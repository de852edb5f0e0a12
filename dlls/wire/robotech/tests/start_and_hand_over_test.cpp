/*
 * Checks how start values are rounded and matched against list texts, the line format handed to
 * the host, and lookups in the condition table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "conditions.h"
#include "hand_over.h"
#include "start_values.h"

namespace robotech {
namespace {

// 52.5 rounds up to 55 and 2.4 down to 0, since only an exact 0 gives 5. -1 gives 0, and 1e300 is
// held at the largest int instead of overflowing.
TEST(StartValues, HeightRoundsToMultiplesOfFiveHalvesUp) {
  const std::pair<double, int> cases[] = {{52, 50}, {52.5, 55}, {0, 5}, {2.4, 0}, {2.5, 5},
                                          {47.5, 50}, {100, 100}, {-1, 0}, {1e300, 2147483647}};
  for (const auto& [thickness, height] : cases) EXPECT_EQ(RoundedHeight(thickness), height) << thickness;
}

// "0.30" matches 0.3 while "50" does not match 5. 10.0000000001 still matches "10", so a tiny
// difference counts as equal. NaN, empty text and letters match nothing.
TEST(StartValues, ListTextsMatchAStartValueAsNumbers) {
  const struct {
    const char* text;
    double value;
    bool same;
  } cases[] = {
      {"0.3", 0.3, true},   {"0.30", 0.3, true}, {"0.3", 0.325, false}, {"0.325", 0.325, true},
      {"5", 5, true},       {"50", 5, false},    {"100", 10, false},    {"10", 10.0000000001, true},
      {"0.25", 0.2, false}, {"", 0, false},      {"abc", 0, false},     {"5", std::nan(""), false},
  };
  for (const auto& c : cases) EXPECT_EQ(SameNumber(c.text, c.value), c.same) << c.text << " " << c.value;
}

// Four registrations with only three cuts, so the test can show that the fourth is dropped.
HandOverValues ThreeCuts() {
  HandOverValues v;
  v.height = "50";
  v.wire = "0.25";
  v.precision = "3";
  v.speed = "12";
  v.ra = "0.4";
  v.materialNumber = 1;
  v.nozzle = "0.1";
  v.seriesIndex = 0;
  v.punchOrDieIndex = 1;
  v.qualityIndex = 2;
  v.condition = "3S";
  v.range = "40-60";
  v.cuts = 3;
  v.registrations = {"E1", "E2", "E3", "E4"};
  v.offsets = {"0.18", "0.12", "0.1"};
  v.feedRates = {"3.5", "6", "9"};
  return v;
}

// The technology line lists the values in field order, with nozzle, condition and range in
// apostrophes. Each list line is padded with "0" to eight values.
TEST(HandOver, LinesInTheHostsFormat) {
  const HandOverLines lines = FormatHandOver(ThreeCuts());
  EXPECT_EQ(lines.technology, "50 0.25 3 12 0.4 1 '0.1' 0 1 2 '3S' '40-60'");
  EXPECT_EQ(lines.offsets, "0.18 0.12 0.1 0 0 0 0 0");
  // A value beyond the number of cuts is not handed over.
  EXPECT_EQ(lines.registrations, "E1 E2 E3 0 0 0 0 0");
  EXPECT_EQ(lines.feedRates, "3.5 6 9 0 0 0 0 0");
}

// With 0 cuts every list is eight zeros, and a line is cut to at most 1023 bytes.
TEST(HandOver, NoCutsGivesEightZerosAndLongLinesAreCut) {
  HandOverValues v = ThreeCuts();
  v.cuts = 0;
  v.condition = std::string(2000, 'c');
  const HandOverLines lines = FormatHandOver(v);
  EXPECT_EQ(lines.offsets, "0 0 0 0 0 0 0 0");
  EXPECT_EQ(lines.technology.size(), 1023u);
  // The bound falls inside a two-byte letter: the letter goes whole.
  v.condition = std::string(1022 - 32, 'c') + "\xC3\xA9";  // after "50 0.25 3 12 0.4 1 '0.1' 0 1 2 '"
  const std::string line = FormatHandOver(v).technology;
  EXPECT_EQ(line.size(), 1022u);
  EXPECT_EQ(line.back(), 'c');
}

// CutsOfCondition is case-sensitive ("4I" gives 0), while ConditionByName still finds "4i".
TEST(Conditions, TableLookups) {
  EXPECT_EQ(CutsOfCondition("1U"), 1);
  EXPECT_EQ(CutsOfCondition("4A"), 4);
  EXPECT_EQ(CutsOfCondition("8U"), 8);
  EXPECT_EQ(CutsOfCondition("4I"), 0);  // names are case-sensitive
  EXPECT_EQ(ConditionByName("4i")->id, 1018);
  EXPECT_EQ(ConditionById(1040)->name, "6U");
  std::set<int> ids;
  // 40 distinct ids between 1001 and 1040 means the buttons use every id in that range exactly
  // once.
  for (const auto& button : ConditionButtons()) ids.insert(button.id);
  EXPECT_EQ(ids.size(), 40u);
  EXPECT_EQ(*ids.begin(), 1001);
  EXPECT_EQ(*ids.rbegin(), 1040);
}

}  // namespace
}  // namespace robotech
