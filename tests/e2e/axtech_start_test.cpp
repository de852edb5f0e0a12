// ona_start driven by hostsim scripts with the built axtech plug-in, on a database that the real
// ona_import filled from the stand-in ONA library (or, for a broken table, one built by hand).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support.h"
#include "testsupport/hostsim_report.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Machine AX3: steel on brass 0.25 at 50 mm has five slot technologies R1 to R5 of 1 to 5 cuts
// (the k-th of an answer fills k cut groups), a punch technology, one of low flushing, and two
// taper technologies of which T2 claims two cuts with only its first cut group filled; zinc
// coated wire, fine brass 0.07 and carbide have one each. Machine AX5 has a single technology
// at 60 mm.
const char* kCatalogue = R"(<ONA_CATALOGUE>
  <MACHINE CODE="AX3">
    <MATERIAL CODE="ST" MATERIAL="Steel"/>
    <MATERIAL CODE="HM" MATERIAL="Carbide"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <WIRE CODE="Z30" WIRE="Zinc coated" DIAMETER="0.30"/>
    <WIRE CODE="B07" WIRE="Fine brass" DIAMETER="0.07"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="R1" PRECISION="5" FEEDRATE="4.20" RA="32" OFFSET0="0.172"/>
      <TECHNOLOGY NAME="R2" PRECISION="4" FEEDRATE="4.05" RA="18" OFFSET0="0.181" OFFSET1="0.152"/>
      <TECHNOLOGY NAME="R3" PRECISION="3" FEEDRATE="3.90" RA="8" OFFSET0="0.19" OFFSET1="0.16" OFFSET2="0.146"/>
      <TECHNOLOGY NAME="R4" PRECISION="3" FEEDRATE="3.20" RA="6" OFFSET0="0.2" OFFSET1="0.18" OFFSET2="0.17" OFFSET3="0.165"/>
      <TECHNOLOGY NAME="R5" PRECISION="2" FEEDRATE="2.75" RA="4" OFFSET0="0.21" OFFSET1="0.19" OFFSET2="0.18" OFFSET3="0.172" OFFSET4="0.168"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Punch" HEIGHT="50">
      <TECHNOLOGY NAME="P1" PRECISION="5" FEEDRATE="4.10" RA="30" OFFSET0="0.17"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Taper" HEIGHT="50">
      <TECHNOLOGY NAME="T2" PRECISION="4" FEEDRATE="3.10" RA="20" OFFSET0="0.18" OFFSET1="0.15"/>
      <TECHNOLOGY NAME="T1" PRECISION="5" FEEDRATE="3.60" RA="30" OFFSET0="0.175"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B07" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="F1" PRECISION="2" FEEDRATE="0.90" RA="10" OFFSET0="0.045"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Low" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="L1" PRECISION="5" FEEDRATE="3.50" RA="30" OFFSET0="0.171"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="Z30" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="Z1" PRECISION="5" FEEDRATE="3.00" RA="30" OFFSET0="0.2"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="HM" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="H1" PRECISION="4" FEEDRATE="1.80" RA="20" OFFSET0="0.205"/>
    </TECHNOLOGIES>
  </MACHINE>
  <MACHINE CODE="AX5">
    <MATERIAL CODE="ST" MATERIAL="Steel"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="60">
      <TECHNOLOGY NAME="X1" PRECISION="5" FEEDRATE="4.00" RA="30" OFFSET0="0.17"/>
    </TECHNOLOGIES>
  </MACHINE>
</ONA_CATALOGUE>
)";

// Steel is shown as "Stahl" through its translation; its host key is 3, brass 0.25 has key 7.
const char* kTranslation = R"(<Types>
  <PostMaterial_NG>
    <Key ID="3" Material="Steel" Code="ST" TranslationID="9003"/>
    <Key ID="4" Material="Carbide" Code="HM" TranslationID="9004"/>
  </PostMaterial_NG>
  <PostWireTypes_NG>
    <Key ID="7" Wirename="B25" Label="Brass" Diameter="0.00025"/>
    <Key ID="8" Wirename="Z30" Label="Zinc coated" Diameter="0.0003"/>
    <Key ID="9" Wirename="B07" Label="Fine brass" Diameter="0.00007"/>
  </PostWireTypes_NG>
  <PostPressureTypes><PRESSURE CODE="Normal"/><PRESSURE CODE="Low"/></PostPressureTypes>
  <PostTrimcutTypes><TRIM CODE="Slot"/><TRIM CODE="Punch"/><TRIM CODE="Taper"/></PostTrimcutTypes>
  <HEIGHT><Height CODE="50"/><Height CODE="60"/></HEIGHT>
</Types>
)";

const char* kGlobals =
    "global $_root_dir ./\nglobal $_USER_DATA_POST_DATA post/\nglobal $_Country de\n"
    "global $_ONA_DB_DataSubPath ona\nglobal $_ONA_DBFileName technology.mdb\nglobal $_MACHINE_MODEL ONA_AX3\n";

// The ten arguments of ona_start.
struct Start {
  int mode = 1;
  double thickness = 50;
  int materialKey = 3;
  double wireDiameter = 0.25;
  int wireKey = 7;
  std::string flushing = "Normal";
  std::string trimcut = "Slot";

  std::string Arguments() const {
    return "arg int " + std::to_string(mode) + "\narg int 100\narg string de\narg int 0\narg double " +
           std::to_string(thickness) + "\narg int " + std::to_string(materialKey) + "\narg double " +
           std::to_string(wireDiameter) + "\narg int " + std::to_string(wireKey) + "\narg string \"" + flushing +
           "\"\narg string \"" + trimcut + "\"\n";
  }
};

