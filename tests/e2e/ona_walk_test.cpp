// Random walks through the ONA selection dialog: seeded sequences of user events in every start
// mode, in millimetres and inches, on a database built for them (names that repeat in any case,
// rows of 0 and 21 cuts, an empty last cut name, machines AX3 and AX30, one wire label in two
// diameters, two host materials of one name) and on one written by ona_import. After each run
// the data block holds 0 alone or one row's values exactly as the closing snapshot shows them.
// WIRE_WALK_RUNS=N runs N sequences per database instead of the ordinary few hundred;
// WIRE_WALK_SEED=S starts from another seed. A failing sequence prints as a hostsim script.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support.h"
#include "testsupport/hostsim_report.h"
#include "walk_support.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Row = std::map<std::string, std::string>;

constexpr int kSequencesPerRun = 100;  // one hostsim process runs this many dialogs
constexpr double kInch = 1 / 25.4;

const char* kGlobals =
    "global $_root_dir ./\nglobal $_USER_DATA_POST_DATA post/\nglobal $_Country de\n"
    "global $_ONA_DB_DataSubPath ona\nglobal $_ONA_DBFileName technology.mdb\nglobal $_MACHINE_MODEL ONA_AX3\n";

// The ten arguments of ona_start and the events of one sequence.
struct Sequence {
  double units = 1.0;
  int mode = 1;
  double thickness = 50;
  int materialKey = 3;
  double wireDiameter = 0.25;
  int wireKey = 11;
  std::string flushing = "Normal", trimcut = "Slot";
  std::string events;

  std::string Script(int block) const {
    return "block " + std::to_string(block) + "\nunits " + walk::Number(units) + "\narg int " +
           std::to_string(mode) + "\narg int " + std::to_string(block) + "\narg string de\narg int 0\narg double " +
           walk::Number(thickness) + "\narg int " + std::to_string(materialKey) + "\narg double " +
           walk::Number(wireDiameter) + "\narg int " + std::to_string(wireKey) + "\narg string \"" + flushing +
           "\"\narg string \"" + trimcut + "\"\n" + events + "call ona_start\n";
  }
};

// The values the start arguments are drawn from; the last of each list is one the table lacks,
// drawn now and then.
struct Choices {
  std::vector<double> thicknesses, diameters;
  std::vector<int> materialKeys, wireKeys;
  std::vector<std::string> flushings, trimcuts;
};

