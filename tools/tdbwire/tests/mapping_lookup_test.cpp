/*
 * Checks the wire and machine lookups against the default mappings and small hand-made ones. It
 * covers prefix matching of numbers, diameter normalisation, the diameter flag, the undefiniert
 * fallback, trimming rules and the log lines that each lookup writes.
 */
#include <gtest/gtest.h>

#include "mapping_files.h"
#include "mapping_lookup.h"
#include "test_run.h"

namespace tdbwire {
namespace {

using testing::TestRun;

// One lookup together with its expected row name and whether the diameter is added to that name.
struct WireCase {
  const char* wire;
  double diameter;
  const char* machine;
  const char* name;
  bool addsDiameter;
};

TEST(WireLookup, DefaultMappingCases) {
  TestRun test;
  const TextLines mapping = DefaultWireMapping();
  // A number or diameter that no row matches gives undefiniert with the flag set.
  const WireCase cases[] = {
      {"20", 0.25, "256", "AC Brass LP 900", true},  // a row tied to the machine comes first
      {"20", 0.25, "512", "AC Brass 900", true},
      {"40", 0.03, "512", "TWS-30", false},
      {"40", 0.04, "512", "undefiniert", true},  // no row for that diameter
      {"90", 0.3, "512", "Thermo-Speed 30", false},
      {"90", 0.33, "512", "Thermo-Speed 33", false},
      {"1", 0.25, "512", "AC Cut D 800", true},  // the row of 10 begins with 1
      {"$", 0, "512", "$_dollar", true},
      {"", 0.25, "512", "undefiniert", true},    // an empty wire number matches nothing
      {" 20", 0.25, "512", "undefiniert", true}, // a blank stays part of the number
      {"170", 0.2, "512", "undefiniert", true},
      {"40", -99999999, "512", "undefiniert", true},  // a missing diameter matches only "0" rows
  };
  for (const WireCase& c : cases) {
    const WireRow row = get_complete_wire_from_number(test.run, mapping, c.wire, c.diameter, c.machine);
    EXPECT_EQ(row.Name(), c.name) << c.wire << " " << c.diameter;
    EXPECT_EQ(row.AddsDiameter(), c.addsDiameter) << c.wire << " " << c.diameter;
  }
}

TEST(WireLookup, RowDiametersWithATrailingZeroOrADecimalCommaMatch) {
  TestRun test;
  for (const char* diameter : {"0.3", "0.30", "\"0,3\"", " 0.30 "}) {
    // Quotes, a decimal comma and surrounding blanks in the row's diameter are all cleared before
    // the comparison, so every form meets 0.3.
    const TextLines mapping = {std::string("90,Thermo-Speed 30,0,") + diameter + ",0"};
    EXPECT_EQ(get_complete_wire_from_number(test.run, mapping, "90", 0.3, "512").Name(), "Thermo-Speed 30") << diameter;
  }
}

TEST(WireLookup, DiameterZeroHasAnEmptyKeyAndIntegersLoseOneZero) {
  TestRun test;
  const TextLines mapping = {"5,Empty diameter,0,,1", "6,Ten,0,1,0", "7,Ten written 10,0,10,0"};
  // Diameter 0 is written as 0 and loses that zero, which leaves the empty key of this row.
  EXPECT_EQ(get_complete_wire_from_number(test.run, mapping, "5", 0, "1").Name(), "Empty diameter");
  EXPECT_EQ(get_complete_wire_from_number(test.run, mapping, "5", 0.25, "1").Name(), "undefiniert");
  // 10 loses one zero and becomes 1. The row's 10 is normalised the same way, so rows 6 and 7 both
  // match.
  EXPECT_EQ(get_complete_wire_from_number(test.run, mapping, "6", 10, "1").Name(), "Ten");
  EXPECT_EQ(get_complete_wire_from_number(test.run, mapping, "7", 10, "1").Name(), "Ten written 10");
}

TEST(WireLookup, ShortRowsDoNotMatchAndAMissingOrInvalidFlagCountsTrue) {
  TestRun test;
  const TextLines mapping = {"8,Three fields,0", "8,No flag,0,0", "9,Bad flag,0,0,maybe", "10,Word flag,0,0,False"};
  // The three-field row is passed over. The four-field row matches with a diameter field of 0, and
  // its missing flag counts as set.
  const WireRow noFlag = get_complete_wire_from_number(test.run, mapping, "8", 0.25, "1");
  EXPECT_EQ(noFlag.Name(), "No flag");
  EXPECT_TRUE(noFlag.AddsDiameter());
  EXPECT_TRUE(get_complete_wire_from_number(test.run, mapping, "9", 0.25, "1").AddsDiameter());
  // Only a flag that reads as false clears it; the word maybe counts as set.
  EXPECT_FALSE(get_complete_wire_from_number(test.run, mapping, "10", 0.25, "1").AddsDiameter());
}

TEST(WireLookup, LinesAreTrimmedAndTheRowComesBackWithItsDiameterNormalised) {
  TestRun test;
  const WireRow row = get_complete_wire_from_number(test.run, {"  90,Thermo,0,0.30,0\t"}, "90", 0.3, "512");
  // The row comes back split at its commas and trimmed, with 0.30 turned into 0.3.
  EXPECT_EQ(row.fields, (std::vector<std::string>{"90", "Thermo", "0", "0.3", "0"}));
}

TEST(WireLookup, LogsTheNumberTheDiameterAndTheName) {
  TestRun test;
  get_complete_wire_from_number(test.run, DefaultWireMapping(), "20", 0.25, "512");
  // The number and the diameter share one log line, and the chosen name follows on the next.
  EXPECT_EQ(test.Log(), (std::vector<std::string>{"95 get_complete_wire_from_number", "   ==> 20 ==> 0.25",
                                                  "   ==> AC Brass 900"}));
}

TEST(MachineLookup, DefaultMappingCases) {
  TestRun test;
  const TextLines mapping = DefaultMachineMapping();
  const std::pair<const char*, const char*> cases[] = {
      {"2048", "CUTx000 oil"},
      {"2", "CUTx000 oil"},  // 256 and 2048 both begin with 2; the later line wins
      {"16384", "Vertex 2/3 Challange W"},
      {"$", "$undefiniert"},
      {"999", "undefiniert"},
      {"", "undefiniert"},
      {"2048 ", "undefiniert"},  // nothing is trimmed
  };
  for (const auto& [number, name] : cases) EXPECT_EQ(getmachinefromnumber(test.run, mapping, number), name) << number;
}

TEST(MachineLookup, RowsAreNotTrimmedAndNeedASecondField) {
  TestRun test;
  // A later row that lacks the second field does not displace the match.
  EXPECT_EQ(getmachinefromnumber(test.run, {"300,Short", "300"}, "300"), "Short");
  EXPECT_EQ(getmachinefromnumber(test.run, {"300"}, "300"), "undefiniert");
  // The leading blank is kept, so 512 finds no row.
  EXPECT_EQ(getmachinefromnumber(test.run, {" 512,Vertex"}, "512"), "undefiniert");
  EXPECT_EQ(test.Log().front(), "62 getmachinefromnumber");
  EXPECT_EQ(test.Log()[1], "   ==> 300");
  EXPECT_EQ(test.Log()[2], "   ==> Short");
}

}  // namespace
}  // namespace tdbwire