std::string Repeat(const std::string& word, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += word + " ";
  return text;
}

using testsupport::Control;

std::vector<std::string> Entries(const json& dialog, int id) { return Control(dialog, id)["entries"]; }
std::string Text(const json& dialog, int id) { return Control(dialog, id)["text"]; }
int Selection(const json& dialog, int id) { return Control(dialog, id)["selection"]; }
bool Enabled(const json& dialog, int id) { return Control(dialog, id)["enabled"]; }
std::vector<std::vector<std::string>> Rows(const json& dialog, int id) { return Control(dialog, id)["rows"]; }

class OnaStart : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "post" / "ona");
    fs::create_directories(folder_ / "post" / "wire" / "ONAaricut");
    e2e::WriteFile(folder_ / "catalogue.xml", kCatalogue);
    e2e::WriteFile(folder_ / "post" / "wire" / "ONAaricut" / "ONATechWireMaterial.xml", kTranslation);
    e2e::WriteFile(folder_ / "ona.reg", std::string("Windows Registry Editor Version 5.00\r\n\r\n") +
                                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\r\n@=\"ONA\"\r\n"
                                            "\"VUSKLibrary64bit\"=\"" + BIN_FOLDER + "/ona_simulator.so\"\r\n");
  }

  std::string Database() const { return (folder_ / "post" / "ona" / "technology.mdb").string(); }

  void Import() {
    const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(Database()));
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const json report = Run("load axtech\nregistry ona.reg\nmessage 9003 Stahl\n" + std::string(kGlobals) +
                            "call ona_import returns\n");
    ASSERT_EQ(report["calls"][0]["returned"], 1);
  }

  json Run(const std::string& script) {
    e2e::WriteFile(folder_ / "run.hsim", script);
    const auto outcome = e2e::Run("cd " + e2e::Quote(folder_.path().string()) +
                                  " && ONA_SIMULATOR_CATALOGUE=catalogue.xml " + HOSTSIM + " --script run.hsim");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return json::parse(outcome.out);
  }

  // One ona_start call with the start values, the given user events and extra set-up lines.
  json StartDialog(const Start& start, const std::string& events, const std::string& setUp = "") {
    return Run("load axtech\n" + std::string(kGlobals) + setUp + "block 100\n" + start.Arguments() + events +
               "call ona_start\n");
  }

  e2e::TempFolder folder_;
};

TEST_F(OnaStart, StartModeZeroFillsTheFlushingListAndSelectsNothingInIt) {
  Import();
  Start start;
  start.mode = 0;
  const json report = StartDialog(start, "");
  const json& dialog = report["dialogs"][0];
  EXPECT_EQ(Text(dialog, 2011), "AX3");
  EXPECT_EQ(Text(dialog, 2002), "50.0");
  EXPECT_EQ(Entries(dialog, 2004), (std::vector<std::string>{"", "Carbide", "Stahl"}));
  EXPECT_EQ(Text(dialog, 2004), "Stahl");
  EXPECT_EQ(Entries(dialog, 2016), (std::vector<std::string>{"", "0.07", "0.25", "0.30"}));
  EXPECT_EQ(Text(dialog, 2009), "Brass");
  EXPECT_EQ(Entries(dialog, 2003), (std::vector<std::string>{"", "Low", "Normal"}));
  EXPECT_EQ(Selection(dialog, 2003), -1);
  EXPECT_TRUE(Enabled(dialog, 2003));
  EXPECT_FALSE(Enabled(dialog, 2005));
  EXPECT_TRUE(Entries(dialog, 2005).empty());
  EXPECT_TRUE(Rows(dialog, 2006).empty());
  EXPECT_EQ(Text(dialog, 2001), "");
  // No events left: the close box, which is Cancel.
  EXPECT_EQ(report["blocks"]["100"], json::parse("[0]"));
  EXPECT_TRUE(report["message_boxes"].empty());
}

TEST_F(OnaStart, StartModeOneShowsTheTechnologyWithTheMostCuts) {
  Import();
  const json report = StartDialog(Start{}, "snapshot\nselect 2011 AX3\n");
  const json& shown = report["dialogs"][0];
  EXPECT_EQ(Text(shown, 2005), "Slot");
  EXPECT_EQ(Text(shown, 2001), "R5");
  EXPECT_EQ(Text(shown, 2008), "5");
  EXPECT_EQ(Text(shown, 2000), "0");  // the version the import wrote
  const auto technologies = Rows(shown, 2006);
  ASSERT_EQ(technologies.size(), 5u);
  EXPECT_EQ(technologies[3], (std::vector<std::string>{"R4", "ROUGH +3F", "50.0", "3", "0.6", "3.200"}));
  EXPECT_EQ(Control(shown, 2006)["hot_item"], 4);
  // One row per technology, the one with the most cuts on top.
  const auto cuts = Rows(shown, 2007);
  ASSERT_EQ(cuts.size(), 5u);
  EXPECT_EQ(cuts[0], (std::vector<std::string>{"0.210", "0.190", "0.180", "0.172", "0.168", "0.000", "0.000",
                                               "0.000", "0.000", "0.000"}));
  EXPECT_EQ(cuts[4][0], "0.172");
  // The thickness list of the start holds the heights of all machines.
  EXPECT_EQ(Entries(shown, 2002), (std::vector<std::string>{"", "50.0", "60.0"}));

  // Choosing the machine again empties everything below it, the technology name too.
  const json& after = report["dialogs"][1];
  EXPECT_EQ(Entries(after, 2002), (std::vector<std::string>{"", "50.0"}));
  EXPECT_EQ(Selection(after, 2002), -1);
  for (int list : {2004, 2016, 2009, 2003, 2005}) {
    EXPECT_TRUE(Entries(after, list).empty()) << list;
    EXPECT_FALSE(Enabled(after, list)) << list;
  }
  EXPECT_TRUE(Rows(after, 2006).empty());
  EXPECT_TRUE(Rows(after, 2007).empty());
  EXPECT_EQ(Text(after, 2008), "");
  EXPECT_EQ(Text(after, 2001), "");
}