Sequence RandomSequence(std::mt19937& random, const Choices& choices) {
  const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
  const auto start = [&](const auto& values) {
    return random() % 20 == 0 ? values.back() : values[random() % (std::size(values) - 1)];
  };
  Sequence s;
  s.units = random() % 3 == 0 ? kInch : 1.0;
  s.mode = pick(std::vector<int>{1, 1, 1, 1, 0, 2, -1});
  s.thickness = start(choices.thicknesses) * s.units;
  s.materialKey = start(choices.materialKeys);
  s.wireDiameter = start(choices.diameters) * s.units;
  s.wireKey = start(choices.wireKeys);
  s.flushing = start(choices.flushings);
  s.trimcut = start(choices.trimcuts);
  const int lists[] = {2011, 2002, 2004, 2016, 2009, 2003, 2005};
  const int events = static_cast<int>(random() % 5);
  for (int e = 0; e < events; ++e) {
    const unsigned kind = random() % 20;
    if (kind < 9) {
      s.events += "click-cell 2006 " + std::to_string(random() % 9) + " " + std::to_string(int(random() % 7) - 1) + "\n";
    } else if (kind < 13) {
      // Down the cascade from one list, as a user completes a choice.
      // Mostly the first entry; the material list's second "Steel" (a record of its own) too.
      for (int level = static_cast<int>(random() % 7); level < 7; ++level) {
        const unsigned index = lists[level] == 2004 ? 1 + random() % 3 : 1 + (random() % 4 == 0);
        s.events += "select-index " + std::to_string(lists[level]) + " " + std::to_string(index) + "\n";
      }
    } else {
      s.events += "select-index " + std::to_string(lists[random() % 7]) + " " + std::to_string(random() % 4) + "\n";
    }
  }
  // Every sequence ends the dialog itself, so that the next one's events stay its own.
  s.events += pick(std::vector<std::string>{"enter\n", "enter\n", "enter\n", "click 1\n", "escape\n", "click 2\n",
                                            "close\n"});
  return s;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

using testsupport::Control;

std::string Text(const json& dialog, int id) { return Control(dialog, id)["text"]; }

// Whether OK may hand the row over: a name, 1 to 20 cuts, a cut name for each.
bool Complete(const Row& row) {
  const int n = std::atoi(row.at("NumberOfCuts").c_str());
  if (row.at("TechnologyName").empty() || n < 1 || n > 20) return false;
  for (int k = 1; k <= n; ++k)
    if (walk::TrimCutNumber(row.at("PowerCut" + std::to_string(k))).empty()) return false;
  return true;
}

// A copy of the walk's folder (databases, list files), kept after the test for a failing
// sequence's script to run in.
std::string KeptCopy(const fs::path& folder) {
  const fs::path kept = fs::temp_directory_path() / ("wire_walk_failure_" + std::to_string(std::random_device{}()));
  std::error_code ignored;
  fs::copy(folder, kept, fs::copy_options::recursive, ignored);
  return kept.string();
}

class OnaWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "post" / "ona");
    fs::create_directories(folder_ / "post" / "wire" / "ONAaricut");
  }

  std::string Database() const { return (folder_ / "post" / "ona" / "technology.mdb").string(); }

  json RunScript(const std::string& script) {
    e2e::WriteFile(folder_ / "walk.hsim", script);
    const auto outcome = e2e::Run("cd " + e2e::Quote(folder_.path().string()) +
                                  " && ONA_SIMULATOR_CATALOGUE=catalogue.xml " + HOSTSIM + " --script walk.hsim");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return json::parse(outcome.out);
  }

  // Every row of the table by its roughness (FindRA), which the walk's tables keep unique.
  void ReadRows() {
    platform::db::Database db;
    db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + Database() + ";UID='';PWD=K7W");
    platform::db::Recordset rows(db);
    rows.Open("SELECT * FROM Technology");
    for (; !rows.IsEOF(); rows.MoveNext()) {
      Row row;
      for (int field = 0; field < rows.GetFieldCount(); ++field)
        row[rows.GetFieldName(field)] = rows.GetFieldValue(field);
      ASSERT_FALSE(rows_.count(row["FindRA"])) << "roughnesses repeat";
      rows_[row["FindRA"]] = row;
    }
  }

  // What is wrong with one outcome: "" when the block holds 0 alone, or one row's values as
  // the closing snapshot shows that row.
  std::string Violation(const json& block, const json& dialog, double units) const {
    if (block.is_null() || block.empty()) return "no data block written";
    const json& technologies = Control(dialog, 2006);
    const int hot = technologies["hot_item"];
    const auto& listed = technologies["rows"];
    const Row* shown = nullptr;
    if (hot >= 0 && hot < static_cast<int>(listed.size())) {
      const auto found = rows_.find(listed[hot][4].get<std::string>());
      if (found == rows_.end()) return "the hot row's roughness is no row of the table";
      shown = &found->second;
    }
    if (block == json::parse("[0]")) {
      if (dialog["result"] == 1 && shown && Complete(*shown) && Text(dialog, 2001) == shown->at("TechnologyName") &&
          Text(dialog, 2008) == shown->at("NumberOfCuts"))
        return "OK on a complete technology shown wrote 0";
      return "";
    }
    if (block[0] != 1 || block.size() != 7) return "position 1 is neither 0 alone nor 1 with six more";
    if (!shown) return "a hand-over without a technology shown";
    const Row& r = *shown;
    const bool metric = units == 1.0;
    const auto params = e2e::Words(block[1]);
    const auto offsets = e2e::Words(block[2]), criteria = e2e::Words(block[3]), names = e2e::Words(block[4]),
               trims = e2e::Words(block[5]);
    if (params.size() != 7 || offsets.size() != 20 || criteria.size() != 20 || names.size() != 20 || trims.size() != 20)
      return "positions 2 to 6 do not hold their number of values";
    const std::string expectedParams[] = {
        r.at("NumberOfCuts"), walk::Printed(r.at("Height"), metric ? 1 : 4, units), r.at("MaterialKey"),
        walk::Printed(r.at("WireDiameter"), metric ? 2 : 3, units), r.at("WireTypeKey"), r.at("Pressure"),
        r.at("Trim")};
    const char* paramNames[] = {"cuts", "thickness", "material key", "diameter", "wire key", "flushing", "trim cut"};
    for (int i = 0; i < 7; ++i)
      if (params[i] != expectedParams[i])
        return std::string("position 2's ") + paramNames[i] + " is " + params[i] + ", the row's " + expectedParams[i];
    const int n = std::atoi(r.at("NumberOfCuts").c_str());
    for (int k = 1; k <= 20; ++k) {
      const auto at = static_cast<std::size_t>(k - 1);
      const std::string cut = std::to_string(k);
      if (offsets[at] != (k <= n ? walk::Printed(r.at("OffsetCut" + cut), metric ? 3 : 5, units) : "0"))
        return "offset of cut " + cut + " is not the row's";
      if (criteria[at] != (k <= n ? std::to_string(n - 1) : "0")) return "criterion of cut " + cut;
      if (names[at] != (k <= n ? r.at("TechnologyName") : "0")) return "technology name of cut " + cut;
      if (trims[at] != (k <= n ? walk::TrimCutNumber(r.at("PowerCut" + cut)) : "0"))
        return "trim-cut number of cut " + cut + " is not the row's";
    }
    const std::string feedRate = block[6];
    if (!feedRate.empty() && feedRate != walk::Printed(r.at("AverageSpeed"), 3, units)) return "the feed rate is another row's";
    // The closing snapshot shows that row: the name, the cuts, its offsets on top and the lists.
    if (Text(dialog, 2001) != r.at("TechnologyName") || Text(dialog, 2008) != r.at("NumberOfCuts"))
      return "fields 2001 and 2008 show another technology";
    const auto& cutsRows = Control(dialog, 2007)["rows"];
    if (cutsRows.empty()) return "the cuts list is empty";
    for (int k = 1; k <= 10; ++k)
      if (cutsRows[0][k - 1] != walk::Printed(r.at("OffsetCut" + std::to_string(k)), metric ? 3 : 5, units))
        return "the top row of the cuts list is another technology's";
    if (listed[hot][0] != r.at("TechnologyName")) return "the hot row shows another name";
    const std::pair<int, std::string> lists[] = {
        {2011, r.at("MachineName")},  {2002, walk::Printed(r.at("Height"), metric ? 1 : 4, units)},
        {2016, walk::Printed(r.at("WireDiameter"), metric ? 2 : 3, units)},
        {2009, r.at("WireTypeName")}, {2003, r.at("Pressure")}, {2005, r.at("Trim")}};
    for (const auto& [id, value] : lists)
      if (Lower(Text(dialog, id)) != Lower(value)) return "list " + std::to_string(id) + " shows another value than the row's";
    if (const auto name = hostMaterials_.find(std::atoi(r.at("MaterialKey").c_str()));
        name != hostMaterials_.end() && Text(dialog, 2004) != name->second)
      return "the material list shows another material than the row's";
    return "";
  }

  // Runs the sequences, a batch per hostsim process, and checks each; hand-overs on the model's
  // machine are then fed back as start values and must show the same lists again.
  void Walk(const Choices& choices, int runs, unsigned seed, bool keysFromImport) {
    std::mt19937 random(seed);
    std::vector<Sequence> sequences;
    for (int i = 0; i < runs; ++i) sequences.push_back(RandomSequence(random, choices));
    int handOvers = 0, restores = 0;
    for (std::size_t first = 0; first < sequences.size(); first += kSequencesPerRun) {
      const std::size_t last = std::min(sequences.size(), first + kSequencesPerRun);
      std::string script = "load axtech\n" + std::string(kGlobals);
      for (std::size_t i = first; i < last; ++i) script += sequences[i].Script(1000 + static_cast<int>(i));
      const json report = RunScript(script);
      ASSERT_EQ(report["dialogs"].size(), last - first) << "a dialog of the batch did not run";
      ASSERT_EQ(report["events_left"], 0);
      std::vector<Sequence> restoreRuns;
      std::vector<json> originals;
      for (std::size_t i = first; i < last; ++i) {
        const std::string id = std::to_string(1000 + i);
        const json block = report["blocks"].contains(id) ? report["blocks"][id] : json();
        const json& dialog = report["dialogs"][i - first];
        const std::string violation = Violation(block, dialog, sequences[i].units);
        if (!violation.empty())
          FAIL() << violation << "\nsequence " << i << " (seed " << seed << "), run in " << KeptCopy(folder_.path())
                 << ":\nload axtech\n" << kGlobals << sequences[i].Script(1000) << "block: " << block;
        if (block.size() != 7) continue;
        ++handOvers;
        const auto params = e2e::Words(block[1]);
        if (keysFromImport) {
          const Row& row = rows_.at(Control(dialog, 2006)["rows"][Control(dialog, 2006)["hot_item"].get<int>()][4]);
          EXPECT_EQ(params[2], row.at("MaterialKey"));
          EXPECT_EQ(params[4], row.at("WireTypeKey"));
        }
        if (Text(dialog, 2011) != "AX3") continue;
        Sequence restore;
        restore.units = sequences[i].units;
        restore.thickness = std::strtod(params[1].c_str(), nullptr);
        restore.materialKey = std::atoi(params[2].c_str());
        restore.wireDiameter = std::strtod(params[3].c_str(), nullptr);
        restore.wireKey = std::atoi(params[4].c_str());
        restore.flushing = params[5];
        restore.trimcut = params[6];
        restore.events = "escape\n";
        restoreRuns.push_back(restore);
        originals.push_back(dialog);
      }
      if (restoreRuns.empty()) continue;
      std::string again = "load axtech\n" + std::string(kGlobals);
      for (std::size_t i = 0; i < restoreRuns.size(); ++i) again += restoreRuns[i].Script(5000 + static_cast<int>(i));
      const json restored = RunScript(again);
      ASSERT_EQ(restored["dialogs"].size(), restoreRuns.size());
      for (std::size_t i = 0; i < restoreRuns.size(); ++i) {
        ++restores;
        for (int id : {2011, 2002, 2004, 2016, 2009, 2003, 2005})
          if (Text(restored["dialogs"][i], id) != Text(originals[i], id))
            FAIL() << "list " << id << " shows " << Text(restored["dialogs"][i], id) << " after the restore, not "
                   << Text(originals[i], id) << "; run in " << KeptCopy(folder_.path()) << ":\nload axtech\n"
                   << kGlobals << restoreRuns[i].Script(1000);
        // Equal texts may stand for different records (two host materials named alike): the
        // restored technology list holds the very row handed over.
        const json& before = Control(originals[i], 2006);
        const std::string handedOver = before["rows"][before["hot_item"].get<int>()][4];
        bool found = false;
        for (const auto& row : Control(restored["dialogs"][i], 2006)["rows"]) found = found || row[4] == handedOver;
        if (!found)
          FAIL() << "the restored technology list lacks the row handed over; run in " << KeptCopy(folder_.path())
                 << ":\nload axtech\n" << kGlobals << restoreRuns[i].Script(1000);
      }
    }
    // The walk is only worth its runs when it reaches the hand-over often.
    EXPECT_GT(handOvers, runs / 10) << "hand-overs";
    EXPECT_GT(restores, 0);
    std::printf("%d sequences, %d hand-overs, %d restores\n", runs, handOvers, restores);
  }

  e2e::TempFolder folder_;
  std::map<std::string, Row> rows_;
  std::map<int, std::string> hostMaterials_;
};

