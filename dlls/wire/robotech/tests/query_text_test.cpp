/*
 * Compares the text each query_text builder produces for the chosen values with the literal text
 * expected, and checks that text values are quoted with doubled apostrophes and that number values
 * are validated before they go into a query unquoted.
 */
#include <gtest/gtest.h>

#include "chosen_values.h"
#include "fanuc_queries.h"

namespace robotech {
namespace {

// The texts are compared character for character, so any change to spacing or to the order of
// conditions in a builder fails here. WireDiameter, Height, NumberOfCuts and AverageSpeed go in
// unquoted; the other values are quoted.
TEST(QueryText, EveryTextAsSent) {
  const QueryValues v = ChosenQueryValues();
  const std::pair<std::string, std::string> cases[] = {
      {query_text::Materials(v), "SELECT MaterialName FROM [Standard] WHERE Series='0iD' GROUP BY MaterialName;"},
      {query_text::WireDiameters(v),
       "SELECT WireDiameter FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' GROUP BY WireDiameter "
       "ORDER BY WireDiameter"},
      {query_text::Heights(v),
       "SELECT Height FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND WireDiameter=0.25 "
       "GROUP BY Height"},
      {query_text::CombinedHeights(v),
       "SELECT KombHeight FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND Height=50AND "
       "WireDiameter=0.25 GROUP BY KombHeight"},
      {query_text::Nozzles(v),
       "SELECT Nozzle FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND WireDiameter=0.25AND "
       "Height=50AND KombHeight='40-60' GROUP BY Nozzle"},
      {query_text::Conditions(v),
       "SELECT Condition FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND Height=50AND "
       "WireDiameter=0.25AND Nozzle='0.1' AND KombHeight='40-60' GROUP BY Condition"},
      {query_text::PunchOrDie(v),
       "SELECT PunchOrDie FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND Height=50AND "
       "WireDiameter=0.25AND Condition='3S' AND Nozzle='0.1' AND NumberOfCuts=3AND KombHeight='40-60' "
       "GROUP BY PunchOrDie"},
      {query_text::AverageSpeeds(v),
       "SELECT AverageSpeed FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND Height=50 AND "
       "WireDiameter=0.25 AND Nozzle='0.1' AND Condition='3S' AND PunchOrDie='Die' AND NumberOfCuts=3 AND "
       "KombHeight='40-60' GROUP BY AverageSpeed"},
      {query_text::Technology(v),
       "SELECT * FROM [Standard] WHERE Series='0iD' AND MaterialName='D2..A2' AND Height=50AND "
       "WireDiameter=0.25AND Nozzle='0.1' AND Condition='3S' AND PunchOrDie='Die' AND AverageSpeed=12 AND "
       "NumberOfCuts=3AND KombHeight='40-60'"},
      {query_text::Preselection(v),
       "SELECT MaterialName FROM [Standard] WHERE MaterialName='D2..A2' AND WireDiameter=0.25 AND Height=50"},
  };
  for (const auto& [sent, expected] : cases) EXPECT_EQ(sent, expected);
}

// Each apostrophe in "0' OR ''='" is doubled and the whole is wrapped in apostrophes, so the
// engine reads a single text value for Nozzle.
TEST(QueryText, TextValuesAreQuotedWithApostrophesDoubled) {
  QueryValues v = ChosenQueryValues();
  v.nozzle = "0' OR ''='";
  EXPECT_NE(query_text::Conditions(v).find("Nozzle='0'' OR ''''=''' AND"), std::string::npos);
}

// Refused: empty, trailing words, letters, a lone point, an exponent without digits and a doubled
// sign. Accepted: a leading sign, a leading point, an exponent and trailing zeros. The error is
// thrown while the text is built, before anything is sent.
TEST(QueryText, NumberValuesMustBeNumbers) {
  for (const char* bad : {"", "0.25 OR 1=1", "abc", ".", "1e", "--1"}) {
    QueryValues v = ChosenQueryValues();
    v.wire = bad;
    EXPECT_THROW(query_text::Heights(v), QueryValueError) << bad;
  }
  for (const char* good : {"0.25", "50", "-1", ".5", "1E-3", "0.250000"}) {
    QueryValues v = ChosenQueryValues();
    v.height = good;
    EXPECT_NO_THROW(query_text::Technology(v)) << good;
  }
}

}  // namespace
}  // namespace robotech
