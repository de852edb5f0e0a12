/*
 * Checks the number and text readers and the TDB scan. It covers which line counts as the machine
 * line, how its number is looked up, which wire groups become entries, which messages end the run,
 * and the order in which values are read and logged.
 */
#include <gtest/gtest.h>

#include "mapping_files.h"
#include "tdb_scan.h"
#include "test_run.h"

namespace tdbwire {
namespace {

using testing::TestRun;

platform::LineList Lines(const std::string& text) {
  platform::LineList lines;
  lines.LoadFromBytes(text);
  return lines;
}

// Every scan uses the default machine mapping and a fixed path, which the missing-machine message
// quotes.
ScanResult Scan(TestRun& test, const std::string& text) {
  return ScanDatLines(test.run, Lines(text), DefaultMachineMapping(), "/data/tdb.dat");
}

std::string Describe(const TVuskDraht& wire) {
  // to_string prints six decimals, so 0.25 appears as 0.250000 in the expected lists.
  return wire.Name1 + "|" + std::to_string(wire.Diameter1) + "|" + wire.Name2 + "|" + std::to_string(wire.Diameter2);
}

std::vector<std::string> Describe(const ScanResult& scan) {
  std::vector<std::string> wires;
  for (const TVuskDraht& wire : scan.wires.Entries()) wires.push_back(Describe(wire));
  return wires;
}

TEST(ReadZahl, TakesTheLeadingRunOfSignsDigitsAndPoints) {
  TestRun test;
  // The run stops at the first character outside the set: 0,25 reads 0 and 1e-3 reads 1. A blank
  // right after the key leaves nothing, which reads 0, as do x and +-5.
  const std::tuple<const char*, const char*, double> cases[] = {
      {"DIF1=", "DIF1=0.25", 0.25},  {"DIF1=", "DIF1=0,25", 0},      {"DIF1=", "DIF1=1e-3", 1},
      {"DIF1=", "DIF1=1.2.3", 1.2},  {"DIF1=", "DIF1=5.", 5},        {"DIF1=", "DIF1=+-5", 0},
      {"DIF1=", "DIF1=x", 0},        {"DIF1=", "DIF1=", 0},          {"DIF1=", "X DIF1=0.3 mm", 0.3},
      {"DIF1=", "DIF2=0.25", kMissingValue}, {"DIF1=", "dif1=0.25", kMissingValue},
      {"", "0.5abc", 0.5},           {"DIF1=", "DIF1= 0.25", 0},
  };
  for (const auto& [key, field, value] : cases) EXPECT_DOUBLE_EQ(ReadZahl(test.run, key, field), value) << field;
  EXPECT_TRUE(test.Log().empty());  // values are logged at verbosity "2" only
}

TEST(ReadZahl, ReadsAtMost255CharactersAfterTheKey) {
  TestRun test;
  // 254 zeros and the 1 fill the 255 characters, so the 2 is cut off and the value is 1.
  EXPECT_DOUBLE_EQ(ReadZahl(test.run, "K=", "K=" + std::string(254, '0') + "12"), 1);
}

TEST(ReadString, TakesTheRestWithoutDoubleQuotes) {
  TestRun test;
  // The key is case-sensitive, a blank after it is kept, and quotes are removed wherever they
  // stand, as in 2"0 x.
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"MAF1=", "MAF1=20", "20"},         {"MAF1=", "MAF1=\"20\"", "20"},  {"MAF1=", "MAF1= 20", " 20"},
      {"MAF1=", "maf1=20", ""},           {"MAF2=", "MAF2=\"$\"", "$"},    {"MAF1=", "TEC MAF1=2\"0 x", "20 x"},
  };
  for (const auto& [key, field, text] : cases) EXPECT_EQ(ReadString(test.run, key, field), text) << field;
  EXPECT_EQ(ReadString(test.run, "K=", "K=" + std::string(300, 'a')).size(), 255u);
}

