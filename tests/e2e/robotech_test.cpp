// Fanuc_Start run by the stand-in host with the built robotech plug-in on a Fanuc technology
// database built by fanucdb from examples/robotech (or from a small table of the test's own).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support.h"
#include "testsupport/hostsim_report.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// The host block number used both in the script's block line and as the second start argument;
// Block reads the handed-over values back under this same key.
constexpr const char* kBlock = "40000";

// Each test gets a temporary folder holding post/matl49.lst and post/Database/fanuc.mdb built from
// the sample CSV; tests that need other data rebuild or overwrite fanuc.mdb before calling Run.
class FanucStart : public ::testing::Test {
 protected:
  void SetUp() override { BuildDatabase(std::string(EXAMPLES_FOLDER) + "/robotech/fanuc_standard.csv"); }

  // Copies the material list next to the database and runs fanucdb with --replace, so a second
  // call over the database SetUp already built succeeds instead of stopping at the existing file.
  void BuildDatabase(const std::string& source) {
    fs::create_directories(folder_ / "post" / "Database");
    fs::copy_file(std::string(EXAMPLES_FOLDER) + "/robotech/matl49.lst", folder_ / "post" / "matl49.lst",
                  fs::copy_options::overwrite_existing);
    // Each test may build its own table over the sample one.
    const auto outcome = e2e::Run(std::string(BIN_FOLDER) + "/fanucdb --replace " + e2e::Quote(source) + " " +
                                  e2e::Quote((folder_ / "post" / "Database" / "fanuc.mdb").string()));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
  }

  // A table of the test's own: the sample's header and the given rows.
  void BuildDatabaseFromRows(const std::string& rows) {
    const std::string sample = e2e::ReadFile(std::string(EXAMPLES_FOLDER) + "/robotech/fanuc_standard.csv");
    const auto headerStart = sample.find("Series,");
    // Takes the header from the first "Series," up to its line's end; the +1 keeps the newline, so
    // the given rows start on a line of their own.
    const std::string header = sample.substr(headerStart, sample.find('\n', headerStart) - headerStart + 1);
    e2e::WriteFile(folder_ / "own.csv", header + rows);
    BuildDatabase((folder_ / "own.csv").string());
  }

  // Runs Fanuc_Start with the arguments and user events; the report of hostsim.
  json Run(const std::string& argumentsAndEvents) {
    // The post folder goes in quotes with a trailing slash as the global the plug-in reads;
    // arguments and events are written before the call, so hostsim has them queued when
    // Fanuc_Start runs.
    const std::string script = "load robotech\nglobal $_USER_DATA_POST_DATA \"" + (folder_ / "post").string() +
                               "/\"\nblock " + kBlock + "\n" + argumentsAndEvents + "call Fanuc_Start\n";
    e2e::WriteFile(folder_ / "run.hsim", script);
    const auto outcome = e2e::Run("cd " + e2e::Quote(folder_.path().string()) + " && " + HOSTSIM +
                                  " --script run.hsim");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return json::parse(outcome.out);
  }

  // Start arguments for a choice from scratch: mode -1, the block number and a suffix, "01" by
  // default; the test passing "49" sees material names from the copied matl49.lst.
  static std::string Fresh(const char* suffix = "01") {
    return std::string("arg int -1\narg int ") + kBlock + "\narg string " + suffix + "\n";
  }

  e2e::TempFolder folder_;
};

using testsupport::Control;

// Returns, in the order given, the ids whose control reports enabled as true; comparing with a
// whole vector checks both which controls are on and which are off.
std::vector<int> EnabledOf(const json& dialog, std::initializer_list<int> ids) {
  std::vector<int> enabled;
  for (int id : ids)
    if (Control(dialog, id)["enabled"] == true) enabled.push_back(id);
  return enabled;
}

// The JSON value hostsim reports for kBlock: [0] for every way out without a technology, else six
// positions starting with 1.
json Block(const json& report) { return report["blocks"][kBlock]; }

// D2..A2, wire 0.25, height 50 (one range), nozzle 0.1: seven conditions to choose from.
const std::string kToConditions =
    "select 4002 D2..A2\nselect 4003 0.25\nselect 4001 50\nselect 4004 0.1\n";

// Titanium has one technology, so each dependent list takes its only entry on its own and OK is
// enabled without further clicks.
TEST_F(FanucStart, MaterialWithOneTechnologyRunsThroughEveryListToOk) {
  const json report = Run(Fresh() + "select 4002 Titanium\nsnapshot\nenter\n");
  const json& shown = report["dialogs"][0];
  for (int list : {4003, 4001, 4005, 4004}) EXPECT_EQ(Control(shown, list)["selection"], 0) << list;
  EXPECT_EQ(Control(shown, 1038)["pushed"], true);  // 3U
  EXPECT_EQ(Control(shown, 4010)["checked"], 1);
  EXPECT_EQ(Control(shown, 4015)["checked"], 1);
  EXPECT_EQ(Control(shown, 1000)["enabled"], true);
  // A technology of three cuts: every cut line ends with five fields 0.
  EXPECT_EQ(Block(report), json::parse(R"([1, 3, "25 0.2 6 6.5 0.85 8 '0.5' 0 0 2 '3U' '20-30'",
      "0.180 0.160 0.140 0 0 0 0 0", "E11470 E11471 E11472 0 0 0 0 0", "6.5 9.8 14.6 0 0 0 0 0"])"));
}