// A table of the walk's own. Each group (machine, thickness, material, wire, flushing, trim cut)
// holds the same eight technologies with their own values.
void BuildWalkTable(const std::string& path) {
  const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(path));
  ASSERT_EQ(created.exitCode, 0) << created.err;
  struct Technology {
    const char* name;
    int cuts;
    int namedCuts;  // cut groups with a cut name; an empty name after them
  };
  const Technology technologies[] = {{"E2", 3, 3},      {"e2", 3, 3},  {"E2", 3, 3}, {"ZERO", 0, 0},
                                     {"MANY", 21, 20},  {"EMPTY", 2, 1}, {"O'Neil<1>", 1, 1}, {"\xC3\x84" "5", 5, 5}};
  const struct {
    const char* name;
    int key;
  } materials[] = {{"Stahl A", 3}, {"Stahl B", 5}, {"Hartmetall", 4}};
  const struct {
    const char* label;
    int key;
    const char* diameter;
  } wires[] = {{"Brass", 11, "0.25"}, {"Brass", 12, "0.3"}, {"Zinc", 13, "0.25"}};
  std::string columns = "MachineName, Height, MaterialName, MaterialKey, WireTypeName, WireTypeKey, WireDiameter, "
                        "Pressure, Trim, TechnologyName, NumberOfCuts, Precision, FindRA, AverageSpeed, Version";
  for (int k = 1; k <= 20; ++k) columns += ", OffsetCut" + std::to_string(k) + ", PowerCut" + std::to_string(k);
  platform::db::Database db;
  db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + path + ";UID='';PWD=K7W");
  db.BeginTrans();
  int row = 0;
  for (const char* machine : {"AX3", "AX30"})
    for (int height : {50, 60})
      for (const auto& material : materials)
        for (const auto& wire : wires)
          for (const char* pressure : {"Normal", "Low"})
            for (const char* trim : {"Slot", "Taper"})
              for (const auto& t : technologies) {
                // Without the row of 21 cuts the default technology can be handed over.
                if (std::string(t.name) == "MANY" && height == 50) continue;
                ++row;
                // Names that differ only in case: every third row's flushing is written in capitals.
                const std::string flushing = row % 3 == 0 ? (std::string(pressure) == "Low" ? "LOW" : "NORMAL") : pressure;
                std::string values = std::string("'") + machine + "', " + std::to_string(height) + ", '" +
                                     material.name + "', " + std::to_string(material.key) + ", '" + wire.label + "', " +
                                     std::to_string(wire.key) + ", " + wire.diameter + ", '" + flushing + "', '" + trim +
                                     "', '" + walk::SqlQuoted(t.name) + "', " + std::to_string(t.cuts) + ", " +
                                     std::to_string(row % 9) + ", " + std::to_string(1000 + row) + ", " +
                                     walk::Number(1 + (row % 13) * 0.25 + (row % 7) * 0.001) + ", '7'";
                for (int k = 1; k <= 20; ++k) {
                  const bool named = k <= t.namedCuts;
                  const std::string cutName = k == 1 ? "ROUGH" : "ROUGH +" + std::to_string(k - 1) + "F";
                  values += ", " + (k <= t.cuts ? walk::Number(0.1 + ((row * 7 + k * 3) % 97) * 0.001) : "0") + ", '" +
                            (named ? cutName : k <= t.cuts ? "" : "0") + "'";
                }
                db.ExecuteSQL("INSERT INTO Technology (" + columns + ") VALUES (" + values + ")");
              }
  db.CommitTrans();
}