TEST_F(OnaStart, StartThicknessNotInTheListStopsThePreselectionAfterTheThickness) {
  Import();
  Start start;
  start.thickness = 55;
  const json dialog = StartDialog(start, "")["dialogs"][0];
  EXPECT_EQ(Entries(dialog, 2002), (std::vector<std::string>{"", "50.0", "60.0"}));
  EXPECT_EQ(Selection(dialog, 2002), -1);
  EXPECT_TRUE(Entries(dialog, 2004).empty());
  EXPECT_FALSE(Enabled(dialog, 2004));
  EXPECT_TRUE(Rows(dialog, 2006).empty());
}

TEST_F(OnaStart, ClickOnTheRowEndingWithRoughPlus3FShowsThatTechnologyOfFourCuts) {
  Import();
  const json report = StartDialog(Start{}, "click-cell 2006 3 2\nsnapshot\nclick-cell 2006 9 0\n");
  const json& clicked = report["dialogs"][0];
  EXPECT_EQ(Text(clicked, 2001), "R4");
  EXPECT_EQ(Text(clicked, 2008), "4");
  EXPECT_EQ(Rows(clicked, 2007), (std::vector<std::vector<std::string>>{
                                     {"0.200", "0.180", "0.170", "0.165", "0.000", "0.000", "0.000", "0.000",
                                      "0.000", "0.000"}}));
  EXPECT_EQ(Control(clicked, 2006)["hot_item"], 3);
  EXPECT_TRUE(Control(clicked, 2006)["full_row_select"]);
  // A click below the last row changes nothing.
  const json& below = report["dialogs"][1];
  EXPECT_EQ(Text(below, 2001), "R4");
  EXPECT_EQ(Rows(below, 2007), Rows(clicked, 2007));
  EXPECT_EQ(Control(below, 2006)["hot_item"], 3);
}

TEST_F(OnaStart, CancelWritesOnlyPositionOne) {
  Import();
  for (const char* events : {"click 2\n", "escape\n", "close\n"}) {
    const json report = StartDialog(Start{}, std::string("click-cell 2006 1 0\n") + events);
    EXPECT_EQ(report["blocks"]["100"], json::parse("[0]")) << events;
    EXPECT_EQ(report["dialogs"][0]["result"], 2) << events;
  }
}

TEST_F(OnaStart, OkAfterAClickWritesPositionsOneToSeven) {
  Import();
  const json report = StartDialog(Start{}, "click-cell 2006 3 0\nenter\n");
  const json expected = {1,
                         "4 50.0 3 0.25 7 Normal Slot",
                         "0.200 0.180 0.170 0.165 " + Repeat("0", 16),
                         Repeat("3", 4) + Repeat("0", 16),
                         Repeat("R4", 4) + Repeat("0", 16),
                         "0 1 2 3 " + Repeat("0", 16),
                         "3.200"};
  EXPECT_EQ(report["blocks"]["100"], expected);
  EXPECT_EQ(report["dialogs"][0]["result"], 1);
}

TEST_F(OnaStart, OkOnTheDefaultTechnologyLeavesTheFeedRateEmpty) {
  Import();
  const json block = StartDialog(Start{}, "click 1\n")["blocks"]["100"];
  ASSERT_EQ(block.size(), 7u);
  EXPECT_EQ(block[1], "5 50.0 3 0.25 7 Normal Slot");
  EXPECT_EQ(block[5], "0 1 2 3 4 " + Repeat("0", 15));
  EXPECT_EQ(block[6], "");
}

TEST_F(OnaStart, OkWithoutATechnologyReportsThatNothingWasChosen) {
  Import();
  Start start;
  start.mode = 0;
  const json report = StartDialog(start, "enter\n");
  EXPECT_EQ(report["blocks"]["100"], json::parse("[0]"));
  EXPECT_EQ(report["dialogs"][0]["result"], 1);
}