TEST_F(FanucStart, ConditionWithPunchAndDieRowsChoosesDieAndOffersBoth) {
  const json report = Run(Fresh() + kToConditions + "click 1012\nsnapshot\nenter\n");
  const json& shown = report["dialogs"][0];
  EXPECT_EQ(EnabledOf(shown, {4010, 4011}), (std::vector<int>{4010, 4011}));
  EXPECT_EQ(Control(shown, 4011)["checked"], 1);
  EXPECT_EQ(Control(shown, 4010)["checked"], 0);
  EXPECT_EQ(Block(report), json::parse(R"([1, 3, "50 0.25 6 12 0.85 1 '0.1' 0 1 2 '3S' '40-60'",
      "0.180 0.160 0.140 0 0 0 0 0", "E11030 E11031 E11032 0 0 0 0 0", "12.0 18.0 27.0 0 0 0 0 0"])"));
}

TEST_F(FanucStart, ThreeSpeedsRunFromHighSpeedDownAndSure2StaysDisabled) {
  // Speeds 10, 12, 14 become 14, 12, 10: Standard is preset with 12.
  const json report =
      Run(Fresh() + kToConditions + "click 1012\nsnapshot\nclick 4016\nsnapshot\nclick 4014\nsnapshot\n"
                                    "click 4013\nclick 4015\nsnapshot\nenter\n");
  const auto& dialogs = report["dialogs"];
  EXPECT_EQ(EnabledOf(dialogs[0], {4013, 4014, 4015, 4016}), (std::vector<int>{4014, 4015, 4016}));
  EXPECT_EQ(Control(dialogs[0], 4015)["checked"], 1);
  // Texts of 4021 at the four snapshots: the Standard preset, then after clicks on 4016, 4014 and
  // 4015 in turn; the click on 4013 between the last two is not counted.
  const char* speeds[] = {"12", "14", "10", "12"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Control(dialogs[i], 4021)["text"], speeds[i]) << i;
    EXPECT_EQ(Control(dialogs[i], 1000)["enabled"], true) << i;
  }
  EXPECT_EQ(dialogs[4]["ignored_events"].size(), 1u);  // the click on disabled Sure 2
  EXPECT_EQ(Block(report)[2], "50 0.25 6 12 0.85 1 '0.1' 0 1 2 '3S' '40-60'");
}

TEST_F(FanucStart, FourSpeedsOfferEveryQualityAndSure2TakesTheSlowest) {
  const json report = Run(Fresh() + kToConditions + "click 1015\nsnapshot\nclick 4013\nenter\n");
  EXPECT_EQ(EnabledOf(report["dialogs"][0], {4013, 4014, 4015, 4016}), (std::vector<int>{4013, 4014, 4015, 4016}));
  EXPECT_EQ(Control(report["dialogs"][0], 4021)["text"], "4");
  EXPECT_EQ(Block(report)[2], "50 0.25 4 3 0.60 1 '0.1' 0 1 0 '4S' '40-60'");
}

// With five speeds none of the quality buttons is on, 4021 shows the second fastest and OK is
// still enabled.
TEST_F(FanucStart, FiveSpeedsOfferNoQualityAndTakeTheSecondFastest) {
  const json report = Run(Fresh() + kToConditions + "click 1008\n");
  const json& shown = report["dialogs"][0];
  EXPECT_TRUE(EnabledOf(shown, {4013, 4014, 4015, 4016}).empty());
  EXPECT_EQ(Control(shown, 4021)["text"], "4");  // 5, 4, 3, 2, 1
  EXPECT_EQ(Control(shown, 1000)["enabled"], true);
}

// 4017 counts the rows the choices match; with two, 4018 stays empty and there is no single
// technology to hand over.
TEST_F(FanucStart, TwoMatchingRowsShowTheCountAndKeepOkDisabled) {
  const json report = Run(Fresh() + kToConditions + "click 1013\nenter\n");
  const json& shown = report["dialogs"][0];
  EXPECT_EQ(Control(shown, 4017)["text"], "2");
  EXPECT_EQ(Control(shown, 4018)["text"], "");
  EXPECT_EQ(Control(shown, 1000)["enabled"], false);
  EXPECT_EQ(Block(report), json::parse("[0]"));  // Enter found OK disabled; running out cancels
}

// The empty string leaves the script without an end event, and running out of events must cancel
// like Escape, closing and button 2.
TEST_F(FanucStart, CancelWritesOnlyPositionOneZero) {
  for (const char* leave : {"escape\n", "close\n", "click 2\n", ""}) {
    const json report = Run(Fresh() + "select 4002 Titanium\n" + leave);
    EXPECT_EQ(Block(report), json::parse("[0]")) << leave;
  }
}

