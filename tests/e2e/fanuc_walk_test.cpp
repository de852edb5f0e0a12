// Random walks through the Fanuc selection dialog on the sample database: seeded sequences of
// user events (choices, typed text, condition, punch/die and quality buttons, Reset, the series,
// the ends) in every start mode. After each run the data block holds 0 alone or one row's values
// exactly as the closing snapshot shows them. WIRE_WALK_RUNS=N runs N sequences instead of the
// ordinary few hundred; WIRE_WALK_SEED=S starts from another seed. A failing sequence prints as a
// hostsim script.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

constexpr const char* kBlock = "40000";

// The texts of hand-over line 1: blank-separated, a quoted field taken whole.
std::vector<std::string> LineFields(const std::string& line) {
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ') {
      ++i;
    } else if (line[i] == '\'') {
      const auto end = std::min(line.find('\'', i + 1), line.size());
      fields.push_back(line.substr(i + 1, end - i - 1));
      i = end + 1;
    } else {
      const auto end = std::min(line.find(' ', i), line.size());
      fields.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return fields;
}

using testsupport::Control;

// The entry a list has chosen ("" without one).
std::string Chosen(const json& dialog, int id) {
  const json& list = Control(dialog, id);
  const int selection = list["selection"];
  return selection >= 0 && selection < static_cast<int>(list["entries"].size()) ? list["entries"][selection].get<std::string>()
                                                                                 : std::string();
}

std::string RandomSequence(std::mt19937& random) {
  const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
  std::string script;
  const unsigned mode = random() % 10;
  if (mode < 7) {
    script = std::string("arg int -1\narg int ") + kBlock + "\narg string 49\n";
  } else if (mode < 9) {
    script = std::string("arg int 0\narg int ") + kBlock + "\narg string 49\narg double " +
             pick(std::vector<std::string>{"0", "50", "52.5", "25", "10"}) + "\narg int " + std::to_string(random() % 10) +
             "\narg double " + pick(std::vector<std::string>{"0.25", "0.2", "0.3"}) + "\n";
  } else {
    script = std::string("arg int 1\narg int ") + kBlock + "\narg string 49\n" +
             pick(std::vector<std::string>{
                 "arg double 0\narg int 8\narg double 0\narg string 25\narg string x\narg string 0.2\narg string 0.5\n"
                 "arg int 0\narg int 0\narg int 2\narg string 3U\narg int 3\narg string 20-30\n",
                 "arg double 0\narg int 1\narg double 0\narg string 50\narg string x\narg string 0.25\narg string 0.1\n"
                 "arg int 0\narg int 1\narg int 3\narg string 3S\narg int 3\narg string 40-60\n"});
  }
  const int lists[] = {4002, 4003, 4001, 4005, 4004};
  const int editable[] = {4003, 4005, 4004};
  const int buttons[] = {4010, 4011, 4012, 4013, 4014, 4015, 4016, 4006, 4007, 4033, 1012, 1015, 1008, 1013,
                         1038, 1011, 1014, 1033, 1002};
  const int events = static_cast<int>(random() % 8);
  for (int e = 0; e < events; ++e) {
    const unsigned kind = random() % 10;
    if (kind < 3) {
      script += "select-index " + std::to_string(pick(lists)) + " " + std::to_string(random() % 5) + "\n";
    } else if (kind < 6) {
      script += "click " + std::to_string(pick(buttons)) + "\n";
    } else if (kind < 7) {
      script += "type " + std::to_string(pick(editable)) + " \"" +
                pick(std::vector<std::string>{"0.25", "0.3", "garbage", "", "40-60", "0.1"}) + "\"\n";
    } else {
      // Down the lists as a user completes a choice.
      for (int list : lists) script += "select-index " + std::to_string(list) + " " + std::to_string(random() % 2) + "\n";
    }
  }
  // Without an end of its own the events run out, which is the close box.
  script += pick(std::vector<std::string>{"enter\n", "enter\n", "enter\n", "click 1000\n", "escape\n", "click 2\n", ""});
  return script;
}

// A copy of the walk's folder (databases, list files), kept after the test for a failing
// sequence's script to run in.
std::string KeptCopy(const fs::path& folder) {
  const fs::path kept = fs::temp_directory_path() / ("wire_walk_failure_" + std::to_string(std::random_device{}()));
  std::error_code ignored;
  fs::copy(folder, kept, fs::copy_options::recursive, ignored);
  return kept.string();
}

class FanucWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "post" / "Database");
    fs::copy_file(std::string(EXAMPLES_FOLDER) + "/robotech/matl49.lst", folder_ / "post" / "matl49.lst");
    const auto outcome = e2e::Run(std::string(BIN_FOLDER) + "/fanucdb " +
                                  e2e::Quote(std::string(EXAMPLES_FOLDER) + "/robotech/fanuc_standard.csv") + " " +
                                  e2e::Quote(Database()));
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    platform::db::Database db;
    db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=K7W;DBQ=" + Database());
    platform::db::Recordset rows(db);
    rows.Open("SELECT * FROM [Standard]");
    for (; !rows.IsEOF(); rows.MoveNext()) {
      Row row;
      for (int field = 0; field < rows.GetFieldCount(); ++field) row[rows.GetFieldName(field)] = rows.GetFieldValue(field);
      rows_.push_back(row);
    }
  }

  std::string Database() const { return (folder_ / "post" / "Database" / "fanuc.mdb").string(); }

  std::string Script(const std::string& sequence) const {
    return std::string("load robotech\nglobal $_USER_DATA_POST_DATA post/\nblock ") + kBlock + "\n" + sequence +
           "call Fanuc_Start\n";
  }

  // What is wrong with one outcome: "" when the block holds 0 alone, or one row's values as the
  // closing snapshot shows that row.
  std::string Violation(const json& block, const json& dialog) const {
    if (block.is_null() || block.empty()) return "no data block written";
    if (block == json::parse("[0]")) return "";
    if (block[0] != 1 || block.size() != 6) return "position 1 is neither 0 alone nor 1 with five more";
    const auto line = LineFields(block[2]);
    if (line.size() != 12) return "line 1 does not hold twelve values";
    const int n = block[1];
    const auto offsets = e2e::Words(block[3]), registrations = e2e::Words(block[4]), feedRates = e2e::Words(block[5]);
    if (offsets.size() != 8 || registrations.size() != 8 || feedRates.size() != 8) return "a cut line lacks values";
    const char* const builtIn[] = {"", "D2..A2", "Tung.carb", "Copper", "Graphite", "Aluminium",
                                   "01/EN94A/1045", "NAK", "Titanium", "Stainless"};
    const std::map<std::string, std::string> series = {{"0", "0iD"}, {"1", "1iD"}};
    const std::map<std::string, std::string> punchOrDie = {{"0", "Punch"}, {"1", "Die"}, {"-1", "x"}};
    const int material = std::atoi(line[5].c_str());
    int matching = 0;
    for (const Row& row : rows_) {
      if (row.at("Height") != line[0] || row.at("WireDiameter") != line[1] || row.at("Precision") != line[2] ||
          row.at("AverageSpeed") != line[3] || row.at("FindRA") != line[4] || material < 1 || material > 9 ||
          row.at("MaterialName") != builtIn[material] || row.at("Nozzle") != line[6] || !series.count(line[7]) ||
          row.at("Series") != series.at(line[7]) || !punchOrDie.count(line[8]) ||
          row.at("PunchOrDie") != punchOrDie.at(line[8]) || row.at("Condition") != line[10] ||
          row.at("KombHeight") != line[11] || row.at("NumberOfCuts") != std::to_string(n))
        continue;
      ++matching;
      for (int i = 1; i <= 8; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        const std::string cut = std::to_string(i);
        if (offsets[at] != (i <= n ? row.at("OffsetCut" + cut) : "0") ||
            registrations[at] != (i <= n ? row.at("RegistrationOfCut" + cut) : "0") ||
            feedRates[at] != (i <= n ? row.at("FeedRateCut" + cut) : "0"))
          return "cut " + cut + " is not the row's";
      }
    }
    if (matching != 1) return "the handed-over values belong to " + std::to_string(matching) + " rows";
    // The closing snapshot shows that row.
    const std::pair<int, std::string> shown[] = {{4018, std::to_string(n)}, {4020, line[2]}, {4021, line[3]},
                                                 {4019, line[4]}};
    for (const auto& [id, text] : shown)
      if (Control(dialog, id)["text"] != text) return "field " + std::to_string(id) + " shows another value";
    const std::pair<int, std::string> chosen[] = {{4001, line[0]}, {4003, line[1]}, {4004, line[6]}, {4005, line[11]}};
    for (const auto& [id, text] : chosen)
      if (Chosen(dialog, id) != text) return "list " + std::to_string(id) + " has another entry chosen";
    const auto& cutRows = Control(dialog, 4024)["rows"];
    for (int i = 1; i <= n; ++i)
      if (cutRows[1][i] != offsets[static_cast<std::size_t>(i - 1)]) return "the cut list shows other offsets";
    return "";
  }

  e2e::TempFolder folder_;
  std::vector<Row> rows_;
};

TEST_F(FanucWalk, EveryEndIsZeroOrOneRowAsShown) {
  const char* runsSetting = std::getenv("WIRE_WALK_RUNS");
  const char* seedSetting = std::getenv("WIRE_WALK_SEED");
  const int runs = runsSetting && std::atoi(runsSetting) > 0 ? std::atoi(runsSetting) : 200;
  const unsigned seed = seedSetting ? static_cast<unsigned>(std::strtoul(seedSetting, nullptr, 10)) : 18u;
  std::mt19937 random(seed);
  int handOvers = 0;
  for (int i = 0; i < runs; ++i) {
    const std::string script = Script(RandomSequence(random));
    e2e::WriteFile(folder_ / "walk.hsim", script);
    const auto outcome = e2e::Run("cd " + e2e::Quote(folder_.path().string()) + " && " + HOSTSIM + " --script walk.hsim");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err << "\n" << script;
    const json report = json::parse(outcome.out);
    const json block = report["blocks"].contains(kBlock) ? report["blocks"][kBlock] : json();
    ASSERT_EQ(report["dialogs"].size(), 1u) << script;
    if (const std::string violation = Violation(block, report["dialogs"][0]); !violation.empty())
      FAIL() << violation << "\nsequence " << i << " (seed " << seed << "), run in " << KeptCopy(folder_.path())
             << ":\n" << script << "block: " << block;
    // Typed text is no choice and never asks the database about it: the one message a walk may
    // see is the preselection's that no row matches its start values.
    for (const auto& box : report["message_boxes"])
      ASSERT_EQ(box["text"], "*We found no matching Technology!") << script;
    if (block.size() == 6) ++handOvers;
  }
  EXPECT_GT(handOvers, runs / 10) << "hand-overs";
}

}  // namespace