TEST_F(OnaStart, OtherUnitsFactorShowsValuesMultipliedAndQueriesThemDividedBack) {
  Import();
  // Factor 2: the start values come in display units, the lists show four and three decimals.
  Start start;
  start.thickness = 100;
  start.wireDiameter = 0.5;
  const json report = StartDialog(start, "click-cell 2006 3 0\nenter\n", "units 2\n");
  const json& dialog = report["dialogs"][0];
  EXPECT_EQ(Entries(dialog, 2002), (std::vector<std::string>{"", "100.0000", "120.0000"}));
  EXPECT_EQ(Entries(dialog, 2016), (std::vector<std::string>{"", "0.140", "0.500", "0.600"}));
  EXPECT_EQ(Rows(dialog, 2006)[3], (std::vector<std::string>{"R4", "ROUGH +3F", "100.0000", "3", "0.6", "6.400"}));
  EXPECT_EQ(Rows(dialog, 2007)[0][0], "0.40000");
  EXPECT_EQ(report["blocks"]["100"][1], "4 100.0000 3 0.500 7 Normal Slot");
  EXPECT_EQ(report["blocks"]["100"][2], "0.40000 0.36000 0.34000 0.33000 " + Repeat("0", 16));
  EXPECT_EQ(report["blocks"]["100"][6], "6.400");

  // Inches, chosen by hand: 50 mm shows as 1.9685 and 0.25 mm as 0.010, and both find their rows.
  const std::string events =
      "select 2011 AX3\nselect 2002 1.9685\nselect 2004 Stahl\nselect 2016 0.010\nselect 2009 Brass\n"
      "select 2003 Normal\nselect 2005 Slot\n";
  const json inches = StartDialog(Start{}, events, "units 0.0393700787\n")["dialogs"][0];
  EXPECT_EQ(Text(inches, 2001), "R5");
  EXPECT_EQ(Rows(inches, 2006).size(), 5u);
  EXPECT_EQ(Rows(inches, 2006)[0][2], "1.9685");
}

TEST_F(OnaStart, TextsComeTranslatedAndTheDialogSitsOverTheHostWindow) {
  Import();
  const std::string setUp =
      "window 100 50 900 650\nmessage 5200 \"ONA-Technologie\"\nmessage 1661 Dicke\n"
      "message 3915 \"Schnitt %s %d\"\nmessage 4500 Abbrechen\n";
  const json dialog = StartDialog(Start{}, "", setUp)["dialogs"][0];
  EXPECT_EQ(dialog["caption"], "ONA-Technologie");
  EXPECT_EQ(Text(dialog, 2019), "Dicke");
  EXPECT_EQ(Control(dialog, 2006)["columns"][2]["header"], "Dicke");
  EXPECT_EQ(Text(dialog, 2), "Abbrechen");
  EXPECT_EQ(Text(dialog, 2024), "*Trim Cut Technology");  // no translation: the default text
  // The translation is data: only its %s takes the number.
  EXPECT_EQ(Control(dialog, 2007)["columns"][9]["header"], "Schnitt 10 %d");
  EXPECT_EQ(dialog["icon"], 2003);
  EXPECT_EQ(Control(dialog, 65535)["bitmap"], 2003);
  // Top left corner at half the host window's width and a third of its height, size unchanged.
  const auto rect = dialog["rect"];
  EXPECT_EQ(rect[0], 400);
  EXPECT_EQ(rect[1], 200);
  EXPECT_EQ(rect[2].get<int>() - rect[0].get<int>(), 383 * 6 / 4);  // 383 x 295 dialog units
  EXPECT_EQ(rect[3].get<int>() - rect[1].get<int>(), 311 * 13 / 8);  // one row taller
}

TEST_F(OnaStart, StartThatFailsSaysWhyOnceAndEveryWayOutWritesZero) {
  Import();
  e2e::WriteFile(folder_ / "post" / "ona" / "broken.mdb", std::string(4096, 'x'));
  const struct {
    const char* setUp;
    const char* text;  // a part of the message box's text
  } cases[] = {
      {"global $_USER_DATA_POST_DATA \"\"\n", "*We found no matching Technology!"},
      {"global $_ONA_DBFileName \"\"\n", "$_ONA_DBFileName is empty"},
      {"global $_ONA_DBFileName missing.mdb\n", "does not exist: post/ona\\missing.mdb"},
      {"global $_ONA_DBFileName broken.mdb\n", "broken.mdb"},
  };
  for (const auto& c : cases) {
    for (const char* events : {"enter\n", "escape\n"}) {
      const json report = StartDialog(Start{}, events, c.setUp);
      ASSERT_EQ(report["message_boxes"].size(), 1u) << c.setUp;
      const std::string text = report["message_boxes"][0]["text"];
      EXPECT_NE(text.find(c.text), std::string::npos) << text;
      EXPECT_EQ(text.find("K7W"), std::string::npos) << text;
      EXPECT_EQ(report["message_boxes"][0]["caption"], "*The Technology Database File is invalid or it is missing.");
      // The arguments are read as in a normal start, so the data block is known.
      EXPECT_EQ(report["calls"][0]["arguments_left"], 0);
      EXPECT_EQ(report["blocks"]["100"], json::parse("[0]")) << c.setUp << events;
      EXPECT_TRUE(Entries(report["dialogs"][0], 2011).empty());
    }
  }
}

TEST_F(OnaStart, MissingListFilesFallBackToTheMachineModelsMaterials) {
  // A table built by hand, without the import's list files: key 11 is Brass in the AV table only.
  const std::vector<std::string> schema = {
      "CREATE TABLE Technology (MaterialName TEXT, MaterialKey REAL, MachineName TEXT, Height REAL, "
      "WireDiameter REAL, WireTypeName TEXT, Version TEXT)",
      "INSERT INTO Technology VALUES ('Messing', 11, 'AX3', 50, 0.25, 'Brass', '7')"};
  platform::db::CreateDatabaseFile(Database(), schema);
  for (const auto& [model, shown] : {std::pair{"ONA_AV2", "Brass"}, std::pair{"ONA_AF ONA_AE", ""}}) {
    const json dialog =
        StartDialog(Start{}, "", std::string("global $_MACHINE_MODEL \"") + model + "\"\n")["dialogs"][0];
    EXPECT_EQ(Entries(dialog, 2004), (std::vector<std::string>{"", shown})) << model;
  }
}