// OK starts disabled, so Enter cannot hand anything over and the dialog ends with result 2, the id
// the cancel test clicks.
TEST_F(FanucStart, OkStartsDisabledSoTheEndWithoutATechnologyWritesZero) {
  const json report = Run(Fresh() + "enter\n");
  EXPECT_EQ(Control(report["dialogs"][0], 1000)["enabled"], false);
  EXPECT_EQ(report["dialogs"][0]["result"], 2);
  EXPECT_EQ(Block(report), json::parse("[0]"));
}

// Mode-0 start values (thickness, material index, wire) and the texts lists 4003 and 4001 must
// show for them.
struct Preselection {
  const char* thickness;
  int material;
  const char* wire;
  const char* wireShown;
  const char* heightShown;
};

// 52 shows height 50, 52.5 shows 55, and thickness 0 with material 2 shows 5; no case may open a
// message box.
TEST_F(FanucStart, PreselectionRoundsTheHeightAndTriesTheWireTwice) {
  const Preselection cases[] = {
      {"52", 1, "0.25", "0.25", "50"},  // the wire found with four characters
      {"52.5", 1, "0.3", "0.3", "55"},  // "0.30" is not there, "0.3" is
      {"0", 2, "0.2", "0.2", "5"},
  };
  for (const auto& c : cases) {
    // Mode 0 passes thickness, material index and wire diameter after the mode, block and suffix.
    const json report = Run(std::string("arg int 0\narg int ") + kBlock + "\narg string 01\narg double " +
                            c.thickness + "\narg int " + std::to_string(c.material) + "\narg double " + c.wire + "\n");
    const json& shown = report["dialogs"][0];
    EXPECT_EQ(Control(shown, 4003)["text"], c.wireShown) << c.thickness;
    EXPECT_EQ(Control(shown, 4001)["text"], c.heightShown) << c.thickness;
    EXPECT_TRUE(report["message_boxes"].empty()) << c.thickness;
  }
}

TEST_F(FanucStart, PreselectionLeavesTheRangeToTheUserOrRunsOnWhereItIsSingle) {
  // D2..A2 0.3 at 55 has two ranges; Tung.carb 0.2 at 5 has one technology.
  json report = Run(std::string("arg int 0\narg int ") + kBlock + "\narg string 01\narg double 52.5\narg int 1\n" +
                    "arg double 0.3\n");
  // Selection -1: no range is chosen for the user, and both ranges stay offered in table order.
  EXPECT_EQ(Control(report["dialogs"][0], 4005)["selection"], -1);
  EXPECT_EQ(Control(report["dialogs"][0], 4005)["entries"], json::parse(R"(["40-60", "50-70"])"));
  report = Run(std::string("arg int 0\narg int ") + kBlock + "\narg string 01\narg double 0\narg int 2\n" +
               "arg double 0.2\nenter\n");
  EXPECT_EQ(Block(report)[2], "5 0.2 10 4.4 1.35 2 '0.1' 0 0 2 'A1' '0-10'");
}

// Thickness 80, material 8 and wire 0.3 match no row: one message box, and the material list still
// holds all nine materials.
TEST_F(FanucStart, PreselectionWithoutMatchingRowFillsTheMaterialsAndSaysSo) {
  const json report = Run(std::string("arg int 0\narg int ") + kBlock +
                          "\narg string 01\narg double 80\narg int 8\narg double 0.3\n");
  ASSERT_EQ(report["message_boxes"].size(), 1u);
  EXPECT_EQ(report["message_boxes"][0]["text"], "*We found no matching Technology!");
  EXPECT_EQ(report["message_boxes"][0]["caption"], "*Error");
  EXPECT_EQ(Control(report["dialogs"][0], 4002)["entries"].size(), 9u);
}

// Mode-1 arguments that restore an earlier choice; the wire 0.2, nozzle 0.1 and range 30-50 are
// fixed, while series, punch or die, quality, condition and the height string, 40 by default, vary
// per call.
std::string Restore(int series, int punchOrDie, int quality, const char* condition, const char* height = "40") {
  return std::string("arg int 1\narg int ") + kBlock + "\narg string 01\narg double 40\narg int 1\narg double 0.2\n" +
         "arg string " + height + "\narg string x\narg string 0.2\narg string 0.1\narg int " + std::to_string(series) +
         "\narg int " + std::to_string(punchOrDie) + "\narg int " + std::to_string(quality) + "\narg string \"" +
         condition + "\"\narg int 2\narg string 30-50\n";
}

TEST_F(FanucStart, RestoreWithSeriesOneSelectsEverythingAgain) {
  const json report = Run(Restore(1, 0, 3, "2S") + "snapshot\nenter\n");
  const json& shown = report["dialogs"][0];
  EXPECT_EQ(Control(shown, 4007)["checked"], 1);
  EXPECT_EQ(Control(shown, 4006)["checked"], 0);
  EXPECT_EQ(Control(shown, 4002)["entries"], json::parse(R"(["Copper", "D2..A2", "Graphite", "Stainless"])"));
  EXPECT_EQ(Control(shown, 1009)["pushed"], true);
  EXPECT_EQ(Control(shown, 4016)["checked"], 1);
  EXPECT_EQ(Block(report), json::parse(R"([1, 2, "40 0.2 8 8 1.10 1 '0.1' 1 0 3 '2S' '30-50'",
      "0.180 0.160 0 0 0 0 0 0", "E11550 E11551 0 0 0 0 0 0", "8.0 12.0 0 0 0 0 0 0"])"));
}

