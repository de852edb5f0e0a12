// One technology database and one post-data folder shared by several seats: ona_import and
// ona_start as separate hostsim processes, killed or stalled at the steps after the new rows
// are stored, with failing renames, a database replaced mid-run, leftovers of killed runs and a
// held lock. Whatever happens, after the run and the next use the table and both list files
// are those of one import, and no message misstates what is stored.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support.h"
#include "testsupport/hostsim_report.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Three catalogues whose imports differ in technologies, materials and wires, so that each
// import's table and list files are told apart.
std::string Catalogue(const std::string& technologies) {
  return R"(<ONA_CATALOGUE><MACHINE CODE="AX3">
    <MATERIAL CODE="ST" MATERIAL="Steel"/><MATERIAL CODE="HM" MATERIAL="Carbide"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/><WIRE CODE="Z30" WIRE="Zinc" DIAMETER="0.30"/>
)" + technologies + "</MACHINE></ONA_CATALOGUE>\n";
}

std::string Technologies(const char* material, const char* wire, const std::vector<std::string>& names) {
  std::string text = std::string("<TECHNOLOGIES MATERIAL=\"") + material + "\" WIRE=\"" + wire +
                     "\" PRESSURE=\"Normal\" TRIM=\"Slot\" HEIGHT=\"50\">";
  for (const auto& name : names)
    text += "<TECHNOLOGY NAME=\"" + name + "\" PRECISION=\"5\" FEEDRATE=\"4\" RA=\"30\" OFFSET0=\"0.17\"/>";
  return text + "</TECHNOLOGIES>\n";
}

const std::map<std::string, std::string> kCatalogues = {
    {"old", Catalogue(Technologies("ST", "B25", {"O1"}))},
    {"a", Catalogue(Technologies("ST", "B25", {"A1", "A2"}) + Technologies("HM", "Z30", {"A3"}))},
    {"b", Catalogue(Technologies("HM", "B25", {"B1"}))},
};

const char* kTranslation = R"(<Types>
  <PostMaterial_NG>
    <Key ID="3" Material="Steel" Code="ST" TranslationID="9003"/>
    <Key ID="5" Material="Carbide" Code="HM" TranslationID="9005"/>
  </PostMaterial_NG>
  <PostWireTypes_NG>
    <Key ID="7" Wirename="B25" Label="Brass" Diameter="0.00025"/>
    <Key ID="8" Wirename="Z30" Label="Zinc" Diameter="0.0003"/>
  </PostWireTypes_NG>
  <PostPressureTypes><PRESSURE CODE="Normal"/></PostPressureTypes>
  <PostTrimcutTypes><TRIM CODE="Slot"/></PostTrimcutTypes>
  <HEIGHT><Height CODE="50"/></HEIGHT>
</Types>
)";

const char* kFinished = "*Technology Import is finished!";

std::string ConnectString(const std::string& file) {
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + file + ";UID='';PWD=K7W";
}

using testsupport::MessageTexts;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What one seat sees: the technologies of the table and both list files.
struct State {
  std::string technologies;  // the names, sorted
  std::string materials, wires;
  bool operator==(const State&) const = default;
};

std::ostream& operator<<(std::ostream& out, const State& state) {
  return out << "{" << state.technologies << " | " << json(state.materials).dump() << " | "
             << json(state.wires).dump() << "}";
}