TEST_F(OnaStart, DatabaseErrorInAHandlerIsShownOnceAndTheDialogStaysUsable) {
  // A table without the Pressure column: choosing a wire type fails in the database.
  const std::vector<std::string> schema = {
      "CREATE TABLE Technology (MaterialName TEXT, MaterialKey REAL, MachineName TEXT, Height REAL, "
      "WireDiameter REAL, WireTypeName TEXT, Version TEXT)",
      "INSERT INTO Technology VALUES ('Steel', 0, 'AX3', 50, 0.25, 'Brass', '7')",
      "INSERT INTO Technology VALUES ('Steel', 0, 'AX3', 50, 0.30, 'Zinc', '7')"};
  platform::db::CreateDatabaseFile(Database(), schema);
  Start start;
  start.mode = 2;  // preselects down to the wire type without running its handler
  start.materialKey = 0;  // Steel in the machine model's table
  start.wireKey = 0;
  const json report = StartDialog(start, "select 2009 \"\"\nsnapshot\nselect 2016 0.30\nescape\n");
  ASSERT_EQ(report["message_boxes"].size(), 1u);
  EXPECT_NE(report["message_boxes"][0]["text"].get<std::string>().find("Pressure"), std::string::npos)
      << report["message_boxes"][0]["text"];
  const json& failed = report["dialogs"][0];
  EXPECT_TRUE(Entries(failed, 2003).empty());
  EXPECT_FALSE(Enabled(failed, 2003));
  EXPECT_EQ(Text(failed, 2016), "0.25");
  // The next choice works as usual, and Cancel still reports.
  const json& after = report["dialogs"][1];
  EXPECT_EQ(Entries(after, 2009), (std::vector<std::string>{"", "Zinc"}));
  EXPECT_EQ(report["blocks"]["100"], json::parse("[0]"));
}

// One way through the dialog and the whole data block it must leave.
struct Scenario {
  const char* name;
  Start start;
  std::string events;
  double units;
  json block;
};

using e2e::Words;

std::string Printed(const std::string& stored, int decimals, double units) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, std::strtod(stored.c_str(), nullptr) * units);
  return text;
}

std::string TrimCutNumber(const std::string& cutName) {
  if (cutName == "ROUGH") return "0";
  int number = 0;
  char tail = 0;
  if (std::sscanf(cutName.c_str(), "ROUGH +%dF%c", &number, &tail) == 1 && number >= 1 && number <= 20)
    return std::to_string(number);
  return "";
}

// Whenever position 1 is 1, every value of the block belongs to one row of table Technology:
// the one named in position 5 with the cuts, selections and keys of position 2.
void ExpectOneTechnology(const json& block, const std::string& database, double units, const std::string& name) {
  if (block.empty() || block[0] != 1) return;
  ASSERT_EQ(block.size(), 7u) << name;
  const auto params = Words(block[1]);
  const auto offsets = Words(block[2]), criteria = Words(block[3]), names = Words(block[4]), trims = Words(block[5]);
  ASSERT_EQ(params.size(), 7u) << name;
  ASSERT_EQ(offsets.size(), 20u) << name;
  const int n = std::stoi(params[0]);
  const bool metric = units == 1.0;
  platform::db::Database db;
  db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + database + ";UID='';PWD=K7W");
  platform::db::Recordset row(db);
  row.Open("SELECT * FROM Technology");
  int matching = 0;
  for (; !row.IsEOF(); row.MoveNext()) {
    const auto field = [&](const std::string& column) { return row.GetFieldValue(column); };
    if (field("TechnologyName") != names[0] || field("NumberOfCuts") != params[0] ||
        Printed(field("Height"), metric ? 1 : 4, units) != params[1] || field("MaterialKey") != params[2] ||
        Printed(field("WireDiameter"), metric ? 2 : 3, units) != params[3] || field("WireTypeKey") != params[4] ||
        field("Pressure") != params[5] || field("Trim") != params[6])
      continue;
    ++matching;
    for (int k = 1; k <= 20; ++k) {
      const auto at = static_cast<std::size_t>(k - 1);
      const std::string cut = std::to_string(k);
      EXPECT_EQ(offsets[at], k <= n ? Printed(field("OffsetCut" + cut), metric ? 3 : 5, units) : "0") << name << k;
      EXPECT_EQ(criteria[at], k <= n ? std::to_string(n - 1) : "0") << name << k;
      EXPECT_EQ(names[at], k <= n ? names[0] : "0") << name << k;
      EXPECT_EQ(trims[at], k <= n ? TrimCutNumber(field("PowerCut" + cut)) : "0") << name << k;
    }
    const std::string feedRate = block[6];
    if (!feedRate.empty()) {
      EXPECT_EQ(feedRate, Printed(field("AverageSpeed"), 3, units)) << name;
    }
  }
  EXPECT_EQ(matching, 1) << name << ": the handed-over values belong to no single technology";
}