TEST_F(FanucStart, RestoreStopsWhereAValueMatchesNothing) {
  // An empty condition: nothing restored, the material list stays empty.
  json report = Run(Restore(1, 0, 3, ""));
  EXPECT_TRUE(Control(report["dialogs"][0], 4002)["entries"].empty());
  // A height that is not there: the restore ends at the height list, after the list steps took
  // their single entries; the condition is left to the user.
  report = Run(Restore(1, 0, 3, "2S", "45"));
  const json& shown = report["dialogs"][0];
  EXPECT_EQ(Control(shown, 4001)["text"], "40");
  // Both condition buttons are offered but neither is pushed, so no technology is chosen and OK
  // stays disabled.
  EXPECT_EQ(EnabledOf(shown, {1009, 1012}), (std::vector<int>{1009, 1012}));
  EXPECT_EQ(Control(shown, 1009)["pushed"], false);
  EXPECT_EQ(Control(shown, 1000)["enabled"], false);
  // A quality the speed list does not have takes no speed: Standard stays chosen.
  report = Run(Restore(1, 0, 0, "2S") + "enter\n");
  EXPECT_EQ(Block(report)[2], "40 0.2 8 7 1.10 1 '0.1' 1 0 2 '2S' '30-50'");
}

// Click 4007 switches to 1iD and its four materials; Reset (4033) brings back the nine of 0iD.
TEST_F(FanucStart, ResetAndSeriesButtonsSwitchTheMaterials) {
  const json report = Run(Fresh() + "click 4007\nsnapshot\nclick 4033\n");
  EXPECT_EQ(Control(report["dialogs"][0], 4002)["entries"].size(), 4u);
  const json& reset = report["dialogs"][1];
  EXPECT_EQ(Control(reset, 4002)["entries"].size(), 9u);
  EXPECT_EQ(Control(reset, 4007)["checked"], 1);  // the radio marks stay as they were
}

TEST_F(FanucStart, MaterialListNamesTheMaterialsAndQueriesUseTheDatabaseNames) {
  const json report = Run(Fresh("49") + "select 4002 Kupfer\nselect 4004 0.1\nclick 1011\nenter\n");
  const json& shown = report["dialogs"][0];
  const json entries = Control(shown, 4002)["entries"];
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Kupfer"), entries.end());
  EXPECT_EQ(std::find(entries.begin(), entries.end(), "Copper"), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "NAK"), entries.end());  // not in the list
  // Kupfer is handed over as material 3, the index ExpectOneRow maps to Copper, so the query used
  // the database's name.
  EXPECT_EQ(Block(report)[2], "40 0.25 6 7.1 0.85 3 '0.1' 0 0 2 '3R' '30-50'");
}

TEST_F(FanucStart, DatabaseErrorInAStepShowsOneMessageAndTheDialogGoesOn) {
  // A table without the height range: the height step fails in the database and says why.
  platform::db::CreateDatabaseFile((folder_ / "post" / "Database" / "fanuc.mdb").string(),
                                   {"CREATE TABLE [Standard] (Series TEXT, MaterialName TEXT, WireDiameter REAL, "
                                    "Height REAL)",
                                    "INSERT INTO [Standard] VALUES ('0iD', 'D2..A2', 0.25, 50)",
                                    "INSERT INTO [Standard] VALUES ('0iD', 'D2..A2', 0.25, 60)"});
  // Selecting 50 and then 60 runs the failing height step twice; the second snapshot still shows
  // 60 in 4001, and Escape writes 0.
  const json report = Run(Fresh() + "select 4002 D2..A2\nselect 4003 0.25\nselect 4001 50\nsnapshot\nselect 4001 60\nescape\n");
  ASSERT_EQ(report["message_boxes"].size(), 2u);  // once for each step the user took
  EXPECT_NE(report["message_boxes"][0]["text"].get<std::string>().find("KombHeight"), std::string::npos)
      << report["message_boxes"][0]["text"];
  EXPECT_EQ(Control(report["dialogs"][1], 4001)["text"], "60");
  EXPECT_EQ(Block(report), json::parse("[0]"));
}

TEST_F(FanucStart, MaterialsTheDatabaseCannotListSayWhyInsteadOfAnEmptyListAlone) {
  // The table opens and is read, but has no material column: the first list cannot be filled.
  platform::db::CreateDatabaseFile((folder_ / "post" / "Database" / "fanuc.mdb").string(),
                                   {"CREATE TABLE [Standard] (Series TEXT, WireDiameter REAL, Height REAL)",
                                    "INSERT INTO [Standard] VALUES ('0iD', 0.25, 50)"});
  // Only Escape follows the start, so the one message must come from filling the first list.
  const json report = Run(Fresh() + "escape\n");
  ASSERT_EQ(report["message_boxes"].size(), 1u);
  EXPECT_NE(report["message_boxes"][0]["text"].get<std::string>().find("MaterialName"), std::string::npos)
      << report["message_boxes"][0]["text"];
  EXPECT_EQ(report["message_boxes"][0]["caption"], "*Error");
  EXPECT_EQ(Block(report), json::parse("[0]"));
}