// A hostsim process of one seat, started in the background.
class Seat {
 public:
  Seat(const fs::path& folder, const std::string& name, const std::string& script, const std::string& catalogue,
       const std::string& environment = "")
      : out_(folder / (name + ".out")), err_(folder / (name + ".err")) {
    e2e::WriteFile(folder / (name + ".hsim"), script);
    const std::string command = "cd " + e2e::Quote(folder.string()) + " && exec env ONA_SIMULATOR_CATALOGUE=" +
                                catalogue + ".xml " + environment + " " + HOSTSIM + " --script " + name +
                                ".hsim >" + e2e::Quote(out_.string()) + " 2>" + e2e::Quote(err_.string());
    pid_ = fork();
    if (pid_ == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Seat() { Wait(); }
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

  // Waits until the seat has paused at a step (it says so on standard error).
  bool AwaitPause(const std::string& step) const {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline) {
      if (Contains(e2e::ReadFile(err_), "paused at " + step)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
  // The exit code.
  int Wait() {
    if (pid_ > 0) {
      int status = 0;
      waitpid(pid_, &status, 0);
      exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      pid_ = -1;
    }
    return exitCode_;
  }
  json Report() {
    EXPECT_EQ(Wait(), 0) << e2e::ReadFile(err_);
    return json::parse(e2e::ReadFile(out_), nullptr, false);
  }

 private:
  fs::path out_, err_;
  pid_t pid_ = -1;
  int exitCode_ = -1;
};

class SharedDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "post" / "ona");
    fs::create_directories(folder_ / "post" / "wire" / "ONAaricut");
    e2e::WriteFile(folder_ / "post" / "wire" / "ONAaricut" / "ONATechWireMaterial.xml", kTranslation);
    for (const auto& [name, text] : kCatalogues) e2e::WriteFile(folder_ / (name + ".xml"), text);
    e2e::WriteFile(folder_ / "ona.reg", std::string("Windows Registry Editor Version 5.00\r\n\r\n") +
                                            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\r\n@=\"ONA\"\r\n"
                                            "\"VUSKLibrary64bit\"=\"" + BIN_FOLDER + "/ona_simulator.so\"\r\n");
    const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(Database()));
    ASSERT_EQ(created.exitCode, 0) << created.err;
    // The state each catalogue's import leaves, and last the old one's, where every test starts.
    for (const char* catalogue : {"a", "b", "old"}) {
      ASSERT_EQ(Import(catalogue)["calls"][0]["returned"], 1) << catalogue;
      states_[catalogue] = Current();
      ASSERT_FALSE(Pending()) << catalogue;
    }
  }

  std::string Database() const { return (folder_ / "post" / "ona" / "technology.mdb").string(); }

  static std::string Globals() {
    return "load axtech\nregistry ona.reg\nmessage 9003 Stahl\n"
           "global $_root_dir ./\nglobal $_USER_DATA_POST_DATA post/\nglobal $_Country de\n"
           "global $_ONA_DB_DataSubPath ona\nglobal $_ONA_DBFileName technology.mdb\nglobal $_MACHINE_MODEL ONA_AX3\n";
  }
  static std::string ImportScript(const std::string& lines = "") {
    return Globals() + lines + "call ona_import returns\n";
  }
  // ona_start closed at once with the close box; it reads the database and the list files.
  static std::string DialogScript(const std::string& lines = "") {
    return Globals() + lines +
           "block 100\narg int 1\narg int 100\narg string de\narg int 0\narg double 50\narg int 3\n"
           "arg double 0.25\narg int 7\narg string Normal\narg string Slot\nclose\ncall ona_start\n";
  }

  json Import(const std::string& catalogue, const std::string& lines = "", const std::string& environment = "") {
    Seat seat(folder_.path(), "import", ImportScript(lines), catalogue, environment);
    return seat.Report();
  }
  json Dialog(const std::string& lines = "", const std::string& environment = "") {
    Seat seat(folder_.path(), "dialog", DialogScript(lines), "old", environment);
    return seat.Report();
  }
  // A run that ends the process at the step, as a kill there would.
  void KilledAt(const std::string& catalogue, const std::string& step) {
    Seat seat(folder_.path(), "killed", ImportScript("fault " + step + " exit\n"), catalogue);
    EXPECT_EQ(seat.Wait(), 137) << step;
  }

  State Current() const {
    platform::db::Database database;
    database.Open(ConnectString(Database()));
    platform::db::Recordset rows(database);
    rows.Open("SELECT TechnologyName FROM Technology ORDER BY TechnologyName");
    std::string names;
    for (; !rows.IsEOF(); rows.MoveNext()) names += rows.GetFieldValue(0) + " ";
    return {names, e2e::ReadFile(folder_ / "post" / "matlde.lst"), e2e::ReadFile(folder_ / "post" / "wiretde.lst")};
  }
  // Whether list files wait to be brought in line with the table.
  bool Pending() const {
    platform::db::Database database;
    database.Open(ConnectString(Database()));
    platform::db::Recordset rows(database);
    rows.Open("SELECT COUNT(*) FROM HostListFiles WHERE Pending <> 0");
    return rows.GetFieldValue(0) != "0";
  }
  // The import whose table and list files these are, or "" when they are of none (mixed).
  std::string ImportOf(const State& state) const {
    for (const auto& [name, expected] : states_)
      if (expected == state) return name;
    return "";
  }
  // Files of the post-data folder other than the list files.
  std::vector<std::string> Strays() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_ / "post")) {
      const std::string name = entry.path().filename().string();
      if (name != "matlde.lst" && name != "wiretde.lst" && name != "ona" && name != "wire") names.push_back(name);
    }
    return names;
  }

  e2e::TempFolder folder_;
  std::map<std::string, State> states_;
};