TEST_F(OnaStart, EveryWayOutLeavesOneWholeTechnologyOrZero) {
  Import();
  Start taper;
  taper.trimcut = "Taper";
  Start inches;  // 50 mm and 0.25 mm as the host passes them in inches
  inches.thickness = 50 / 25.4;
  inches.wireDiameter = 0.25 / 25.4;
  const double inch = 1 / 25.4;
  const json nothing = json::parse("[0]");
  const json r5 = {1, "5 50.0 3 0.25 7 Normal Slot", "0.210 0.190 0.180 0.172 0.168 " + Repeat("0", 15),
                   Repeat("4", 5) + Repeat("0", 15), Repeat("R5", 5) + Repeat("0", 15), "0 1 2 3 4 " + Repeat("0", 15),
                   ""};
  const json p1 = {1, "1 50.0 3 0.25 7 Normal Punch", "0.170 " + Repeat("0", 19), Repeat("0", 20),
                   "P1 " + Repeat("0", 19), Repeat("0", 20), ""};
  const json t1 = {1, "1 50.0 3 0.25 7 Normal Taper", "0.175 " + Repeat("0", 19), Repeat("0", 20),
                   "T1 " + Repeat("0", 19), Repeat("0", 20), "3.600"};
  const json f1 = {1, "1 1.9685 3 0.003 9 Normal Slot", "0.00177 " + Repeat("0", 19), Repeat("0", 20),
                   "F1 " + Repeat("0", 19), Repeat("0", 20), ""};
  const json r5Inches = {1, "5 1.9685 3 0.010 7 Normal Slot",
                         "0.00827 0.00748 0.00709 0.00677 0.00661 " + Repeat("0", 15),
                         Repeat("4", 5) + Repeat("0", 15), Repeat("R5", 5) + Repeat("0", 15),
                         "0 1 2 3 4 " + Repeat("0", 15), ""};
  const Scenario scenarios[] = {
      {"the default technology", Start{}, "enter\n", 1.0, r5},
      {"a clicked row", Start{}, "click-cell 2006 1 0\nenter\n",
       1.0, {1, "2 50.0 3 0.25 7 Normal Slot", "0.181 0.152 " + Repeat("0", 18), "1 1 " + Repeat("0", 18),
             "R2 R2 " + Repeat("0", 18), "0 1 " + Repeat("0", 18), "4.050"}},
      {"Cancel", Start{}, "click-cell 2006 1 0\nclick 2\n", 1.0, nothing},
      // The feed rate of a row clicked before never goes with the next default technology.
      {"another trim cut after a click", Start{}, "click-cell 2006 1 0\nselect 2005 Punch\nenter\n", 1.0, p1},
      // A higher list changed: nothing of the technology shown stays.
      {"another flushing", Start{}, "select 2003 Low\nenter\n", 1.0, nothing},
      {"the machine again", Start{}, "click-cell 2006 3 0\nselect 2011 AX3\nenter\n", 1.0, nothing},
      {"the thickness again", Start{}, "select 2002 50.0\nenter\n", 1.0, nothing},
      // T2 claims two cuts but has only its first: neither as the default nor clicked.
      {"an incomplete default technology", taper, "enter\n", 1.0, nothing},
      {"a clicked row whose cuts are not found", taper, "click-cell 2006 0 0\nclick-cell 2006 1 0\nenter\n", 1.0,
       nothing},
      {"a complete row of the same list", taper, "click-cell 2006 1 0\nclick-cell 2006 0 0\nenter\n", 1.0, t1},
      // Inches: the rounded texts keep the database values behind them.
      {"a 0.07 mm wire in inches", Start{},
       "select 2011 AX3\nselect 2002 1.9685\nselect 2004 Stahl\nselect 2016 0.003\nselect 2009 \"Fine brass\"\n"
       "select 2003 Normal\nselect 2005 Slot\nenter\n",
       inch, f1},
      {"start values in inches", inches, "enter\n", inch, r5Inches},
  };
  for (const auto& scenario : scenarios) {
    std::string setUp;
    char units[32];
    std::snprintf(units, sizeof units, "%.17g", scenario.units);
    if (scenario.units != 1.0) setUp = std::string("units ") + units + "\n";
    const json report = StartDialog(scenario.start, scenario.events, setUp);
    EXPECT_EQ(report["blocks"]["100"], scenario.block) << scenario.name;
    EXPECT_TRUE(report["message_boxes"].empty()) << scenario.name;
    ExpectOneTechnology(report["blocks"]["100"], Database(), scenario.units, scenario.name);
  }
}


// A table of the test's own, made by onadb: each technology a row of group AX3, 50 mm,
// "Steel" (key 3), brass 0.25 (key 7), Normal, Slot unless it says otherwise.
struct OwnRow {
  std::string name;
  int cuts;
  std::vector<std::string> cutNames;  // cut names from cut 1; "0" after them
  std::vector<double> offsets;
  double feedRate;
  std::string machine = "AX3";
  std::string wireLabel = "Brass";
  int wireKey = 7;
  double diameter = 0.25;
  int materialKey = 3;
};

void BuildOwnTable(const std::string& path, const std::vector<OwnRow>& rows) {
  const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(path));
  ASSERT_EQ(created.exitCode, 0) << created.err;
  platform::db::Database db;
  db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + path + ";UID='';PWD=K7W");
  int precision = 0;
  for (const OwnRow& row : rows) {
    std::string columns = "MachineName, Height, MaterialName, MaterialKey, WireTypeName, WireTypeKey, WireDiameter, "
                          "Pressure, Trim, TechnologyName, NumberOfCuts, Precision, FindRA, AverageSpeed, Version";
    char numbers[256];
    std::snprintf(numbers, sizeof numbers, "%d, '%s', %d, %.17g, 'Normal', 'Slot', '%s', %d, %d, 4, %.17g, '7'",
                  row.materialKey, row.wireLabel.c_str(), row.wireKey, row.diameter, row.name.c_str(), row.cuts,
                  ++precision, row.feedRate);
    std::string values = "'" + row.machine + "', 50, 'Steel', " + numbers;
    for (int k = 1; k <= 20; ++k) {
      const auto at = static_cast<std::size_t>(k - 1);
      columns += ", OffsetCut" + std::to_string(k) + ", PowerCut" + std::to_string(k);
      values += ", " + std::to_string(at < row.offsets.size() ? row.offsets[at] : 0.0) + ", '" +
                (at < row.cutNames.size() ? row.cutNames[at] : "0") + "'";
    }
    db.ExecuteSQL("INSERT INTO Technology (" + columns + ") VALUES (" + values + ")");
  }
}