TEST_F(FanucStart, EmptyOrUndefinedGlobalsLeaveAnEmptyDialogThatStillCancels) {
  // An undefined global reads as empty after the host binding's own message about it.
  const std::pair<const char*, std::size_t> cases[] = {
      {"global $_USER_DATA_POST_DATA \"\"\n", 1},
      {"unset $_USER_DATA_POST_DATA\nunset $_root_dir\n", 3},
  };
  // The first case sets the global to an empty string; the second leaves both globals undefined,
  // adding two host messages before the plug-in's own no-match message, which is the last box in
  // both cases.
  for (const auto& [globals, messages] : cases) {
    e2e::WriteFile(folder_ / "run.hsim",
                   "load robotech\n" + std::string(globals) + "block 40000\n" + Fresh() + "call Fanuc_Start\n");
    const auto outcome =
        e2e::Run("cd " + e2e::Quote(folder_.path().string()) + " && " + HOSTSIM + " --script run.hsim");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    const json report = json::parse(outcome.out);
    ASSERT_EQ(report["message_boxes"].size(), messages) << globals;
    EXPECT_EQ(report["message_boxes"][messages - 1]["text"], "*We found no matching Technology!") << globals;
    EXPECT_EQ(report["message_boxes"][messages - 1]["caption"], "*Error") << globals;
    EXPECT_TRUE(Control(report["dialogs"][0], 4002)["entries"].empty()) << globals;
    EXPECT_EQ(Block(report), json::parse("[0]")) << globals;
  }
}

TEST_F(FanucStart, OddRowsOfTheirOwnTable) {
  // A condition without a button that is the only one, with no cuts; and a row claiming nine.
  const std::string cuts8 = "R1,R2,R3,R4,R5,R6,R7,R8,O1,O2,O3,O4,O5,O6,O7,O8,F1,F2,F3,F4,F5,F6,F7,F8";
  // The NAK row has zero cuts, twenty-four empty cut fields and tag V0; the Stainless row claims
  // nine cuts but fills only eight of each kind.
  BuildDatabaseFromRows("0iD,NAK,0.25,60,50-70,0.1,9X,0,Punch,5,0.5,3,V0" + std::string(24, ',') + "\n" +
                        "0iD,Stainless,0.25,60,50-70,0.1,8M,9,Die,3,0.4,2,V9," + cuts8 + "\n");
  json report = Run(Fresh() + "select 4002 NAK\nenter\n");
  const json& noCuts = report["dialogs"][0];
  // 4017 counts one matching row and 4022 shows its tag V0, yet OK stays off with no cut to hand
  // over.
  EXPECT_EQ(Control(noCuts, 4017)["text"], "1");
  EXPECT_EQ(Control(noCuts, 4022)["text"], "V0");
  EXPECT_EQ(Control(noCuts, 1000)["enabled"], false);
  EXPECT_EQ(Block(report), json::parse("[0]"));

  // A row of nine cuts shows the eight the dialog has, but eight of nine cuts are not that
  // technology: OK stays disabled.
  report = Run(std::string("arg int 1\narg int ") + kBlock + "\narg string 01\narg double 0\narg int 9\n" +
               "arg double 0\narg string 60\narg string x\narg string 0.25\narg string 0.1\narg int 0\narg int 1\n" +
               "arg int 2\narg string 8M\narg int 9\narg string 50-70\nenter\n");
  const json& nineCuts = report["dialogs"][0];
  EXPECT_EQ(Control(nineCuts, 4017)["text"], "1");
  // rows[1][8] is O8, the last of the eight offsets the row fills; the claimed ninth cut has no
  // field.
  EXPECT_EQ(Control(nineCuts, 4024)["rows"][1][8], "O8");
  EXPECT_EQ(Control(nineCuts, 1000)["enabled"], false);
  EXPECT_EQ(Block(report), json::parse("[0]"));
}

// A row of table [Standard] in the sample's column order; the cut values name the row's tag.
std::string Row(const char* series, const char* wire, const char* height, const char* condition, int cuts,
                const char* punchOrDie, const char* speed, const std::string& tag) {
  // Row("0iD", "0.25", "50", "3S", 3, "Die", "10", "a") gives
  // 0iD,D2..A2,0.25,50,40-60,0.1,3S,3,Die,10,0.8,5,Va, then aR1,aR2,aR3 and five empty fields, the
  // same for O and F.
  std::string row = std::string(series) + ",D2..A2," + wire + "," + height + ",40-60,0.1," + condition + "," +
                    std::to_string(cuts) + "," + punchOrDie + "," + speed + ",0.8,5,V" + tag;
  // Cuts past the count stay empty fields, so every row has twenty-four cut fields whatever its
  // count.
  for (const char* kind : {"R", "O", "F"})
    for (int i = 1; i <= 8; ++i) row += "," + (i <= cuts ? tag + kind + std::to_string(i) : std::string());
  return row + "\n";
}

