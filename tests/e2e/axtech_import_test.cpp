// ona_import run by the stand-in host with the built axtech plug-in against the stand-in ONA
// library, on a database created by onadb in a temporary folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <map>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "support.h"
#include "testsupport/hostsim_report.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One machine, two materials and two wires whose names carry quotes. Three combinations have
// technologies; the other five queries fail in the library.
const char* kCatalogue = R"(<ONA_CATALOGUE>
  <MACHINE CODE="AX3">
    <MATERIAL CODE="ST" MATERIAL="Steel"/>
    <MATERIAL CODE="QT" MATERIAL="O'Neil &quot;hard&quot;"/>
    <WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <WIRE CODE="Z30" WIRE="Zinc 'coated'" DIAMETER="0.30"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="E1" PRECISION="5" FEEDRATE="4.20" RA="32" OFFSET0="0.172"/>
      <TECHNOLOGY NAME="E2" PRECISION="4" FEEDRATE="4.05" RA="18" OFFSET0="0.181" OFFSET1="0.152"/>
      <TECHNOLOGY NAME="E3" PRECISION="3um" FEEDRATE="12.50" RA="8" OFFSET0="0.19" OFFSET1="0.16" OFFSET2="0.146"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="62">
      <TECHNOLOGY NAME="N0" PRECISION="5" FEEDRATE="3" RA="30"/>
      <TECHNOLOGY NAME="N3" PRECISION="4" FEEDRATE="2.5" RA="20" OFFSET0="0.2" OFFSET1="0.18" OFFSET2="0.17"/>
    </TECHNOLOGIES>
    <TECHNOLOGIES MATERIAL="QT" WIRE="Z30" PRESSURE="Normal" TRIM="Slot" HEIGHT="50">
      <TECHNOLOGY NAME="Q'1" PRECISION="2" FEEDRATE="1.5" RA="5" OFFSET0="0.21"/>
    </TECHNOLOGIES>
  </MACHINE>
</ONA_CATALOGUE>
)";

std::string Translation(const std::string& heights = R"(<Height CODE="50"/><Height CODE="62"/>)") {
  return R"(<Types>
  <PostMaterial_NG>
    <Key ID="3" Material="Steel" Code="ST" TranslationID="9003"/>
    <Key ID="4" Material="O'Neil &quot;hard&quot;" Code="QT" TranslationID="9004"/>
  </PostMaterial_NG>
  <PostWireTypes_NG>
    <Key ID="7" Wirename="B25" Label="Brass" Diameter="0.00025"/>
    <Key ID="8" Wirename="Z30" Label="Zinc 'coated'" Diameter="0.0003"/>
  </PostWireTypes_NG>
  <PostPressureTypes><PRESSURE CODE="Normal"/></PostPressureTypes>
  <PostTrimcutTypes><TRIM CODE="Slot"/></PostTrimcutTypes>
  <HEIGHT>)" + heights + R"(</HEIGHT>
</Types>
)";
}

const char* kPleaseWait = "*Please wait....";
const char* kFinished = "*Technology Import is finished!";
const char* kNoTechnology = "*We found no matching Technology!";
const char* kInvalidDatabase = "*The Technology Database File is invalid or it is missing.";
const char* kCancelled = "*Technology Import cancelled, nothing was changed!";

std::string ConnectString(const std::string& file) {
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + platform::db::ConnectStringValue(file) +
         ";UID='';PWD=K7W";
}

using testsupport::MessageTexts;

