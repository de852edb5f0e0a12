/*
 * Tests for turning chosen wires and an old chosen list into numbered wire list lines, and for
 * writing that list to a file. SplitChosenList and the NormaliseOld functions prepare old lines.
 * BuildWireList merges those lines with new entries formatted through DefaultWireMapping.
 * Draht_Write writes the result, logs into the TestRun's run, and ends the run with RunEnded on
 * failure. Each test builds its own TestRun, so log and desktop messages start empty.
 */
#include <gtest/gtest.h>

#include "mapping_files.h"
#include "platform/files.h"
#include "test_run.h"
#include "wire_list.h"

namespace tdbwire {
namespace {

using testing::TestRun;

// Fills a TVuskDraht in the order diameter, second diameter, name, second name; a single carries
// diameter 0 and "$" in the second slots.
TVuskDraht Single(const char* name, double diameter) { return {diameter, 0, name, "$"}; }
TVuskDraht Pair(const char* name1, double d1, const char* name2, double d2) { return {d1, d2, name1, name2}; }

// Machine "512" and the default mapping are fixed here, so every expected text below depends on
// that mapping's entries for keys such as "0", "20" and "40".
TextLines Build(TestRun& test, const std::vector<TVuskDraht>& wires, OldEntries old = {},
                const std::string& machine = "512") {
  return BuildWireList(test.run, wires, DefaultWireMapping(), machine, std::move(old));
}

// The expectation keeps "TITLE" as a single but drops "abcd" and the blank line; a line counts as
// a pair when it holds ';'.
TEST(ChosenList, LinesAreTrimmedSqueezedAndSortedIntoSinglesAndPairs) {
  platform::LineList lines;
  lines.LoadFromBytes("  3  'AC Cut A 900 0.25'   0.25 \r\nabcd\r\n\r\n7 'A;B' 0.25  0.3\r\nTITLE\r\n");
  const OldEntries old = SplitChosenList(lines);
  EXPECT_EQ(old.singles, (TextLines{"3 'AC Cut A 900 0.25' 0.25", "TITLE"}));
  EXPECT_EQ(old.pairs, (TextLines{"7 'A;B' 0.25 0.3"}));
}

// A single's diameter text loses one trailing zero, "0.30" to "0.3". A pair's "1.0" becomes "1.",
// not "1", and its two diameters are joined by two spaces.
TEST(ChosenList, OldLinesLoseTheirIndexAndOneTrailingZeroPerDiameter) {
  const std::pair<const char*, const char*> singles[] = {
      {"12 'AC Cut A 900 0.30' 0.30", "'AC Cut A 900 0.30' 0.3"},
      {"3 'AC Cut A 900 0.25' 0.25", "'AC Cut A 900 0.25' 0.25"},
      {"4 'TWS-30' 0.03", "'TWS-30' 0.03"},
      {"TITLEWORD", ""},
      {"'AC Cut' 0.25", "Cut' 0.25"},  // without an index the first word is taken for one
  };
  // Streaming the input line names the failing case in the test output.
  for (const auto& [line, normalised] : singles) EXPECT_EQ(NormaliseOldSingle(line), normalised) << line;
  const std::pair<const char*, const char*> pairs[] = {
      {"7 'AC Cut A 900 0.25;AC Brass 900 0.30' 0.25 0.3", "'AC Cut A 900 0.25;AC Brass 900 0.30' 0.25  0.3"},
      {"8 'A;B' 0.30 0.30", "'A;B' 0.3  0.3"},
      {"9 'A;B' 1.0 1.0", "'A;B' 1.  1."},  // why such a pair comes back on a second run
      {"x;y;z", ""},
  };
  for (const auto& [line, normalised] : pairs) EXPECT_EQ(NormaliseOldPair(line), normalised) << line;
}

// The expected order puts singles first, sorted by their text, with two decimals. Pairs follow,
// sorted, with one trailing zero dropped and two spaces between the diameters. Renumbering runs
// from 0 across both kinds. An unmapped key gives "undefiniert" plus the diameter.
TEST(WireListFormats, FlagsChooseTheFormatAndPairsLoseTrailingZeros) {
  TestRun test;
  const TextLines lines = Build(test, {
                                          Single("20", 0.25),               // flag true
                                          Single("40", 0.03),               // flag false
                                          Single("170", 0.2),               // unmapped
                                          Single("$", 0.25),
                                          Single("0", -99999999),          // diameter without key
                                          Pair("0", 0.25, "20", 0.25),     // both flags
                                          Pair("40", 0.03, "20", 0.25),    // second flag only
                                          Pair("0", 0.3, "40", 0.03),      // first flag only
                                          Pair("40", 0.02, "40", 0.05),    // neither
                                          Pair("0", 0.3, "0", 0.3),
                                          Pair("0", 0.25, "0", 0.3),
                                          Pair("0", 0.3, "0", 0.25),
                                      });
  // The three 0.25 keys in the single list map to different names: "$" gives "$_dollar 0.25", "20"
  // gives AC Brass and "0" gives AC Cut.
  EXPECT_EQ(lines, (TextLines{
                       "0 '$_dollar 0.25' 0.25",
                       "1 'AC Brass 900 0.25' 0.25",
                       "2 'AC Cut A 900 -99999999.00' -99999999.00",
                       "3 'TWS-30' 0.03",
                       "4 'undefiniert 0.20' 0.20",
                       "5 'AC Cut A 900 0.25;AC Brass 900 0.25' 0.25  0.25",
                       "6 'AC Cut A 900 0.25;AC Cut A 900 0.30' 0.25  0.3",
                       "7 'AC Cut A 900 0.30;AC Cut A 900 0.25' 0.3  0.25",
                       "8 'AC Cut A 900 0.30;AC Cut A 900 0.30' 0.3  0.3",
                       "9 'AC Cut A 900 0.30;TWS-30' 0.3  0.03",
                       "10 'TWS-20;TWS-50' 0.02  0.05",
                       "11 'TWS-30;AC Brass 900 0.25' 0.03  0.25",
                   }));
}

// The old single for 'AC Cut A 900 0.30' and the identical old pair are covered by new entries and
// vanish. The other old lines are normalised, so "0.20" becomes "0.2", and they are sorted after
// the new ones of their kind.
TEST(WireListMerge, CoveredOldLinesGoAndTheRestFollowTheNewOnesOfTheirKind) {
  TestRun test;
  OldEntries old;
  old.singles = {"12 'AC Cut A 900 0.30' 0.30", "2 'zz Old' 0.10", "5 'AC Brass 900 0.25' 0.25", "1 'Aa Old' 0.20"};
  old.pairs = {"4 'AC Cut A 900 0.30;AC Cut A 900 0.30' 0.3 0.3", "3 'Old;Pair' 0.10 0.20"};
  const TextLines lines = Build(test, {Single("0", 0.3), Pair("0", 0.3, "0", 0.3), Single("20", 0.25)}, old);
  EXPECT_EQ(lines, (TextLines{
                       "0 'AC Brass 900 0.25' 0.25",
                       "1 'AC Cut A 900 0.30' 0.30",
                       "2 'Aa Old' 0.2",
                       "3 'zz Old' 0.1",
                       "4 'AC Cut A 900 0.30;AC Cut A 900 0.30' 0.3  0.3",
                       "5 'Old;Pair' 0.1  0.2",
                   }));
}

// TITLE and HEADER both normalise to "" and both survive as "0 " and "1 ". Of the two 'AC Cut'
// lines only one remains.
TEST(WireListMerge, OldLinesAddedEarlierCoverLaterOnesAndEmptyEntriesAlwaysStay) {
  TestRun test;
  OldEntries old;
  old.singles = {"'AC Cut' 0.25", "9 'AC Cut' 0.25", "TITLE", "HEADER"};  // the first loses 'AC
  const TextLines lines = Build(test, {}, old);
  EXPECT_EQ(lines, (TextLines{"0 ", "1 ", "2 'AC Cut' 0.25"}));
}

TEST(WireListMerge, NothingChosenAndNothingFoundGivesAnEmptyList) {
  TestRun test;
  EXPECT_TRUE(Build(test, {}).empty());
}

// A single pair yields exactly two lookups plus one removal entry at the default verbosity "1".
TEST(WireListMerge, PairLinesLogTheirZeroRemoval) {
  TestRun test;
  Build(test, {Pair("40", 0.03, "20", 0.25)});
  EXPECT_EQ(test.Log().back(), "48 last0removefromstring");
  EXPECT_EQ(test.Log().size(), 7u);  // two lookups of three lines each, then the removal
}

// Spaces, slashes and backslashes in the machine name each become '_', and ".lst" is appended
// after the folder.
TEST(WireListWrite, TargetIsNamedAfterTheMachine) {
  EXPECT_EQ(TargetPath("/w/", "Vertex 2/3 Challange W"), "/w/Vertex_2_3_Challange_W.lst");
  EXPECT_EQ(TargetPath("/w/", "CUTx000 oil"), "/w/CUTx000_oil.lst");
  EXPECT_EQ(TargetPath("/w/", "A\\B"), "/w/A_B.lst");
}

// The separator is set to ',' first, so the later check proves that Draht_Write resets it to '.'.
// The last line also ends in CRLF, and key "90" gives a name without a diameter.
TEST(WireListWrite, WritesCrLfLinesAndSetsThePointAsSeparator) {
  TestRun test;
  platform::SetDecimalSeparator(',');
  const std::string target = test.run.WorkFolder() + "Vertex.lst";
  Draht_Write(test.run, target, {Single("90", 0.3), Single("20", 0.25)}, DefaultWireMapping(), "512", {});
  EXPECT_EQ(platform::DecimalSeparator(), '.');
  EXPECT_EQ(*platform::ReadWholeFile(target), "0 'AC Brass 900 0.25' 0.25\r\n1 'Thermo-Speed 30' 0.30\r\n");
  EXPECT_EQ(test.Log().front(), "362 Draht_Write");
}

// The missing subfolder makes the write fail. Because echoMessages is off, the single terminating
// message is recorded instead of printed.
TEST(WireListWrite, AnUnwritableTargetEndsWithTheReasonAndLeavesNoFile) {
  TestRun test;
  const std::string target = test.run.WorkFolder() + "missing/Vertex.lst";
  EXPECT_THROW(Draht_Write(test.run, target, {Single("20", 0.25)}, DefaultWireMapping(), "512", {}), RunEnded);
  ASSERT_EQ(test.Messages().size(), 1u);
  EXPECT_NE(test.Messages()[0].find("cannot write " + target), std::string::npos);
  EXPECT_NE(test.Messages()[0].find("\n\rtdbwire will now terminated."), std::string::npos);
  EXPECT_FALSE(platform::FileExists(target));
}

}  // namespace
}  // namespace tdbwire