const char* kOwnLists = "'*** Material Desc.  Material Code\r\n'Stahl'                    3\r\n";
const char* kOwnWires =
    "'*** Wire Code | Wire desc | wirediameter\r\n7 'Brass <0.25>' 0.25\r\n8 'Brass <0.3>' 0.3\r\n";

TEST_F(OnaStart, TheClickedRowIsTheOneShownAndHandedOverWhateverItsNameRepeats) {
  // Two rows named E2 (one in capitals) of two cuts each, then rows that cannot be handed over:
  // no cuts, more than twenty, an empty last cut name.
  const std::vector<std::string> two = {"ROUGH", "ROUGH +1F"};
  BuildOwnTable(Database(), {{"E2", 2, two, {0.19, 0.16}, 5.0},
                             {"e2", 2, two, {0.2, 0.17}, 3.0},
                             {"ZERO", 0, {}, {}, 1.0},
                             {"EMPTY", 2, {"ROUGH", ""}, {0.3, 0.2}, 2.0},
                             {"MANY", 21, std::vector<std::string>(20, "ROUGH"), std::vector<double>(20, 0.1), 4.0}});
  e2e::WriteFile(folder_ / "post" / "matlde.lst", kOwnLists);
  e2e::WriteFile(folder_ / "post" / "wiretde.lst", kOwnWires);
  const json first = {1, "2 50.0 3 0.25 7 Normal Slot", "0.190 0.160 " + Repeat("0", 18), "1 1 " + Repeat("0", 18),
                      "E2 E2 " + Repeat("0", 18), "0 1 " + Repeat("0", 18), "5.000"};
  const json second = {1, "2 50.0 3 0.25 7 Normal Slot", "0.200 0.170 " + Repeat("0", 18), "1 1 " + Repeat("0", 18),
                       "e2 e2 " + Repeat("0", 18), "0 1 " + Repeat("0", 18), "3.000"};
  const json nothing = json::parse("[0]");
  // Rows ordered by cuts: ZERO 0, E2 1, e2 2, EMPTY 3 (two cuts each, as delivered), MANY 4.
  const auto rowOf = [](const json& dialog, const std::string& name) {
    const auto rows = Rows(dialog, 2006);
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i][0] == name) return static_cast<int>(i);
    return -1;
  };
  const json shown = StartDialog(Start{}, "escape\n")["dialogs"][0];
  const struct {
    const char* name;
    const char* clicked;
    json block;
    const char* cuts;
  } cases[] = {{"the first E2", "E2", first, "2"},      {"the other E2", "e2", second, "2"},
               {"no cuts", "ZERO", nothing, "0"},       {"an empty last cut name", "EMPTY", nothing, "2"},
               {"more than twenty cuts", "MANY", nothing, "21"}};
  for (const auto& c : cases) {
    const int row = rowOf(shown, c.clicked);
    ASSERT_GE(row, 0) << c.name;
    const std::string click = "click-cell 2006 " + std::to_string(row) + " 0\n";
    const json report = StartDialog(Start{}, click + "snapshot\n" + click + "enter\n");
    const json& dialog = report["dialogs"][0];
    EXPECT_EQ(report["blocks"]["100"], c.block) << c.name;
    // The row stays what it is: shown, selected and hot, never another technology in 2001.
    EXPECT_EQ(Text(dialog, 2001), c.clicked) << c.name;
    EXPECT_EQ(Text(dialog, 2008), c.cuts) << c.name;
    EXPECT_EQ(Control(dialog, 2006)["hot_item"], row) << c.name;
    EXPECT_EQ(Control(dialog, 2006)["selected"], json::array({row})) << c.name;
    EXPECT_EQ(Rows(dialog, 2007).size(), 1u) << c.name;
    ExpectOneTechnology(report["blocks"]["100"], Database(), 1.0, c.name);
  }
}

TEST_F(OnaStart, KeysAreTheRowsOwnOrFoundByLabelAndDiameter) {
  // Key 7 is brass 0.25 and key 8 brass 0.3 in the wire list. The rows' own keys where the list
  // knows them; a row with a key the list lacks is found by its label and diameter, or is -1.
  BuildOwnTable(Database(), {{"A", 1, {"ROUGH"}, {0.1}, 1.0, "AX3", "Brass", 8, 0.25},
                             {"B", 1, {"ROUGH"}, {0.1}, 1.0, "AX3", "Brass", 0, 0.3},
                             {"C", 1, {"ROUGH"}, {0.1}, 1.0, "AX3", "Brass", 0, 0.25},
                             {"D", 1, {"ROUGH"}, {0.1}, 1.0, "AX3", "Brass", 0, 0.35}});
  e2e::WriteFile(folder_ / "post" / "matlde.lst", kOwnLists);
  e2e::WriteFile(folder_ / "post" / "wiretde.lst", kOwnWires);
  const struct {
    double diameter;
    const char* params;
  } cases[] = {{0.25, "1 50.0 3 0.25 8 Normal Slot"}, {0.3, "1 50.0 3 0.30 8 Normal Slot"},
               {0.35, "1 50.0 3 0.35 -1 Normal Slot"}};
  for (const auto& c : cases) {
    Start start;
    start.wireDiameter = c.diameter;
    start.wireKey = 7;
    const json report = StartDialog(start, "click-cell 2006 0 0\nenter\n");
    ASSERT_EQ(report["blocks"]["100"].size(), 7u) << c.diameter;
    EXPECT_EQ(report["blocks"]["100"][1], c.params) << c.diameter;
  }
  // Where the row carries no key the list knows, the wire of its label and diameter: C's 0.25 is 7.
  const json c = StartDialog(Start{}, "click-cell 2006 1 0\nenter\n");
  EXPECT_EQ(Rows(c["dialogs"][0], 2006)[1][0], "C");
  EXPECT_EQ(c["blocks"]["100"][1], "1 50.0 3 0.25 7 Normal Slot");
}