class OnaImport : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "post" / "ona");
    fs::create_directories(folder_ / "post" / "wire" / "ONAaricut");
    const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(Database()));
    ASSERT_EQ(created.exitCode, 0) << created.err;
    e2e::WriteFile(folder_ / "catalogue.xml", kCatalogue);
    WriteTranslation(Translation());
    WriteRegistry("SOFTWARE\\ONA\\Ax Demo");
  }

  std::string Database() const { return (folder_ / "post" / "ona" / "technology.mdb").string(); }
  fs::path MaterialList() const { return folder_ / "post" / "matlde.lst"; }
  fs::path WireList() const { return folder_ / "post" / "wiretde.lst"; }

  void WriteTranslation(const std::string& text) {
    e2e::WriteFile(folder_ / "post" / "wire" / "ONAaricut" / "ONATechWireMaterial.xml", text);
  }

  void WriteRegistry(const std::string& key) {
    e2e::WriteFile(folder_ / "ona.reg", "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\" + key +
                                            "]\r\n@=\"ONA\"\r\n\"VUSKLibrary64bit\"=\"" + BIN_FOLDER +
                                            "/ona_simulator.so\"\r\n");
  }

  // The script: the globals of a complete run, then the given lines (which may override them).
  std::string Script(const std::string& lines = "", int calls = 1) const {
    std::string script =
        "load axtech\nregistry ona.reg\nmessage 9003 Stahl\n"
        "global $_root_dir ./\nglobal $_USER_DATA_POST_DATA post/\nglobal $_Country de\n"
        "global $_ONA_DB_DataSubPath ona\nglobal $_ONA_DBFileName technology.mdb\n" +
        lines;
    for (int i = 0; i < calls; ++i) script += "call ona_import returns\n";
    return script;
  }

  // hostsim in the test's folder, with the simulator's catalogue and counts files there; before
  // it, a shell prefix (environment, limits, another user).
  std::string Command(const std::string& scriptName, const std::string& prefix = "") const {
    return "cd " + e2e::Quote(folder_.path().string()) + " && " + prefix +
           " exec env ONA_SIMULATOR_CATALOGUE=catalogue.xml ONA_SIMULATOR_COUNTS=counts.json " + HOSTSIM +
           " --script " + scriptName;
  }

  json Run(const std::string& script, const std::string& prefix = "") {
    e2e::WriteFile(folder_ / "run.hsim", script);
    const auto outcome = e2e::Run(Command("run.hsim", prefix));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return json::parse(outcome.out);
  }

  json Counts() const { return json::parse(e2e::ReadFile(folder_ / "counts.json")); }

  // Every row of table Technology, each as its columns by name, in the order of the key columns.
  std::vector<std::map<std::string, std::string>> Rows() const { return RowsOf(Database()); }
  static std::vector<std::map<std::string, std::string>> RowsOf(const std::string& file) {
    platform::db::Database database;
    database.Open(ConnectString(file));
    platform::db::Recordset rows(database);
    rows.Open("SELECT * FROM Technology ORDER BY MaterialKey, Height, NumberOfCuts, TechnologyName");
    std::vector<std::map<std::string, std::string>> result;
    for (; !rows.IsEOF(); rows.MoveNext()) {
      auto& row = result.emplace_back();
      for (int i = 0; i < rows.GetFieldCount(); ++i) row[rows.GetFieldName(i)] = rows.GetFieldValue(i);
    }
    rows.Close();
    return result;
  }

  void InsertRow(const std::string& technologyName) {
    platform::db::Database database;
    database.Open(ConnectString(Database()));
    database.ExecuteSQL("INSERT INTO Technology (MaterialName, TechnologyName) VALUES ('Old', '" + technologyName + "')");
    database.Close();
  }

  e2e::TempFolder folder_;
};

// The snapshots of the import's progress window (the dialogs whose snapshot has "progress").
std::vector<json> ProgressSnapshots(const json& report) {
  std::vector<json> snapshots;
  for (const auto& dialog : report["dialogs"])
    if (dialog.contains("progress")) snapshots.push_back(dialog);
  return snapshots;
}

// The texts of the window's four lines, and its bar as [position, low, high].
std::vector<std::string> ProgressLines(const json& snapshot) {
  std::vector<std::string> lines;
  for (const auto& control : snapshot["controls"])
    if (control["kind"] == "static") lines.push_back(control["text"]);
  return lines;
}
std::vector<int> ProgressBar(const json& snapshot) {
  for (const auto& control : snapshot["controls"])
    if (control["kind"] == "progress-bar") return {control["position"], control["range"][0], control["range"][1]};
  return {};
}

// The cut group n of a row: offset, cut name, wire label and diameter.
std::vector<std::string> CutGroup(const std::map<std::string, std::string>& row, int n) {
  const std::string i = std::to_string(n);
  return {row.at("OffsetCut" + i), row.at("PowerCut" + i), row.at("WireTypeName" + i), row.at("WireDiameter" + i),
          row.at("FeedRateCut" + i), row.at("AccuracyCut" + i)};
}