// The texts of line 1: blank-separated, a quoted field taken whole.
std::vector<std::string> LineFields(const std::string& line) {
  std::vector<std::string> fields;
  // "50 0.25 6 12 0.85 1 '0.1' 0 1 2 '3S' '40-60'" gives twelve fields with the quotes stripped:
  // 50, 0.25, …, 3S, 40-60.
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
    } else if (line[i] == '\'') {
      const auto end = line.find('\'', i + 1);
      fields.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      // find gives npos for the last word; the min clamps it to the line's end.
      const auto end = std::min(line.find(' ', i), line.size());
      fields.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return fields;
}

// Whenever position 1 is 1: line 1, the offsets, registrations and feed rates and the number of
// cuts all come from one row of [Standard].
void ExpectOneRow(const json& block, const std::string& database, const std::string& name) {
  // Only hand-overs are checked; [0] and an empty block return at once.
  if (block.empty() || block[0] != 1) return;
  ASSERT_EQ(block.size(), 6u) << name;
  const auto line = LineFields(block[2]);
  ASSERT_EQ(line.size(), 12u) << name;
  const int n = block[1];
  const auto offsets = e2e::Words(block[3]), registrations = e2e::Words(block[4]), feedRates = e2e::Words(block[5]);
  ASSERT_EQ(offsets.size(), 8u) << name;
  const char* const builtIn[] = {"", "D2..A2", "Tung.carb", "Copper", "Graphite", "Aluminium",
                                 "01/EN94A/1045", "NAK", "Titanium", "Stainless"};
  const std::string series[] = {"0iD", "1iD"};
  // 0 and 1 stand for the table's Punch and Die; -1 stands for rows written with x.
  const std::map<std::string, std::string> punchOrDie = {{"0", "Punch"}, {"1", "Die"}, {"-1", "x"}};
  platform::db::Database db;
  db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=K7W;DBQ=" + database);
  platform::db::Recordset row(db);
  row.Open("SELECT * FROM [Standard]");
  int matching = 0;
  for (; !row.IsEOF(); row.MoveNext()) {
    const auto field = [&](const char* column) { return row.GetFieldValue(column); };
    // std::stoi throws on a non-numeric sixth field, which ends the test with an exception instead
    // of a failed expectation.
    const int material = std::stoi(line[5]);
    if (field("Height") != line[0] || field("WireDiameter") != line[1] || field("Precision") != line[2] ||
        field("AverageSpeed") != line[3] || field("FindRA") != line[4] || material < 1 || material > 9 ||
        field("MaterialName") != builtIn[material] || field("Nozzle") != line[6] ||
        (line[7] != "0" && line[7] != "1") || field("Series") != series[line[7] == "1"] ||
        !punchOrDie.count(line[8]) || field("PunchOrDie") != punchOrDie.at(line[8]) ||
        field("Condition") != line[10] || field("KombHeight") != line[11] ||
        field("NumberOfCuts") != std::to_string(n))
      continue;
    ++matching;
    for (int i = 1; i <= 8; ++i) {
      const auto at = static_cast<std::size_t>(i - 1);
      const std::string cut = std::to_string(i);
      // Cut values past n must read 0 in the block, not the row's empty columns.
      EXPECT_EQ(offsets[at], i <= n ? row.GetFieldValue("OffsetCut" + cut) : "0") << name << i;
      EXPECT_EQ(registrations[at], i <= n ? row.GetFieldValue("RegistrationOfCut" + cut) : "0") << name << i;
      EXPECT_EQ(feedRates[at], i <= n ? row.GetFieldValue("FeedRateCut" + cut) : "0") << name << i;
    }
  }
  // Two matching rows would make the hand-over ambiguous, and none means its values were drawn
  // from different rows.
  EXPECT_EQ(matching, 1) << name << ": the handed-over values belong to no single row";
}

// One run of Fanuc_Start: whether to use the test's own table, the script, the block expected, and
// the message boxes expected, zero unless given.
struct FanucScenario {
  const char* name;
  bool ownTable;
  std::string script;
  json block;
  std::size_t messages = 0;
};