int Runs(int ordinary) {
  const char* runs = std::getenv("WIRE_WALK_RUNS");
  return runs && std::atoi(runs) > 0 ? std::atoi(runs) : ordinary;
}

unsigned Seed() {
  const char* seed = std::getenv("WIRE_WALK_SEED");
  return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 18u;
}

TEST_F(OnaWalk, EveryEndIsZeroOrOneRowAsShownAndRestoresShowTheSameLists) {
  BuildWalkTable(Database());
  // Two host materials named alike (keys 3 and 5); the wire list was saved with a byte-order mark.
  e2e::WriteFile(folder_ / "post" / "matlde.lst",
                 "'*** Material Desc.  Material Code\r\n'Steel'                    3\r\n"
                 "'Steel'                    5\r\n'Hartmetall'                    4\r\n");
  e2e::WriteFile(folder_ / "post" / "wiretde.lst",
                 "\xEF\xBB\xBF'*** Wire Code | Wire desc | wirediameter\r\n11 'Brass <0.25>' 0.25\r\n"
                 "12 'Brass <0.3>' 0.3\r\n13 'Zinc <0.25>' 0.25\r\n");
  hostMaterials_ = {{3, "Steel"}, {5, "Steel"}, {4, "Hartmetall"}};
  ReadRows();
  const Choices choices{{50, 60, 55}, {0.25, 0.3, 0.2}, {3, 5, 4, 9}, {11, 12, 13, 99},
                        {"Normal", "NORMAL", "Low", "x"}, {"Slot", "Taper", ""}};
  Walk(choices, Runs(300), Seed(), false);
}