// The steps after the new rows are stored, and the two next uses of the database.
const char* const kStepsAfterTheSwap[] = {"import-after-commit", "list-files-before-rename",
                                          "list-files-between-renames"};

TEST_F(SharedDatabase, AKillAtAnyStepAfterTheSwapIsBroughtInLineByTheNextUse) {
  const std::map<std::string, std::function<void()>> nextUses = {
      // An import cancelled before its first query changes nothing of its own.
      {"cancelled import", [&] {
         const json report = Import("b", "escape\n");
         EXPECT_EQ(report["calls"][0]["returned"], 0);
       }},
      {"dialog", [&] { EXPECT_EQ(Dialog()["blocks"]["100"][0], 0); }},
  };
  for (const char* step : kStepsAfterTheSwap) {
    for (const auto& [use, run] : nextUses) {
      const std::string name = std::string(step) + ", then " + use;
      KilledAt("a", step);
      // The table is new; the list files may not be yet, and are marked to follow.
      const State killed = Current();
      EXPECT_EQ(killed.technologies, states_["a"].technologies) << name;
      EXPECT_TRUE(Pending()) << name;
      run();
      EXPECT_EQ(Current(), states_["a"]) << name;
      EXPECT_FALSE(Pending()) << name;
      EXPECT_TRUE(Strays().empty()) << name << ": " << json(Strays()).dump();
      ASSERT_EQ(Import("old")["calls"][0]["returned"], 1);
    }
  }
}

TEST_F(SharedDatabase, AFailingRenameSaysTheNewTechnologiesAreStoredAndTheFilesFollowLater) {
  const json report = Import("a", "fault list-files-rename fail\n");
  EXPECT_EQ(report["calls"][0]["returned"], 0);
  const auto texts = MessageTexts(report);
  ASSERT_EQ(texts.size(), 2u) << json(texts).dump();
  EXPECT_TRUE(Contains(texts[1], "The new technologies are in the database post/ona\\technology.mdb")) << texts[1];
  EXPECT_TRUE(Contains(texts[1], "cannot write post/matlde.lst")) << texts[1];
  EXPECT_TRUE(Contains(texts[1], "brought in line")) << texts[1];
  EXPECT_FALSE(Contains(texts[1], "kept")) << texts[1];
  // The table is new, the list files still the old ones, and marked to follow.
  EXPECT_EQ(Current().technologies, states_["a"].technologies);
  EXPECT_EQ(Current().materials, states_["old"].materials);
  EXPECT_TRUE(Pending());
  EXPECT_TRUE(Strays().empty()) << json(Strays()).dump();

  const json dialog = Dialog();
  EXPECT_TRUE(MessageTexts(dialog).empty()) << json(MessageTexts(dialog)).dump();
  EXPECT_EQ(Current(), states_["a"]);
  EXPECT_FALSE(Pending());
}

TEST_F(SharedDatabase, AFolderThatRefusesTheListFilesGetsThemAtTheNextUseOnceWritable) {
  // Permissions do not bind root: then the import runs as a plain user.
  std::string runner;
  if (geteuid() == 0) {
    runner = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    if (e2e::Run(runner + " test -x " + e2e::Quote(HOSTSIM)).exitCode != 0) GTEST_SKIP() << "no plain user here";
    fs::permissions(folder_.path(), fs::perms::all);
    fs::permissions(folder_ / "post" / "ona", fs::perms::all);
    fs::permissions(Database(), fs::perms::all);
  }
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
  fs::permissions(folder_ / "post", readOnly);
  const json report = Import("a", "", runner);
  fs::permissions(folder_ / "post", fs::perms::all);
  EXPECT_EQ(report["calls"][0]["returned"], 0);
  EXPECT_TRUE(Contains(MessageTexts(report).back(), "cannot write post/matlde.lst"));
  EXPECT_EQ(Current().technologies, states_["a"].technologies);
  EXPECT_EQ(Current().materials, states_["old"].materials);
  Dialog();
  EXPECT_EQ(Current(), states_["a"]);
}