TEST_F(FanucStart, EveryWayOutLeavesOneWholeTechnologyOrZero) {
  // Speeds 10 (two rows), 12 and 14 of one condition; heights 50, 60 and 100 of wire 0.25 in
  // 0iD, and wire 0.3; the start values 10 and 0.325 exist in 1iD only.
  const std::string table =
      Row("0iD", "0.25", "50", "3S", 3, "Die", "10", "a") + Row("0iD", "0.25", "50", "3S", 3, "Die", "10", "b") +
      Row("0iD", "0.25", "50", "3S", 3, "Die", "12", "c") + Row("0iD", "0.25", "50", "3S", 3, "Die", "14", "d") +
      Row("0iD", "0.25", "60", "2R", 2, "x", "7", "e") + Row("0iD", "0.25", "100", "2R", 2, "x", "5", "f") +
      Row("0iD", "0.3", "50", "2R", 2, "x", "6", "g") + Row("1iD", "0.25", "10", "2R", 2, "x", "8", "h") +
      Row("1iD", "0.325", "50", "2R", 2, "x", "9", "i");
  // Mode-0 prefix; scenarios append thickness, material and wire.
  const std::string mode0 = std::string("arg int 0\narg int ") + kBlock + "\narg string 01\n";
  // Mode-1 restore of condition 3S, die, quality 2 and range 40-60 at the given height string and
  // series index.
  const auto restore = [](const char* height, int series) {
    return std::string("arg int 1\narg int ") + kBlock + "\narg string 01\narg double 0\narg int 1\narg double 0\n" +
           "arg string " + height + "\narg string x\narg string 0.25\narg string 0.1\narg int " +
           std::to_string(series) + "\narg int 1\narg int 2\narg string 3S\narg int 3\narg string 40-60\n";
  };
  const json titanium = json::parse(R"([1, 3, "25 0.2 6 6.5 0.85 8 '0.5' 0 0 2 '3U' '20-30'",
      "0.180 0.160 0.140 0 0 0 0 0", "E11470 E11471 E11472 0 0 0 0 0", "6.5 9.8 14.6 0 0 0 0 0"])");
  const json nothing = json::parse("[0]");
  // The single row at speed 12, tag c: its cut columns cO1…, cR1… and cF1… appear as offsets,
  // registrations and feed rates.
  const json standard = json::parse(R"([1, 3, "50 0.25 5 12 0.8 1 '0.1' 0 1 2 '3S' '40-60'",
      "cO1 cO2 cO3 0 0 0 0 0", "cR1 cR2 cR3 0 0 0 0 0", "cF1 cF2 cF3 0 0 0 0 0"])");
  const FanucScenario scenarios[] = {
      {"a material with one technology", false, Fresh() + "select 4002 Titanium\nenter\n", titanium},
      {"Cancel", false, Fresh() + "select 4002 Titanium\nescape\n", nothing},
      {"OK before any choice", false, Fresh() + "enter\n", nothing},
      // Typed text is no choice: the list then has none, and nothing below it stays.
      {"text typed after the choice", false,
       Fresh() + "select 4002 Titanium\ntype 4003 0.3\ntype 4004 garbage\ntype 4005 x\nenter\n", nothing},
      {"text typed into the last list", false, Fresh() + "select 4002 Titanium\ntype 4004 0.5\nenter\n", nothing},
      {"Reset after the choice", false, Fresh() + "select 4002 Titanium\nclick 4033\nenter\n", nothing},
      // Reset leaves the 1iD mark, but the technology is one of 0iD.
      {"Reset while 1iD is checked", false, Fresh() + "click 4007\nclick 4033\nselect 4002 Titanium\nenter\n",
       titanium},
      {"the preselected Standard speed", true, Fresh() + "select 4002 D2..A2\nselect 4003 0.25\nselect 4001 50\nenter\n", standard},
      // Sure 1 takes speed 10, which two rows have: nothing stays shown under the new quality.
      {"a quality without one row", true, Fresh() + "select 4002 D2..A2\nselect 4003 0.25\nselect 4001 50\nclick 4014\nenter\n",
       nothing},
      {"a quality without one row, then one with", true,
       Fresh() + "select 4002 D2..A2\nselect 4003 0.25\nselect 4001 50\nclick 4014\nclick 4015\nenter\n", standard},
      // Start values pick the entry of their own number, or nothing.
      {"thickness 10 where 100 is listed", true, mode0 + "arg double 10\narg int 1\narg double 0.25\nenter\n",
       nothing},
      {"wire 0.325 where 0.3 is listed", true, mode0 + "arg double 50\narg int 1\narg double 0.325\nenter\n",
       nothing},
      {"a restored height 5 where 50 is listed", true, restore("5", 0) + "enter\n", nothing},
      {"a restored height 50", true, restore("50", 0) + "enter\n", standard},
      {"a restore with series index 7", true, restore("50", 7) + "enter\n", nothing},
  };
  // Each scenario rebuilds fanuc.mdb with --replace, so none sees the table of the scenario
  // before.
  for (const auto& scenario : scenarios) {
    if (scenario.ownTable) BuildDatabaseFromRows(table);
    else BuildDatabase(std::string(EXAMPLES_FOLDER) + "/robotech/fanuc_standard.csv");
    const json report = Run(scenario.script);
    EXPECT_EQ(Block(report), scenario.block) << scenario.name;
    EXPECT_EQ(report["message_boxes"].size(), scenario.messages) << scenario.name << report["message_boxes"];
    // Besides the exact block, every hand-over must trace back to exactly one row of whichever
    // table this scenario built.
    ExpectOneRow(Block(report), (folder_ / "post" / "Database" / "fanuc.mdb").string(), scenario.name);
  }
}