TEST_F(OnaImport, FillsTheTableWithEveryTechnologyOfTheLibrary) {
  const json report = Run(Script());
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  EXPECT_EQ(MessageTexts(report), (std::vector<std::string>{kPleaseWait, kFinished}));

  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  // Leading columns of the third technology of its answer.
  const auto& e3 = rows[2];
  const std::map<std::string, std::string> expected = {
      {"UserTech", "0"},         {"UserTechName", "usertest"}, {"MaterialName", "Steel"}, {"MaterialKey", "3"},
      {"WireTypeName", "Brass"}, {"WireTypeKey", "7"},         {"WireDiameter", "0.25"},  {"Height", "50"},
      {"NumberOfCuts", "3"},     {"FindRA", "0.8"},            {"Precision", "3"},        {"AverageSpeed", "12.5"},
      {"Pressure", "Normal"},    {"Trim", "Slot"},             {"TechnologyName", "E3"},  {"MachineName", "AX3"},
      {"Version", "0"},          {"PowerCutLeadOn", "0"},      {"FeedRateCutLeadOff", "0"}};
  for (const auto& [column, value] : expected) EXPECT_EQ(e3.at(column), value) << column;
  EXPECT_EQ(CutGroup(e3, 1), (std::vector<std::string>{"0.19", "ROUGH", "Brass", "0.25", "0", "0"}));
  EXPECT_EQ(CutGroup(e3, 3), (std::vector<std::string>{"0.146", "ROUGH +2F", "Brass", "0.25", "0", "0"}));
  EXPECT_EQ(CutGroup(e3, 4), (std::vector<std::string>{"0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(CutGroup(rows[0], 2), CutGroup(e3, 4));

  // The second answer: a technology without cuts, then one of three cuts that, second in its
  // answer, fills only two groups.
  EXPECT_EQ(rows[3].at("TechnologyName"), "N0");
  EXPECT_EQ(rows[3].at("NumberOfCuts"), "0");
  EXPECT_EQ(CutGroup(rows[3], 1), CutGroup(e3, 4));
  EXPECT_EQ(rows[4].at("TechnologyName"), "N3");
  EXPECT_EQ(rows[4].at("NumberOfCuts"), "3");
  EXPECT_EQ(CutGroup(rows[4], 2), (std::vector<std::string>{"0.18", "ROUGH +1F", "Brass", "0.25", "0", "0"}));
  EXPECT_EQ(CutGroup(rows[4], 3), CutGroup(e3, 4));

  // Quotes in names travel through the request and into the table unchanged.
  EXPECT_EQ(rows[5].at("MaterialName"), "O'Neil \"hard\"");
  EXPECT_EQ(rows[5].at("MaterialKey"), "4");
  EXPECT_EQ(rows[5].at("WireTypeName"), "Zinc 'coated'");
  EXPECT_EQ(rows[5].at("WireTypeKey"), "8");
  EXPECT_EQ(rows[5].at("WireTypeName1"), "Zinc 'coated'");
  EXPECT_EQ(rows[5].at("TechnologyName"), "Q'1");

  // Eight queries, three of them answered, and the machine list: every answer freed once.
  const json counts = Counts();
  EXPECT_EQ(counts["calls"]["TA_GetNoOfCutsList"], 8);
  EXPECT_EQ(counts["handed_out"], 4);
  EXPECT_EQ(counts["freed"], 4);
  EXPECT_EQ(counts["bad_frees"], 0);
  EXPECT_EQ(counts["still_held"], 0);
}

TEST_F(OnaImport, WritesBothListFilesWithTranslatedMaterialNames) {
  Run(Script());
  EXPECT_EQ(e2e::ReadFile(MaterialList()),
            "'*** Material Desc.  Material Code\r\n"
            "'Stahl'                    3\r\n"
            "'O'Neil \"hard\"'                    4\r\n");
  EXPECT_EQ(e2e::ReadFile(WireList()),
            "'*** Wire Code | Wire desc | wirediameter\r\n"
            "7 'Brass <0.25>' 0.25\r\n"
            "8 'Zinc 'coated' <0.3>' 0.3\r\n");
  // Nothing of the replacement is left behind.
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(folder_ / "post")) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"matlde.lst", "ona", "wire", "wiretde.lst"}));
}

// Holds a lock on the database from another process for a while, as a selection dialog on
// another workstation (a reader) or another program's transaction (a writer) would. A process of
// its own: the file locks of a process go with any of its descriptors of the file being closed.
class LockHolder {
 public:
  LockHolder(const std::string& file, bool writer, std::chrono::milliseconds hold) {
    int ready[2];
    if (pipe(ready) != 0) throw std::runtime_error("no pipe");
    child_ = fork();
    if (child_ == 0) {
      close(ready[0]);
      platform::db::Database database;
      database.Open(ConnectString(file));
      database.ExecuteSQL(writer ? "BEGIN IMMEDIATE" : "BEGIN");
      {
        platform::db::Recordset rows(database);
        rows.Open("SELECT COUNT(*) FROM Technology");  // a read takes the shared lock
      }
      [[maybe_unused]] const auto written = write(ready[1], "x", 1);
      std::this_thread::sleep_for(hold);
      database.Rollback();
      _exit(0);
    }
    close(ready[1]);
    char signal = 0;
    [[maybe_unused]] const auto got = read(ready[0], &signal, 1);
    close(ready[0]);
  }
  ~LockHolder() { waitpid(child_, nullptr, 0); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  pid_t child_ = -1;
};

// Everything a run may change, byte for byte.
struct Snapshot {
  std::string database, materials, wires;
  bool operator==(const Snapshot&) const = default;
};

// How hostsim is started: shell commands before it, and a program that runs it.
struct Launch {
  std::string shell;
  std::string runner;
  bool possible = true;  // false: this machine cannot set the scenario up
};

class OnaImportFailures : public OnaImport {
 protected:
  // The state before each scenario: a complete import plus a row of an earlier one.
  void SetUp() override {
    OnaImport::SetUp();
    ASSERT_EQ(Run(Script())["calls"][0]["returned"], 1);
    InsertRow("previous");
  }
  Snapshot Take() const {
    return {e2e::ReadFile(Database()), e2e::ReadFile(MaterialList()), e2e::ReadFile(WireList())};
  }
  // Runs hostsim as a user whom the file permissions bind (root ignores them).
  Launch AsPlainUser() const {
    if (geteuid() != 0) return {};
    fs::permissions(folder_.path(), fs::perms::all);
    fs::remove(folder_ / "counts.json");
    const std::string runner = "setpriv --reuid=65534 --regid=65534 --clear-groups";
    // The build must be open to that user (a checkout under /root is not).
    const bool possible = e2e::Run(runner + " test -x " + e2e::Quote(HOSTSIM)).exitCode == 0;
    return {"", runner, possible};
  }
  json RunWith(const Launch& launch, const std::string& script) {
    e2e::WriteFile(folder_ / "run.hsim", script);
    const auto outcome = e2e::Run("cd " + e2e::Quote(folder_.path().string()) + " && " + launch.shell + " exec " +
                                  launch.runner + " env ONA_SIMULATOR_CATALOGUE=catalogue.xml " + HOSTSIM +
                                  " --script run.hsim");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    return json::parse(outcome.out);
  }
};

// Each message of the run holds its fragment, in order, and no message shows the password.
void ExpectMessages(const json& report, const std::vector<std::string>& fragments, const std::string& name) {
  const auto texts = MessageTexts(report);
  ASSERT_EQ(texts.size(), fragments.size()) << name << ": " << json(texts).dump();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_NE(texts[i].find(fragments[i]), std::string::npos) << name << ": " << texts[i];
    EXPECT_EQ(texts[i].find("K7W"), std::string::npos) << name << ": " << texts[i];
  }
}