TEST_F(SharedDatabase, ADatabaseReplacedDuringTheRunIsNamedAndLeftAlone) {
  // Another seat puts a copy of the database in its place while the import asks its queries.
  const fs::path copy = folder_ / "post" / "ona" / "copy.mdb";
  fs::copy_file(Database(), copy);
  Seat seat(folder_.path(), "import", ImportScript("fault import-before-swap pause 2\n"), "a");
  ASSERT_TRUE(seat.AwaitPause("import-before-swap"));
  fs::rename(copy, Database());
  const std::string replacement = e2e::ReadFile(Database());
  const json report = seat.Report();
  EXPECT_EQ(report["calls"][0]["returned"], 0);
  const auto texts = MessageTexts(report);
  ASSERT_EQ(texts.size(), 2u) << json(texts).dump();
  EXPECT_TRUE(Contains(texts[1], "post/ona\\technology.mdb was replaced")) << texts[1];
  EXPECT_EQ(e2e::ReadFile(Database()), replacement);
  EXPECT_EQ(Current(), states_["old"]);
}

TEST_F(SharedDatabase, TwoImportsRacingEndWithTheTableAndListFilesOfOne) {
  {
    // Seat A stalls holding the write lock before its renames; B waits for it, then replaces.
    Seat a(folder_.path(), "a", ImportScript("fault list-files-before-rename pause 2\n"), "a");
    ASSERT_TRUE(a.AwaitPause("list-files-before-rename"));
    Seat b(folder_.path(), "b", ImportScript(), "b");
    EXPECT_EQ(a.Report()["calls"][0]["returned"], 1);
    EXPECT_EQ(b.Report()["calls"][0]["returned"], 1);
    EXPECT_EQ(Current(), states_["b"]);
  }
  {
    // Seat A stalls between its commit and its list files, without the lock; B imports
    // completely meanwhile. A's table is gone, and A says so.
    Seat a(folder_.path(), "a", ImportScript("fault import-after-commit pause 2\n"), "a");
    ASSERT_TRUE(a.AwaitPause("import-after-commit"));
    EXPECT_EQ(Import("old")["calls"][0]["returned"], 1);
    const json report = a.Report();
    EXPECT_EQ(report["calls"][0]["returned"], 0);
    EXPECT_TRUE(Contains(MessageTexts(report).back(), "another import has replaced them"));
    EXPECT_EQ(Current(), states_["old"]);
  }
}

TEST_F(SharedDatabase, LeftoversOfKilledRunsAreRemovedAndBlockNothing) {
  const std::vector<std::string> leftovers = {"matlde.lst.tmpAb12Cd", "wiretde.lst.tmp000000"};
  const std::vector<std::string> others = {"matlde.lst.tmp", "matlde.lst.tmpToolong1", "matlen.lst.tmpAb12Cd"};
  for (const auto& name : leftovers) e2e::WriteFile(folder_ / "post" / name, "left behind");
  for (const auto& name : others) e2e::WriteFile(folder_ / "post" / name, "someone else's");
  const json report = Import("a");
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  EXPECT_EQ(MessageTexts(report).back(), kFinished);
  EXPECT_EQ(Current(), states_["a"]);
  auto strays = Strays();
  std::sort(strays.begin(), strays.end());
  EXPECT_EQ(strays, (std::vector<std::string>{"matlde.lst.tmp", "matlde.lst.tmpToolong1", "matlen.lst.tmpAb12Cd"}));
}

// Holds the database's exclusive lock from another process, as a seat in the middle of a
// commit does, until the returned process is waited for.
pid_t HoldExclusiveLock(const std::string& file, std::chrono::milliseconds hold) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    platform::db::Database database;
    database.Open(ConnectString(file));
    database.ExecuteSQL("BEGIN EXCLUSIVE");
    [[maybe_unused]] const auto written = write(ready[1], "x", 1);
    std::this_thread::sleep_for(hold);
    database.Rollback();
    _exit(0);
  }
  close(ready[1]);
  char signal = 0;
  [[maybe_unused]] const auto got = read(ready[0], &signal, 1);
  close(ready[0]);
  return child;
}

TEST_F(SharedDatabase, ADialogAgainstAHeldWriteLockWaitsOnceAndLeavesTheFileAlone) {
  const std::string before = e2e::ReadFile(Database());
  const pid_t holder = HoldExclusiveLock(Database(), std::chrono::milliseconds(30000));
  const auto start = Clock::now();
  const json report = Dialog("", "WIRE_DB_WAIT_SECONDS=2");
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  kill(holder, SIGKILL);
  waitpid(holder, nullptr, 0);
  EXPECT_EQ(report["blocks"]["100"][0], 0);
  const auto texts = MessageTexts(report);
  ASSERT_EQ(texts.size(), 1u) << json(texts).dump();
  EXPECT_TRUE(Contains(texts[0], "database is locked")) << texts[0];
  // One wait of the bound: the opens and the closing repair do not wait again (each would add
  // the whole bound, the lock being held far longer).
  EXPECT_GE(seconds, 2.0);
  EXPECT_LT(seconds, 4.0);
  EXPECT_EQ(e2e::ReadFile(Database()), before);
}