TEST_F(FanucStart, RestoreWithAnUnknownSeriesShowsTheFirstSeriesMaterialsOnly) {
  const json report = Run(std::string("arg int 1\narg int ") + kBlock + "\narg string 01\narg double 0\narg int 1\n" +
                          "arg double 0\narg string 50\narg string x\narg string 0.25\narg string 0.1\narg int 7\n" +
                          "arg int 1\narg int 2\narg string 3S\narg int 3\narg string 40-60\n");
  const json& shown = report["dialogs"][0];
  // Series index 7 is neither 0 nor 1: the nine 0iD materials appear unselected, 4006 is checked,
  // and no punch, die, quality or OK button is on.
  EXPECT_EQ(Control(shown, 4002)["entries"].size(), 9u);  // the materials of 0iD
  EXPECT_EQ(Control(shown, 4002)["selection"], -1);
  EXPECT_EQ(Control(shown, 4006)["checked"], 1);
  EXPECT_TRUE(EnabledOf(shown, {4010, 4011, 4013, 4014, 4015, 4016, 1000}).empty());
}

TEST_F(FanucStart, DatabaseThatDoesNotOpenSaysWhyOnceAndTheEndWritesZero) {
  // 4096 bytes of x cannot open as a database, whatever driver reads them.
  e2e::WriteFile(folder_ / "post" / "Database" / "fanuc.mdb", std::string(4096, 'x'));
  const json report = Run(Fresh() + "enter\n");
  ASSERT_EQ(report["message_boxes"].size(), 1u);
  const std::string text = report["message_boxes"][0]["text"];
  EXPECT_NE(text.find("fanuc.mdb"), std::string::npos) << text;
  // The message names the file but must not show the password the connection string carries.
  EXPECT_EQ(text.find("K7W"), std::string::npos) << text;
  EXPECT_EQ(report["message_boxes"][0]["caption"], "*Error");
  EXPECT_EQ(Block(report), json::parse("[0]"));
}

TEST_F(FanucStart, TextTypedIntoAListIsNoChoiceAndEmptiesWhatDependsOnIt) {
  // Titanium has one technology: every list below is chosen, OK is enabled. Then text typed
  // into the wire diameter (an entry's or not) leaves that list without a chosen entry.
  for (const char* typed : {"0.3", "0.2", "x"}) {
    // Typing empties the lists below 4003, so the following select-index on 4001 finds no entry to
    // choose and Enter meets a disabled OK.
    const json report = Run(Fresh() + "select 4002 Titanium\ntype 4003 " + typed + "\nsnapshot\nselect-index 4001 0\nenter\n");
    const json& dialog = report["dialogs"][0];
    EXPECT_EQ(Control(dialog, 4003)["selection"], -1) << typed;
    EXPECT_EQ(Control(dialog, 4003)["text"], typed) << typed;
    for (int list : {4001, 4005, 4004}) {
      EXPECT_TRUE(Control(dialog, list)["entries"].empty()) << typed << list;
      EXPECT_EQ(Control(dialog, list)["enabled"], false) << typed << list;
    }
    EXPECT_EQ(Control(dialog, 1000)["enabled"], false) << typed;
    EXPECT_TRUE(report["message_boxes"].empty()) << typed << report["message_boxes"];
    EXPECT_EQ(Block(report), json::parse("[0]")) << typed;
  }
}

TEST_F(FanucStart, ADatabaseThatOpensButCannotServeSaysSoOnce) {
  const std::string good = e2e::ReadFile(folder_ / "post" / "Database" / "fanuc.mdb");
  std::string damaged = good;
  // Bytes from offset 4096 on are overwritten with at*7 truncated to char while the first 4096
  // stay intact; the test expects a message containing "malformed".
  for (std::size_t at = 4096; at < damaged.size(); ++at) damaged[at] = static_cast<char>(at * 7);
  // An ONA technology database given as fanuc.mdb: a database without table [Standard].
  const auto ona = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote((folder_ / "ona.mdb").string()));
  ASSERT_EQ(ona.exitCode, 0) << ona.err;
  const struct {
    const char* name;
    std::string bytes;
    const char* text;
  } cases[] = {{"empty", "", "Standard"},
               {"damaged", damaged, "malformed"},
               {"an ONA database", e2e::ReadFile(folder_ / "ona.mdb"), "Standard"}};
  for (const auto& c : cases) {
    e2e::WriteFile(folder_ / "post" / "Database" / "fanuc.mdb", c.bytes);
    // Both a start from scratch and a mode-0 preselection must end with one message, no argument
    // left unread and block [0].
    for (const std::string& start : {Fresh(), std::string("arg int 0\narg int ") + kBlock +
                                                  "\narg string 01\narg double 50\narg int 1\narg double 0.25\n"}) {
      const json report = Run(start + "enter\n");
      ASSERT_EQ(report["message_boxes"].size(), 1u) << c.name << report["message_boxes"];
      const std::string text = report["message_boxes"][0]["text"];
      EXPECT_NE(text.find(c.text), std::string::npos) << c.name << ": " << text;
      EXPECT_EQ(report["message_boxes"][0]["caption"], "*Error");
      EXPECT_EQ(report["calls"][0]["arguments_left"], 0) << c.name;
      EXPECT_EQ(Block(report), json::parse("[0]")) << c.name;
    }
  }
}

}  // namespace