const std::string kStopped = "The technology import stopped; the previous technologies are kept.\n";
const std::string kTranslationPath = "./post\\wire\\ONAaricut\\ONATechWireMaterial.xml";
// Nothing imported: one message that says so and why.
const std::string kKept = "The previous technologies and list files are kept.";
const std::string kNotLoaded = "Nothing was imported: ONA's library did not load.\n" + kKept;
const std::string kNoTranslations = "Nothing was imported: the translation file " + kTranslationPath +
                                    " gave no materials, wires, pressures or trims to ask for.\n" + kKept;

class OnaImportFailure;

// One way a run cannot complete: how it is set up, the script's extra lines, the messages.
struct FailureScenario {
  const char* name;
  std::function<Launch(OnaImportFailure&)> prepare;
  std::string lines;
  std::vector<std::string> messages;
};

// Listed by name, not as the bytes of the struct.
void PrintTo(const FailureScenario& scenario, std::ostream* out) { *out << scenario.name; }

// Each scenario on the state a complete run left: the run returns false, says why, and leaves
// the table and the list files as they were.
class OnaImportFailure : public OnaImportFailures, public ::testing::WithParamInterface<FailureScenario> {
 public:
  static std::vector<FailureScenario> Scenarios();

 protected:
  fs::path TranslationFile() const { return folder_ / "post" / "wire" / "ONAaricut" / "ONATechWireMaterial.xml"; }
  fs::path Moved() const { return folder_ / "moved.mdb"; }

  static std::function<Launch(OnaImportFailure&)> WriteDatabase(const std::string& bytes) {
    return [bytes](OnaImportFailure& test) {
      e2e::WriteFile(test.Database(), bytes);
      return Launch{};
    };
  }
  static Launch LockedBy(OnaImportFailure& test, bool writer) {
    test.holder_ = std::make_unique<LockHolder>(test.Database(), writer, std::chrono::milliseconds(3000));
    return Launch{"export WIRE_DB_WAIT_SECONDS=1;", ""};
  }

  // Puts back what the scenario broke, so that the folder is the complete run's again.
  void PutBack(const Snapshot& good) {
    if (fs::exists(Moved())) {
      EXPECT_FALSE(fs::exists(Database()));
      fs::rename(Moved(), Database());
    }
    fs::permissions(folder_ / "post", fs::perms::all);
    fs::permissions(Database(), fs::perms::owner_read | fs::perms::owner_write);
    if (fs::is_directory(TranslationFile())) fs::remove(TranslationFile());
    WriteTranslation(Translation());
    WriteRegistry("SOFTWARE\\ONA\\Ax Demo");
    e2e::WriteFile(folder_ / "catalogue.xml", kCatalogue);
    e2e::WriteFile(Database(), good.database);
  }

  std::unique_ptr<LockHolder> holder_;
};

