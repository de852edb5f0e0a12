/*
 * Tests ComposeTechnologyInsert, which builds the INSERT text for one technology from a
 * CurrentTechnology. It takes material and wire keys from the TranslationLists and the column
 * names from TechnologyColumns. SetUp provides one material, one wire and a complete three-cut
 * technology. Each test changes some fields, composes, and splits the VALUES part with ValuesOf to
 * check values by position. A number column whose text is not a number makes the function return
 * no statement.
 */
#include <gtest/gtest.h>

#include "current_technology.h"

namespace axtech {

namespace {

// The values of an INSERT text in order (texts keep their quotes), split at top-level commas.
std::vector<std::string> ValuesOf(const std::string& sql) {
  // The 9 skips " VALUES (" itself.
  const std::string values = sql.substr(sql.find(" VALUES (") + 9);
  std::vector<std::string> parts;
  std::string current;
  bool quoted = false;
  // Stopping one character short drops the closing parenthesis.
  for (std::size_t i = 0; i + 1 < values.size(); ++i) {
    const char c = values[i];
    // A doubled quote toggles twice, so an escaped quote inside a text does not end it.
    if (c == '\'') quoted = !quoted;
    if (c == ',' && !quoted) {
      parts.push_back(current);
      current.clear();
      // Assumes values are separated by ", ".
      ++i;  // the blank after the comma
      continue;
    }
    current += c;
  }
  parts.push_back(current);
  return parts;
}

class TechnologyInsert : public ::testing::Test {
 protected:
  void SetUp() override {
    lists.MaterialTypes = {{3, "steel", "ST", 9003}};
    lists.WireTypes = {{7, "B25", "Brass", 0.00025}};
    // The same comma-joined column list is passed to ComposeTechnologyInsert.
    for (const std::string& name : columns.Names()) columnList += (columnList.empty() ? "" : ", ") + name;
    // Reset clears earlier values, because SetUp runs again inside the loop of the last test.
    technology.Reset();
    technology.materialName = "Steel";
    technology.wireLabel = "Brass";
    technology.wireDiameter = "0.25";
    technology.height = "50";
    technology.pressure = "Normal";
    technology.trim = "Slot";
    technology.machineName = "AX3";
    technology.precision = "3";
    technology.feedRate = "12.5";
    technology.roughness = "0.8";
    technology.numberOfCuts = "3";
    technology.names = {"E3"};
    technology.offsets = {"0.19", "0.16", "0.146"};
    technology.cutNames = {"ROUGH", "ROUGH +1F", "ROUGH +2F"};
  }
  std::string Compose() {
    auto sql = ComposeTechnologyInsert(technology, lists, columns, "Technology", columnList);
    EXPECT_TRUE(sql);
    return sql.value_or("");
  }
  TranslationLists lists;
  TechnologyColumns columns;
  std::string columnList;
  CurrentTechnology technology;
};

TEST_F(TechnologyInsert, StartsWithTheColumnListAndTheLeadingValues) {
  const std::string sql = Compose();
  EXPECT_EQ(sql.rfind("INSERT INTO Technology (UserTech, UserTechName, MaterialName, ", 0), 0u);
  EXPECT_NE(sql.find("WireDiameter20) VALUES ( False, 'usertest', 'Steel', 3, 'Brass', 7, 0.25, 50, 3, 0.8, 3, "
                     "12.5, 'Normal', 'Slot', 'E3', 'AX3', '0', 0, 0, 0, 0, "),
            std::string::npos)
      << sql;
  // 181 = 21 leading values plus 20 cut groups of 8.
  EXPECT_EQ(ValuesOf(sql).size(), 181u);
}

TEST_F(TechnologyInsert, RowCounterLimitsTheFilledCutGroups) {
  technology.rowCounter = 2;
  const auto values = ValuesOf(Compose());
  const auto group = [&](int n) {
    // Group n starts at 21 + (n-1)*8: group 1 at index 21 and group 20 at 173, ending at index
    // 180.
    const auto first = values.begin() + 21 + (n - 1) * 8;
    return std::vector<std::string>(first, first + 8);
  };
  EXPECT_EQ(group(1), (std::vector<std::string>{"0.19", "'ROUGH'", "0", "0", "'0'", "'Brass'", "0", "0.25"}));
  EXPECT_EQ(group(2), (std::vector<std::string>{"0.16", "'ROUGH +1F'", "0", "0", "'0'", "'Brass'", "0", "0.25"}));
  // Past rowCounter, the offset, cut name, wire label and diameter of a group are zero or '0', as
  // are all of its other values.
  EXPECT_EQ(group(3), (std::vector<std::string>{"0", "'0'", "0", "0", "'0'", "'0'", "0", "0"}));
  EXPECT_EQ(group(20), group(3));
  EXPECT_EQ(values[8], "3");  // NumberOfCuts stays the entry's own
}

TEST_F(TechnologyInsert, KeysWithoutAMatchStayZeroAndTheNameFallsBackToZero) {
  technology.materialName = "Iron";
  technology.wireDiameter = "0.30";
  technology.names.clear();
  const auto values = ValuesOf(Compose());
  // "Iron" has no material entry and 0.30 mm matches no wire, so both keys stay 0. With no names,
  // the technology name at index 14 falls back to '0'.
  EXPECT_EQ(values[3], "0");
  EXPECT_EQ(values[5], "0");
  EXPECT_EQ(values[14], "'0'");
}

TEST_F(TechnologyInsert, QuotesInNamesAreKeptAsLiterals) {
  technology.materialName = "O'Neil \"hard\"";
  technology.wireLabel = "Bra'ss";
  const auto values = ValuesOf(Compose());
  // Single quotes are doubled and double quotes are kept. The wire label appears again at index
  // 26, inside the first cut group.
  EXPECT_EQ(values[2], "'O''Neil \"hard\"'");
  EXPECT_EQ(values[4], "'Bra''ss'");
  EXPECT_EQ(values[26], "'Bra''ss'");
}

TEST_F(TechnologyInsert, ANumberColumnWithoutANumberGivesNoStatement) {
  const std::pair<std::string CurrentTechnology::*, const char*> cases[] = {
      {&CurrentTechnology::height, ""},
      {&CurrentTechnology::height, "50); DROP TABLE Technology; --"},
      {&CurrentTechnology::precision, "A"},
      {&CurrentTechnology::wireDiameter, ""},
  };
  for (const auto& [field, value] : cases) {
    // SetUp restores valid values, so each case breaks only its own field.
    SetUp();
    technology.*field = value;
    EXPECT_FALSE(ComposeTechnologyInsert(technology, lists, columns, "Technology", columnList)) << value;
  }
}

}  // namespace

}  // namespace axtech