TEST(TdbScan, EntriesCountFromTheMachineLineOnAndOnlyOnce) {
  TestRun test;
  // The line before the machine line adds nothing. 0.250 equals 0.25, so it is not added again.
  // Lower-case keys pass the field test but read empty names. TEC=6 to 8 have no MAF2= two fields
  // after MAF1 or end too early. DIF1 without = reads kMissingValue. TEC=10 holds two groups, the
  // first a repeat of TEC=4.
  const ScanResult scan = Scan(test,
                               "TEC=0,MAF1=10,DIF1=0.20,MAF2=$,DIF2=0\r\n"         // before the machine line
                               "MAC=512,MAF1=20,DIF1=0.25,MAF2=$,DIF2=0\r\n"       // on the machine line
                               "TEC=2,MAF1=20,DIF1=0.250,MAF2=$,DIF2=0\r\n"        // equal as floats
                               "TEC=3,MAF1=40,DIF1=0.03,MAF2=20,DIF2=0.25,X=1\r\n"
                               "TEC=4,MAF1=\"0\",DIF1=0.3,MAF2=\"$\",DIF2=0\r\n"
                               "TEC=5,maf1=0,DIF1=0.3,maf2=$,DIF2=0\r\n"           // lower-case keys
                               "TEC=6,MAF1=0,DIF1=0.3,X=1,DIF2=0\r\n"              // no MAF2= two fields on
                               "TEC=7,MAF1=60,DIF1=0.3\r\n"                        // incomplete at the end
                               "TEC=8,MAF1=60,DIF1=0.3,MAF2=$\r\n"
                               "TEC=9,MAF1=20,DIF1,MAF2=$,DIF2=0\r\n"              // diameter without key
                               "TEC=10,MAF1=0,DIF1=0.3,MAF2=$,DIF2=0,MAF1=0,DIF1=0.3,MAF2=30,DIF2=0.3\r\n");
  EXPECT_EQ(scan.machineNumber, "512");
  EXPECT_EQ(scan.machineLabel, "Vertex");
  EXPECT_EQ(Describe(scan), (std::vector<std::string>{
                                "20|0.250000|$|0.000000",
                                "40|0.030000|20|0.250000",
                                "0|0.300000|$|0.000000",
                                "|0.300000||0.000000",  // keys found by the field test only
                                "20|-99999999.000000|$|0.000000",
                                "0|0.300000|30|0.300000",
                            }));
}

TEST(TdbScan, TheLastMachineLineWinsAndItsNumberLosesMacIgnoringCase) {
  TestRun test;
  // The second line counts as a machine line even though it starts with mac=, because FROM=MAC=
  // holds MAC=. Its number is the first field with MAC= removed regardless of case.
  const ScanResult scan = Scan(test, "MAC=512,X\nmac=2048,FROM=MAC=\n");
  EXPECT_EQ(scan.machineNumber, "2048");
  EXPECT_EQ(scan.machineLabel, "CUTx000 oil");
}

TEST(TdbScan, QuotedMachineFieldAndDollarMachine) {
  TestRun test;
  // Quotes around the first field are removed before the lookup. $ maps to $undefiniert and does
  // not end the run.
  EXPECT_EQ(Scan(test, "\"MAC=256\",NAME=CUT\n").machineLabel, "CUTx000");
  EXPECT_EQ(Scan(test, "MAC=$\n").machineLabel, "$undefiniert");
}

TEST(TdbScan, UnknownMachineEndsWithItsFirstField) {
  TestRun test;
  // The last machine line decides, and its first field, NAME=X, is what the message shows.
  EXPECT_THROW(Scan(test, "MAC=512\nNAME=X,MAC=512,MAF1=20,DIF1=0.25,MAF2=$,DIF2=0\n"), RunEnded);
  EXPECT_EQ(test.Messages(), (std::vector<std::string>{"Dieser Steuerungstyp ist noch nicht beruecksichtigt. \n\r"
                                                       "NAME=X\n\rBitte die memo5_maschine_mapping.txt editieren."}));
}

TEST(TdbScan, FileWithoutMachineLineEndsWithItsPath) {
  TestRun test;
  // Only a lower-case mac= appears, and that does not make a machine line.
  EXPECT_THROW(Scan(test, "mac=512,MAF1=20,DIF1=0.25,MAF2=$,DIF2=0\n\n"), RunEnded);
  EXPECT_EQ(test.Messages(), (std::vector<std::string>{"Die Quelldatei ( *.dat ) hat ein unbekanntes Format ! \n\r"
                                                       "( Missing ==> MAC=xxx )\n\r/data/tdb.dat"}));
}

TEST(TdbScan, DetailedLogShowsTheReadingOrder) {
  TestRun test("2");
  Scan(test, "MAC=512,MAF1=20,DIF1=0.25,MAF2=$,DIF2=0\n");
  // The machine is looked up before any wire is read, and within a group both diameters are read
  // before both names.
  EXPECT_EQ(test.Log(), (std::vector<std::string>{
                            "542 Button2Click",
                            "   ==> Status Bitte warten Drahtliste wird extrahiert und erzeugt...",
                            "62 getmachinefromnumber",
                            "   ==> 512",
                            "   ==> Vertex",
                            "265 ReadZahl ==> 0.25",
                            "265 ReadZahl ==> 0",
                            "281 ReadString ==> 20",
                            "281 ReadString ==> $",
                            "264 Draht_Add",
                            "   ==> 1-WIRE: 20    2-WIRE: $",
                        }));
}

}  // namespace
}  // namespace tdbwire