std::vector<FailureScenario> OnaImportFailure::Scenarios() {
  const std::string notOpened = "XML File could not be opened";
  return {
      {"library not loadable",
       [](OnaImportFailure& test) {
         test.WriteRegistry("SOFTWARE\\Other");
         return Launch{};
       },
       "",
       {"*Unable to Load DLL!\nRegistry key HKEY_LOCAL_MACHINE\\SOFTWARE\\WOW6432Node\\ONA\\CNCcam Sim, value "
        "VUSKLibrary64bit: nothing found",
        kPleaseWait, kNotLoaded}},
      {"library path names no library",
       [](OnaImportFailure& test) {
         e2e::WriteFile(test.folder_ / "ona.reg", "Windows Registry Editor Version 5.00\r\n\r\n"
                                                  "[HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo]\r\n@=\"ONA\"\r\n"
                                                  "\"VUSKLibrary64bit\"=\"catalogue.xml\"\r\n");
         return Launch{};
       },
       "",
       {"*Unable to Load DLL!\nRegistry key HKEY_LOCAL_MACHINE\\SOFTWARE\\ONA\\Ax Demo, value VUSKLibrary64bit: "
        "\"catalogue.xml\" (",
        kPleaseWait, kNotLoaded}},
      {"library cannot read its own data",
       [](OnaImportFailure& test) {
         fs::remove(test.folder_ / "catalogue.xml");
         return Launch{};
       },
       "",
       {kPleaseWait, "Nothing was imported: ONA's library named no machine.\n" + kKept}},
      // A fresh plug-in has no lists of an earlier run to fall back on.
      {"translation file missing",
       [](OnaImportFailure& test) {
         fs::remove(test.TranslationFile());
         return Launch{};
       },
       "",
       {kPleaseWait, kTranslationPath + " ==> " + notOpened, kNoTranslations}},
      {"translation file not well-formed",
       [](OnaImportFailure& test) {
         e2e::WriteFile(test.TranslationFile(), "<Types><PostMaterial_NG>");
         return Launch{};
       },
       "",
       {kPleaseWait, kTranslationPath + " ==> XML File is not well-formed", kNoTranslations}},
      {"translation file unreadable",
       [](OnaImportFailure& test) {
         fs::remove(test.TranslationFile());
         fs::create_directory(test.TranslationFile());
         return Launch{};
       },
       "",
       {kPleaseWait, kTranslationPath + " ==> XML File could not be read", kNoTranslations}},
      {"database missing",
       [](OnaImportFailure& test) {
         fs::rename(test.Database(), test.Moved());
         return Launch{};
       },
       "",
       {kPleaseWait, kStopped + "the database file does not exist: post/ona\\technology.mdb"}},
      {"database empty", WriteDatabase(""), "", {kPleaseWait, kStopped + "post/ona\\technology.mdb: no such table"}},
      {"not a database", WriteDatabase(std::string(8192, 'x')), "", {kPleaseWait, "file is not a database"}},
      {"database damaged",
       [](OnaImportFailure& test) {
         std::string bytes = e2e::ReadFile(test.Database());
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         e2e::WriteFile(test.Database(), bytes);
         return Launch{};
       },
       "",
       {kPleaseWait, "malformed"}},
      {"database without table Technology",
       [](OnaImportFailure& test) {
         platform::db::Database db;
         db.Open(ConnectString(test.Database()));
         db.ExecuteSQL("ALTER TABLE Technology RENAME TO Other");
         return Launch{};
       },
       "",
       {kPleaseWait, "no such table: Technology"}},
      {"database read-only",
       [](OnaImportFailure& test) {
         fs::permissions(test.Database(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         fs::permissions(test.folder_ / "post" / "ona", fs::perms::all);
         return test.AsPlainUser();
       },
       "",
       {kPleaseWait, "readonly database"}},
      {"database locked by another writer", [](OnaImportFailure& test) { return LockedBy(test, true); }, "",
       {kPleaseWait, "database is locked"}},
      {"a reader holds the commit off longer than the wait",
       [](OnaImportFailure& test) { return LockedBy(test, false); }, "", {kPleaseWait, "database is locked"}},
      {"disk fills during the pass",
       [](OnaImportFailure& test) {
         // Many more technologies than before, and a file size limit that the journal of the
         // emptied table still fits under but the new rows do not.
         const auto generated = e2e::Run(std::string(BIN_FOLDER) + "/ona_catalogue_gen " +
                                         e2e::Quote((test.folder_ / "catalogue.xml").string()) + " " +
                                         e2e::Quote(test.TranslationFile().string()) + " 3000");
         EXPECT_EQ(generated.exitCode, 0) << generated.err;
         const auto blocks = (fs::file_size(test.Database()) + 2 * 65536 + 1000) / 512;
         return Launch{"trap '' XFSZ; ulimit -f " + std::to_string(blocks) + ";", ""};
       },
       "",
       {kPleaseWait, kStopped + "post/ona\\technology.mdb: "}},
      {"country code leaves the post-data folder", [](OnaImportFailure&) { return Launch{}; },
       "global $_Country x/../../outside/pwn\n", {kPleaseWait, "\"x/../../outside/pwn\""}},
  };
}

TEST_P(OnaImportFailure, LeavesTheTableAndListFilesAsTheyWereAndReturnsFalse) {
  const FailureScenario& scenario = GetParam();
  const Snapshot good = Take();
  const Launch launch = scenario.prepare(*this);
  if (!launch.possible) {
    PutBack(good);
    GTEST_SKIP() << "not set up on this machine: " << scenario.name;
  }
  const Snapshot before = Take();
  const json report = RunWith(launch, Script(scenario.lines));
  holder_.reset();
  EXPECT_EQ(report["calls"][0]["returned"], 0);
  ExpectMessages(report, scenario.messages, scenario.name);
  EXPECT_TRUE(Take() == before);
  EXPECT_FALSE(fs::exists(Database() + "-journal"));
  EXPECT_FALSE(fs::exists(folder_ / "outside"));
  // None of it touched the state the complete run left.
  PutBack(good);
  EXPECT_TRUE(Take() == good);
  EXPECT_EQ(Rows().size(), 7u);
}

// The scenario's name as a test name: its letters and digits, words joined in camel case.
std::string ScenarioTestName(const ::testing::TestParamInfo<FailureScenario>& info) {
  std::string name;
  bool wordStart = true;
  for (const char c : std::string(info.param.name)) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else {
      wordStart = true;
    }
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Scenarios, OnaImportFailure, ::testing::ValuesIn(OnaImportFailure::Scenarios()),
                         ScenarioTestName);

TEST_F(OnaImportFailures, AReaderAcrossTheCommitIsWaitedFor) {
  // A selection dialog reads while the import commits: the import waits and completes.
  {
    LockHolder reader(Database(), false, std::chrono::milliseconds(2000));
    const json report = Run(Script());
    EXPECT_EQ(report["calls"][0]["returned"], 1);
    EXPECT_EQ(MessageTexts(report), (std::vector<std::string>{kPleaseWait, kFinished}));
  }
  EXPECT_EQ(Rows().size(), 6u);  // the earlier run's extra row is gone
}

TEST_F(OnaImportFailures, QueriesAnsweredWithoutTechnologiesReplaceTheTable) {
  // The library answers, but has no technologies: that is its answer, and the table follows it.
  e2e::WriteFile(folder_ / "catalogue.xml", R"(<ONA_CATALOGUE><MACHINE CODE="AX3">
    <MATERIAL CODE="ST" MATERIAL="Steel"/><WIRE CODE="B25" WIRE="Brass" DIAMETER="0.25"/>
    <TECHNOLOGIES MATERIAL="ST" WIRE="B25" PRESSURE="Normal" TRIM="Slot" HEIGHT="50"/>
  </MACHINE></ONA_CATALOGUE>)");
  const json report = Run(Script());
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  EXPECT_TRUE(Rows().empty());
  EXPECT_EQ(e2e::ReadFile(MaterialList()), "'*** Material Desc.  Material Code\r\n");
}

TEST_F(OnaImport, HeightCodesWithBlanksAreNumbers) {
  WriteTranslation(Translation(R"(<Height CODE=" 50"/><Height CODE="62 "/><Height CODE=" x "/>)"));
  const json report = Run(Script());
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].at("Height"), "50");
  EXPECT_EQ(rows[4].at("Height"), "62");
}