TEST_F(SharedDatabase, AWaitSettingThatIsNoWholeNumberIsNamedOnceAndTheDefaultUsed) {
  for (const char* setting : {"junk", "9999999", "86401", "-1", "2.5"}) {
    const json report = Import("a", "", std::string("WIRE_DB_WAIT_SECONDS=") + setting);
    EXPECT_EQ(report["calls"][0]["returned"], 1) << setting;
    int naming = 0;
    for (const auto& text : MessageTexts(report))
      naming += Contains(text, std::string("WIRE_DB_WAIT_SECONDS=\"") + setting + "\"");
    EXPECT_EQ(naming, 1) << setting;
  }
  const json report = Import("old", "", "WIRE_DB_WAIT_SECONDS=86400");
  for (const auto& text : MessageTexts(report)) EXPECT_FALSE(Contains(text, "WIRE_DB_WAIT_SECONDS")) << text;
}

// A seeded walk over what seats do to the shared database: complete imports, imports killed
// after their swap, failing renames, cancelled imports and dialogs. After every use that is not
// itself cut short, the table and both list files are those of one import. A failing walk
// prints its seed and steps; WIRE_WALK_SEED repeats a walk, WIRE_WALK_STEPS makes it longer.
TEST_F(SharedDatabase, RandomWalkOfSeatsKeepsTheTableAndListFilesOfOneImport) {
  const char* seedSetting = std::getenv("WIRE_WALK_SEED");
  const unsigned seed =
      seedSetting ? static_cast<unsigned>(std::strtoul(seedSetting, nullptr, 10)) : std::random_device{}();
  std::mt19937 random(seed);
  const char* steps = std::getenv("WIRE_WALK_STEPS");
  const int count = steps ? std::atoi(steps) : 12;
  const char* catalogues[] = {"old", "a", "b"};
  std::string expected = "old";  // the import whose table is in the database
  std::ostringstream script;
  script << "seed " << seed << "\n";
  for (int i = 0; i < count; ++i) {
    const std::string catalogue = catalogues[random() % 3];
    bool cutShort = false;
    // List files left pending by an earlier run are written first by the next import, so a
    // kill or failing rename aimed at a list-file step may hit them, before the swap.
    const bool pendingBefore = Pending();
    const std::string before = expected;
    switch (random() % 5) {
      case 0:
        script << "import " << catalogue << "\n";
        ASSERT_EQ(Import(catalogue)["calls"][0]["returned"], 1) << script.str();
        expected = catalogue;
        break;
      case 1: {
        const char* step = kStepsAfterTheSwap[random() % 3];
        script << "import " << catalogue << " killed at " << step << "\n";
        KilledAt(catalogue, step);
        expected = pendingBefore && Current().technologies == states_[before].technologies ? before : catalogue;
        cutShort = true;
        break;
      }
      case 2: {
        script << "import " << catalogue << " with a failing rename\n";
        const int returned = Import(catalogue, "fault list-files-rename fail\n")["calls"][0]["returned"];
        if (!pendingBefore) {
          ASSERT_EQ(returned, 0) << script.str();
        }
        expected = catalogue;
        cutShort = returned == 0;
        break;
      }
      case 3:
        script << "import " << catalogue << " cancelled\n";
        ASSERT_EQ(Import(catalogue, "escape\n")["calls"][0]["returned"], 0) << script.str();
        break;
      default:
        script << "dialog\n";
        Dialog();
        break;
    }
    const State state = Current();
    ASSERT_EQ(state.technologies, states_[expected].technologies) << script.str();
    if (cutShort) {
      ASSERT_TRUE(Pending() || ImportOf(state) == expected) << script.str();
    } else {
      ASSERT_EQ(ImportOf(state), expected) << script.str() << state;
      ASSERT_FALSE(Pending()) << script.str();
    }
  }
  Dialog();
  EXPECT_EQ(ImportOf(Current()), expected) << script.str();
  EXPECT_TRUE(Strays().empty()) << script.str();
}

}  // namespace