// Machine AX3 and AX30; brass in two diameters with keys 11 and 12; the same names twice in one
// answer. Every roughness differs, so the walk finds each row again.
const char* kCatalogue = R"(<ONA_CATALOGUE>
  <MACHINE CODE="AX3">
    <MATERIAL CODE="ST" MATERIAL="Steel"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <WIRE CODE="B30" WIRE="Brass" DIAMETER="0.30"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="E2" PRECISION="4" FEEDRATE="5.00" RA="1" OFFSET0="0.19" OFFSET1="0.16"/>
      <TECHNOLOGY NAME="E2" PRECISION="4" FEEDRATE="3.00" RA="2" OFFSET0="0.20" OFFSET1="0.17"/>
      <TECHNOLOGY NAME="E3" PRECISION="4" FEEDRATE="2.00" RA="3" OFFSET0="0.21" OFFSET1="0.18" OFFSET2="0.15"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B30" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="E2" PRECISION="4" FEEDRATE="5.50" RA="11" OFFSET0="0.22" OFFSET1="0.19"/>
      <TECHNOLOGY NAME="E2" PRECISION="4" FEEDRATE="3.50" RA="12" OFFSET0="0.23" OFFSET1="0.20"/>
    </TECHNOLOGIES>
  </MACHINE>
  <MACHINE CODE="AX30">
    <MATERIAL CODE="ST" MATERIAL="Steel"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="E2" PRECISION="4" FEEDRATE="4.00" RA="21" OFFSET0="0.18" OFFSET1="0.15"/>
    </TECHNOLOGIES>
  </MACHINE>