TEST_F(OnaImport, ADatabaseFileNameWithASemicolonOpensThatFile) {
  const fs::path file = folder_ / "post" / "ona" / "tech;nology.mdb";
  const auto created = e2e::Run(std::string(BIN_FOLDER) + "/onadb " + e2e::Quote(file.string()));
  ASSERT_EQ(created.exitCode, 0) << created.err;
  const json report = Run(Script("global $_ONA_DBFileName \"tech;nology.mdb\"\n"));
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  EXPECT_EQ(RowsOf(file.string()).size(), 6u);
  EXPECT_FALSE(fs::exists(folder_ / "post" / "ona" / "tech"));
}

TEST_F(OnaImport, NamesWithLineBreaksKeepOneLineInTheListFiles) {
  std::string translation = Translation();
  translation.replace(translation.find("O'Neil &quot;hard&quot;"), 23, "O'Neil&#13;&#10;hard");
  WriteTranslation(translation);
  std::string catalogue = kCatalogue;
  catalogue.replace(catalogue.find("O'Neil &quot;hard&quot;"), 23, "O'Neil&#13;&#10;hard");
  e2e::WriteFile(folder_ / "catalogue.xml", catalogue);
  const json report = Run(Script());
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[5].at("MaterialName"), "O'Neil\r\nhard");
  EXPECT_EQ(rows[5].at("MaterialKey"), "4");
  EXPECT_EQ(e2e::ReadFile(MaterialList()),
            "'*** Material Desc.  Material Code\r\n"
            "'Stahl'                    3\r\n"
            "'O'Neil hard'                    4\r\n");
}

TEST_F(OnaImport, NamesWithApostrophesAreReadBackByTheSelectionDialog) {
  ASSERT_EQ(Run(Script())["calls"][0]["returned"], 1);
  // ona_start preselects the material and wire with apostrophes by their keys and hands them over.
  const json report = Run(
      "load axtech\nglobal $_USER_DATA_POST_DATA post/\nglobal $_ONA_DB_DataSubPath ona\n"
      "global $_ONA_DBFileName technology.mdb\nblock 100\narg int 1\narg int 100\narg string de\narg int 0\n"
      "arg double 50\narg int 4\narg double 0.3\narg int 8\narg string Normal\narg string Slot\n"
      "enter\ncall ona_start\n");
  const json block = report["blocks"].value("100", json::array());
  ASSERT_GE(block.size(), 2u) << report.dump();
  EXPECT_EQ(block[1], "1 50.0 4 0.30 8 Normal Slot") << report.dump();
}