TEST_F(OnaStart, TheDialogOpensOnTheMachineItselfOrTheOneTheModelNames) {
  BuildOwnTable(Database(), {{"A", 1, {"ROUGH"}, {0.1}, 1.0, "AX3"}, {"B", 1, {"ROUGH"}, {0.1}, 1.0, "AX30"},
                             {"C", 1, {"ROUGH"}, {0.1}, 1.0, "AX5 Plus"}});
  e2e::WriteFile(folder_ / "post" / "matlde.lst", kOwnLists);
  e2e::WriteFile(folder_ / "post" / "wiretde.lst", kOwnWires);
  const struct {
    const char* model;
    const char* machine;
    const char* technology;  // the one OK then hands over
  } cases[] = {
      // Whole words, any case.
      {"ONA_AX3", "AX3", "A"}, {"ona_ax30", "AX30", "B"}, {"ona ax5 plus", "AX5 Plus", "C"},
      // None or two named: the first machine, itself and not a longer name it begins.
      {"ONA_AX300", "AX3", "A"}, {"", "AX3", "A"}, {"AX3/AX30", "AX3", "A"}, {"AX3 or AX5 Plus", "AX3", "A"},
  };
  for (const auto& c : cases) {
    const json report =
        StartDialog(Start{}, "enter\n", std::string("global $_MACHINE_MODEL \"") + c.model + "\"\n");
    EXPECT_EQ(Text(report["dialogs"][0], 2011), c.machine) << c.model;
    EXPECT_EQ(report["blocks"]["100"][4], c.technology + std::string(" ") + Repeat("0", 19)) << c.model;
  }
}

TEST_F(OnaStart, ListFilesSavedWithAByteOrderMarkReadTheirFirstKey) {
  Import();
  const std::string mark = "\xEF\xBB\xBF";
  // Both files without a header, so the first line is an entry.
  e2e::WriteFile(folder_ / "post" / "matlde.lst", mark + "'Stahl'                    3\r\n");
  e2e::WriteFile(folder_ / "post" / "wiretde.lst", mark + "7 'Brass <0.25>' 0.25\r\n");
  const json report = StartDialog(Start{}, "enter\n");
  const json& dialog = report["dialogs"][0];
  EXPECT_EQ(Text(dialog, 2004), "Stahl");
  EXPECT_EQ(Text(dialog, 2009), "Brass");  // preselected by key 7
  EXPECT_EQ(report["blocks"]["100"][1], "5 50.0 3 0.25 7 Normal Slot");
}

TEST_F(OnaStart, ADatabaseThatOpensButCannotServeSaysSoOnce) {
  Import();
  const std::string good = e2e::ReadFile(Database());
  std::string damaged = good;
  // Every page after the first overwritten: the file opens, its tables cannot be read.
  for (std::size_t at = 4096; at < damaged.size(); ++at) damaged[at] = static_cast<char>(at * 7);
  const auto fanuc = e2e::Run(std::string(BIN_FOLDER) + "/fanucdb " +
                              e2e::Quote(std::string(EXAMPLES_FOLDER) + "/robotech/fanuc_standard.csv") + " " +
                              e2e::Quote((folder_ / "fanuc.mdb").string()));
  ASSERT_EQ(fanuc.exitCode, 0) << fanuc.err;
  const struct {
    const char* name;
    std::string bytes;
    const char* text;  // a part of the message
  } cases[] = {
      {"empty", "", "Technology"},
      {"damaged", damaged, "malformed"},
      {"a Fanuc database", e2e::ReadFile(folder_ / "fanuc.mdb"), "Technology"},
  };
  for (const auto& c : cases) {
    e2e::WriteFile(Database(), c.bytes);
    const json report = StartDialog(Start{}, "enter\n");
    ASSERT_EQ(report["message_boxes"].size(), 1u) << c.name << report["message_boxes"];
    const std::string text = report["message_boxes"][0]["text"];
    EXPECT_NE(text.find(c.text), std::string::npos) << c.name << ": " << text;
    EXPECT_EQ(report["message_boxes"][0]["caption"], "*The Technology Database File is invalid or it is missing.");
    EXPECT_EQ(report["blocks"]["100"], json::parse("[0]")) << c.name;
  }
  // A table without technologies: the import has yet to run.
  const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb --replace " + e2e::Quote(Database()));
  ASSERT_EQ(created.exitCode, 0) << created.err;
  const json report = StartDialog(Start{}, "enter\n");
  ASSERT_EQ(report["message_boxes"].size(), 1u);
  EXPECT_NE(report["message_boxes"][0]["text"].get<std::string>().find("run the technology import first"),
            std::string::npos);
  EXPECT_EQ(report["blocks"]["100"], json::parse("[0]"));
}

}  // namespace