</ONA_CATALOGUE>
)";

const char* kTranslation = R"(<Types>
  <PostMaterial_NG><Key ID="3" Material="Steel" Code="ST" TranslationID="9003"/></PostMaterial_NG>
  <PostWireTypes_NG>
    <Key ID="11" Wirename="B25" Label="Brass" Diameter="0.00025"/>
    <Key ID="12" Wirename="B30" Label="Brass" Diameter="0.0003"/>
  </PostWireTypes_NG>
  <PostPressureTypes><PRESSURE CODE="Normal"/></PostPressureTypes>
  <PostTrimcutTypes><TRIM CODE="Slot"/></PostTrimcutTypes>
  <HEIGHT><Height CODE="50"/></HEIGHT>
</Types>
)";

TEST_F(OnaWalk, OnTheImportsOwnDatabaseEveryHandOverCarriesItsRowsKeys) {
  e2e::WriteFile(folder_ / "catalogue.xml", kCatalogue);
  e2e::WriteFile(folder_ / "post" / "wire" / "ONAaricut" / "ONATechWireMaterial.xml", kTranslation);
  e2e::WriteFile(folder_ / "ona.reg", std::string("Windows Registry Editor Version 5.00\r\n\r\n") +
                                          "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\r\n@=\"ONA\"\r\n"
                                          "\"VUSKLibrary64bit\"=\"" + BIN_FOLDER + "/ona_simulator.so\"\r\n");
  const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(Database()));
  ASSERT_EQ(created.exitCode, 0) << created.err;
  const json imported = RunScript("load axtech\nregistry ona.reg\n" + std::string(kGlobals) + "call ona_import returns\n");
  ASSERT_EQ(imported["calls"][0]["returned"], 1);
  ReadRows();
  ASSERT_EQ(rows_.size(), 6u);
  EXPECT_EQ(rows_.at("1.1")["WireTypeKey"], "12");
  hostMaterials_ = {{3, "Steel"}};
  const Choices choices{{50, 60}, {0.25, 0.3, 0.2}, {3, 4}, {11, 12, 13}, {"Normal", "x"}, {"Slot", ""}};
  Walk(choices, Runs(100), Seed() + 1, true);
}

}  // namespace