TEST_F(OnaImport, EarlyExitsReturnFalseAndTouchNothing) {
  InsertRow("previous");
  e2e::WriteFile(MaterialList(), "old list\r\n");
  const std::string both = std::string(kNoTechnology) + kInvalidDatabase;
  const struct {
    const char* name;
    std::string lines;
    int calls;
    std::vector<std::string> messages;
  } cases[] = {
      {"empty post-data folder", "global $_USER_DATA_POST_DATA \"\"\n", 1, {kPleaseWait, both}},
      {"the error text grows", "global $_USER_DATA_POST_DATA \"\"\n", 2, {kPleaseWait, both, kPleaseWait, both + both}},
      {"empty database file name", "global $_ONA_DBFileName \"\"\n", 1, {kPleaseWait, kInvalidDatabase}},
  };
  for (const auto& c : cases) {
    const json report = Run(Script(c.lines, c.calls));
    for (const auto& call : report["calls"]) EXPECT_EQ(call["returned"], 0) << c.name;
    EXPECT_EQ(MessageTexts(report), c.messages) << c.name;
    ASSERT_EQ(Rows().size(), 1u) << c.name;
    EXPECT_EQ(e2e::ReadFile(MaterialList()), "old list\r\n") << c.name;
  }
}

TEST_F(OnaImport, RootFolderIsCutAfter259Characters) {
  // 259 characters of folder, then a tail the run's 260-byte buffer has no room for.
  const std::string root = "./" + std::string(200, 'a') + "/" + std::string(55, 'b') + "/";
  ASSERT_EQ(root.size(), 259u);
  fs::create_directories(folder_ / root);
  fs::rename(folder_ / "post" / "wire", folder_ / root / "wire");
  fs::create_directories(folder_ / root / "post");
  fs::rename(folder_ / root / "wire", folder_ / root / "post" / "wire");
  const json report = Run(Script("global $_root_dir " + root + std::string(3000, 'c') + "\n"));
  EXPECT_EQ(MessageTexts(report), (std::vector<std::string>{kPleaseWait, kFinished}));
  EXPECT_EQ(Rows().size(), 6u);
}

TEST_F(OnaImport, WithoutHeightsEveryFifthMillimetreUpTo500IsAsked) {
  WriteTranslation(Translation(""));
  Run(Script());
  EXPECT_EQ(Counts()["calls"]["TA_GetNoOfCutsList"], 4 * 100);
  // Height 50 is among them, 62 is not.
  EXPECT_EQ(Rows().size(), 4u);
}

TEST_F(OnaImport, KilledDuringALargeImportLeavesThePreviousTableIntact) {
  Run(Script());
  const auto before = Rows();
  ASSERT_EQ(before.size(), 6u);

  const auto generated = e2e::Run(std::string(BIN_FOLDER) + "/ona_catalogue_gen " +
                                  e2e::Quote((folder_ / "catalogue.xml").string()) + " " +
                                  e2e::Quote((folder_ / "post" / "wire" / "ONAaricut" / "ONATechWireMaterial.xml").string()) +
                                  " 200000");
  ASSERT_EQ(generated.exitCode, 0) << generated.err;
  e2e::WriteFile(folder_ / "run.hsim", Script());
  const fs::path pidFile = folder_ / "pid";
  // The subshell becomes hostsim (exec), so $! is hostsim's own id.
  ASSERT_EQ(std::system(("(" + Command("run.hsim") + " >/dev/null 2>&1) & echo $! >" + e2e::Quote(pidFile.string()))
                            .c_str()),
            0);
  // Long enough for the simulator to read its catalogue and rows to arrive in the pass's work
  // table (the database file itself is written only by the final swap); the whole import takes
  // many times longer.
  std::this_thread::sleep_for(std::chrono::milliseconds(3000));
  const std::string pid = e2e::ReadFile(pidFile);
  // The import must still be running when it is killed.
  ASSERT_EQ(std::system(("kill -KILL " + pid.substr(0, pid.find('\n'))).c_str()), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));

  EXPECT_EQ(Rows(), before);
}

TEST_F(OnaImport, ProgressWindowShowsTheFirstAndTheLastQueryWithTheRowsStored) {
  // One machine, two materials, two wires, one pressure, one trim, two heights: 8 queries. The
  // line "query k of N" comes translated from the host, its placeholders filled in.
  const json report = Run(Script("message 5242 \"Abfrage %1/%2\"\n"));
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  EXPECT_EQ(MessageTexts(report), (std::vector<std::string>{kPleaseWait, kFinished}));
  const auto snapshots = ProgressSnapshots(report);
  ASSERT_EQ(snapshots.size(), 2u);
  const json& first = snapshots[0];
  EXPECT_EQ(first["caption"], "*Technology Import");
  EXPECT_EQ(first["moment"], "open");
  EXPECT_EQ(first["progress"]["step"], 1);
  EXPECT_EQ(first["progress"]["steps"], 8);
  EXPECT_EQ(first["progress"]["count"], 0);
  const auto firstLines = ProgressLines(first);
  ASSERT_EQ(firstLines.size(), 4u);
  EXPECT_EQ(firstLines[0], "*Machine: AX3");
  EXPECT_EQ(firstLines[1], "Abfrage 1/8");
  EXPECT_EQ(firstLines[2], "*Technologies stored: 0");
  EXPECT_EQ(firstLines[3].rfind("*Time elapsed: 0:00, time left: ", 0), 0u) << firstLines[3];
  EXPECT_EQ(ProgressBar(first), (std::vector<int>{1, 0, 8}));

  const json& last = snapshots[1];
  EXPECT_EQ(last["moment"], "closed");
  EXPECT_EQ(last["result"], 1);
  EXPECT_EQ(last["progress"]["step"], 8);
  EXPECT_EQ(last["progress"]["steps"], 8);
  EXPECT_EQ(last["progress"]["count"], Rows().size());
  EXPECT_EQ(ProgressLines(last)[1], "Abfrage 8/8");
  EXPECT_EQ(ProgressLines(last)[2], "*Technologies stored: 6");
  EXPECT_EQ(ProgressBar(last), (std::vector<int>{8, 0, 8}));
  // A run this short updates at its first and last query, once for each of the four phases
  // after the queries, and once more with the final count.
  EXPECT_LE(last["progress"]["updates"], 7);
}

TEST_F(OnaImport, CancelKeepsTheTableAndTheListFilesAndFreesEveryAnswer) {
  InsertRow("previous");
  e2e::WriteFile(MaterialList(), "old materials\r\n");
  e2e::WriteFile(WireList(), "old wires\r\n");
  const std::string databaseBefore = e2e::ReadFile(Database());
  const auto rowsBefore = Rows();
  // Queries 1 and 2 are answered with five technologies, 3 and 4 fail in the library.
  const struct {
    const char* name;
    std::string events;
    int queriesAsked;
    int answers;  // the machine list and the answered queries
  } cases[] = {
      {"Escape at query 5", "wait-query 5\nescape\n", 4, 3},
      {"the close box at query 5", "wait-query 5\nclose\n", 4, 3},
      {"the Cancel button at query 2", "wait-query 2\nclick 2\n", 1, 2},
      {"Escape before the first query", "escape\n", 0, 1},
  };
  for (const auto& c : cases) {
    const json report = Run(Script(c.events));
    EXPECT_EQ(report["calls"][0]["returned"], 0) << c.name;
    EXPECT_EQ(MessageTexts(report), (std::vector<std::string>{kPleaseWait, kCancelled})) << c.name;
    EXPECT_EQ(report["events_left"], 0) << c.name;
    EXPECT_EQ(e2e::ReadFile(Database()), databaseBefore) << c.name;
    EXPECT_EQ(Rows(), rowsBefore) << c.name;
    EXPECT_EQ(e2e::ReadFile(MaterialList()), "old materials\r\n") << c.name;
    EXPECT_EQ(e2e::ReadFile(WireList()), "old wires\r\n") << c.name;

    const auto snapshots = ProgressSnapshots(report);
    ASSERT_FALSE(snapshots.empty()) << c.name;
    EXPECT_EQ(snapshots.back()["result"], 2) << c.name;
    EXPECT_EQ(snapshots.back()["progress"]["step"], c.queriesAsked + 1) << c.name;

    // The library was released (it writes its counts as it unloads) with every answer freed.
    const json counts = Counts();
    EXPECT_EQ(counts["calls"].value("TA_GetNoOfCutsList", 0), c.queriesAsked) << c.name;
    EXPECT_EQ(counts["handed_out"], c.answers) << c.name;
    EXPECT_EQ(counts["freed"], c.answers) << c.name;
    EXPECT_EQ(counts["bad_frees"], 0) << c.name;
    EXPECT_EQ(counts["still_held"], 0) << c.name;
    fs::remove(folder_ / "counts.json");
  }
}

TEST_F(OnaImport, SnapshotCommandsRecordTheWindowAtTheQueryWaitedFor) {
  // A wait past the last query never comes: the import completes and the events stay queued.
  const json report = Run(Script("wait-query 3\nsnapshot\nwait-query 9\nescape\n"));
  EXPECT_EQ(report["calls"][0]["returned"], 1);
  EXPECT_EQ(report["events_left"], 2);
  const auto snapshots = ProgressSnapshots(report);
  ASSERT_EQ(snapshots.size(), 3u);
  EXPECT_EQ(snapshots[1]["moment"], "open");
  EXPECT_EQ(snapshots[1]["progress"]["step"], 3);
  EXPECT_EQ(snapshots[1]["progress"]["count"], 5);  // queries 1 and 2 answered with five
  EXPECT_EQ(ProgressLines(snapshots[1])[1], "*Query 3 of 8");
  EXPECT_EQ(snapshots[2]["progress"]["step"], 8);
  EXPECT_EQ(Rows().size(), 6u);
}

}  // namespace
