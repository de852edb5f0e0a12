// ReadMachineList and QueryTechnologies against entry points of this test program: the program
// exports the TA_ names itself, and the table is bound to its own module.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "import_run_state.h"
#include "import_technologies.h"
#include "ona_entry_points.h"
#include "ona_lists.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/export.h"
#include "platform/module.h"
#include "technology_schema.h"
#include "translation_lists.h"
#include "testsupport/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Global state shared by the exported TA_ entry points below and by the tests. SetUp replaces it
// with a default FakeLibrary before each test, so status 0 means the fake library answers
// successfully.
struct FakeLibrary {
  std::int32_t status = 0;
  std::int32_t queryStatus = 0;  // when not 0: the status of every technology query
  // The XML text that every successful call hands out, whether the machine list or a technology
  // query asked for it.
  std::string answer;
  // The last request text passed to TA_GetNoOfCutsList, kept so a test can check what
  // QueryTechnologies sent.
  std::string request;
  std::vector<std::string> freed;  // the texts handed back, in order
} fake;

// Copies answer into a new[] buffer with a closing NUL and reports the length without it; "<A/>"
// gives a five-byte buffer and length 4. A nonzero status returns at once and leaves both
// out-parameters untouched, so nothing is allocated and nothing should be freed.
std::int32_t Answer(char** ppszXMLData, std::uint32_t* pulDataLen) {
  if (fake.status != 0) return fake.status;
  *ppszXMLData = new char[fake.answer.size() + 1];
  fake.answer.copy(*ppszXMLData, fake.answer.size());
  (*ppszXMLData)[fake.answer.size()] = '\0';
  *pulDataLen = static_cast<std::uint32_t>(fake.answer.size());
  return 0;
}

}  // namespace

// Records the text before deleting it, so tests can compare what was freed, and how often, with
// what Answer handed out; the buffer must come from Answer's new[].
WIRE_EXPORT void TA_Free(char* pszXMLData) {
  fake.freed.emplace_back(pszXMLData);
  delete[] pszXMLData;
}

WIRE_EXPORT std::int32_t TA_GetMachineCompleteList(char** ppszXMLData, std::uint32_t* pulDataLen) {
  return Answer(ppszXMLData, pulDataLen);
}

WIRE_EXPORT std::int32_t TA_GetNoOfCutsList(const char* request, char** ppszXMLData, std::uint32_t* pulDataLen) {
  // Recorded before the status checks, so the request is kept even for a failing query.
  fake.request = request;
  if (fake.queryStatus != 0) return fake.queryStatus;
  // With queryStatus 0, a nonzero fake.status still fails the query through Answer.
  return Answer(ppszXMLData, pulDataLen);
}

namespace axtech {
namespace {

class OnaLists : public ::testing::Test {
 protected:
  void SetUp() override {
    // fake is global, so each test starts from defaults. Binding to the main module lets the
    // entry-point table resolve the TA_ names this program exports.
    fake = FakeLibrary();
    TheOnaEntryPoints().Bind(platform::MainModule());
  }
  // Unbinding keeps later tests from reaching these fakes through the table.
  void TearDown() override { TheOnaEntryPoints().Bind(nullptr); }
};

TEST_F(OnaLists, MachineListTakesEverySiblingAfterTheFirstMachineAndFreesTheAnswerOnce) {
  // OTHER comes before the first MACHINE and is skipped. After that MACHINE, every sibling is
  // taken whatever its name, and one without CODE gives "". The earlier "kept" entry shows that
  // results are appended.
  fake.answer = R"(<MACHINE_TYPES><OTHER CODE="X"/><MACHINE CODE="AX3"/><MODEL CODE="AX5"/><MACHINE/></MACHINE_TYPES>)";
  std::vector<std::string> machines = {"kept"};
  EXPECT_TRUE(ReadMachineList(machines));
  EXPECT_EQ(machines, (std::vector<std::string>{"kept", "AX3", "AX5", ""}));
  EXPECT_EQ(fake.freed, std::vector<std::string>{fake.answer});
}

TEST_F(OnaLists, AnAnswerThatIsNoMachineListGivesNothingButIsFreed) {
  // A document that is not well-formed and one with the wrong root both still return true with no
  // machines, and the answer is freed once in each case.
  for (const char* answer : {"<MACHINE_TYPES><MACHINE CODE=\"AX3\">", "<MACHINES><MACHINE CODE=\"AX3\"/></MACHINES>"}) {
    fake.answer = answer;
    fake.freed.clear();
    std::vector<std::string> machines;
    EXPECT_TRUE(ReadMachineList(machines));
    EXPECT_TRUE(machines.empty());
    EXPECT_EQ(fake.freed.size(), 1u);
  }
}

TEST_F(OnaLists, AFailingStatusFreesNothing) {
  // A failing status allocates nothing, so neither function may call TA_Free; both report false.
  fake.status = -3;
  std::vector<std::string> machines;
  EXPECT_FALSE(ReadMachineList(machines));
  EXPECT_FALSE(QueryTechnologies("<Height CODE=\"5\"/>"));
  EXPECT_TRUE(machines.empty());
  EXPECT_TRUE(fake.freed.empty());
}

TEST_F(OnaLists, TechnologyAnswerIsFreedOnceAfterItWasStored) {
  fake.answer = R"(<TECHNOLOGYLIST><TECHNOLOGY NAME="E1" OFFSET0="0.2"/></TECHNOLOGYLIST>)";
  EXPECT_TRUE(QueryTechnologies("<Height CODE=\"5\"/>"));
  EXPECT_EQ(fake.request, "<Height CODE=\"5\"/>");
  EXPECT_EQ(fake.freed, std::vector<std::string>{fake.answer});
}

// Not part of the fixture, so it unbinds explicitly; both functions return false instead of
// calling through empty slots.
TEST(OnaListsUnbound, WithoutTheLibraryNothingIsCalled) {
  TheOnaEntryPoints().Bind(nullptr);
  std::vector<std::string> machines;
  EXPECT_FALSE(ReadMachineList(machines));
  EXPECT_FALSE(QueryTechnologies(""));
}

// The database pass on a technology database holding an earlier row, with one combination to ask.
class ImportPass : public OnaLists {
 protected:
  void SetUp() override {
    OnaLists::SetUp();
    CreateTechnologyDatabase(Path("Tech.mdb"));
    // One earlier row, so a test can tell whether a pass replaced the table (count "0") or left it
    // alone (count "1").
    Execute("INSERT INTO Technology (MaterialName, TechnologyName) VALUES ('Old', 'previous')");
    ImportRunParameters& run = TheImportRunParameters();
    run.databasePath = Path("Tech.mdb");
    run.tableName = "Technology";
    BuildColumnList();
    run.sMaterialFile = Path("matlde.lst");
    run.sWiretypeFile = Path("wiretde.lst");
    TranslationLists& lists = TheTranslationLists();
    lists = TranslationLists{};
    // One entry in each list, so each machine gives exactly one combination to query.
    lists.MaterialTypes.push_back({3, "Steel", "ST", 0});
    lists.WireTypes.push_back({7, "B25", "Brass", 0.00025});
    lists.PressureCodes = {"Normal"};
    lists.TrimCodes = {"Slot"};
    lists.HeightCodes = {"50"};
  }
  void TearDown() override {
    // The translation lists are global, so they are reset for the tests that follow.
    TheTranslationLists() = TranslationLists{};
    OnaLists::TearDown();
  }
  std::string Path(const char* name) const { return (folder_ / name).string(); }
  // Opens its own connection, apart from the one the import pass uses.
  void Execute(const std::string& sql) {
    platform::db::Database database;
    database.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + Path("Tech.mdb") +
                  ";UID='';PWD=K7W");
    database.ExecuteSQL(sql);
  }
  std::string RowCount() const {
    platform::db::Database database;
    database.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + Path("Tech.mdb") +
                  ";UID='';PWD=K7W");
    platform::db::Recordset rows(database);
    rows.Open("SELECT COUNT(*) FROM Technology");
    // The count comes back as text, so the tests compare against "0" and "1".
    return rows.GetFieldValue(0);
  }

  testsupport::TempFolder folder_;
};

TEST_F(ImportPass, WithoutAnyAnsweredQueryNothingChanges) {
  const struct {
    const char* name;
    std::int32_t status, queryStatus;
    const char* machines;
  } cases[] = {
      {"machine list fails", -6, 0, ""},
      {"machine list not well-formed", 0, 0, R"(<MACHINE_TYPES><MACHINE CODE="AX3">)"},
      {"machine list without machines", 0, 0, "<MACHINE_TYPES/>"},
      {"every query fails", 0, -6, R"(<MACHINE_TYPES><MACHINE CODE="AX3"/></MACHINE_TYPES>)"},
  };
  // fake is not reset between cases, so each case sets status, queryStatus and answer itself.
  for (const auto& c : cases) {
    fake.status = c.status;
    fake.queryStatus = c.queryStatus;
    fake.answer = c.machines;
    EXPECT_EQ(ImportTechnologies().result, PassOutcome::Result::NothingToImport) << c.name;
    EXPECT_EQ(RowCount(), "1") << c.name;
    EXPECT_FALSE(fs::exists(Path("matlde.lst"))) << c.name;
  }
}

TEST_F(ImportPass, AnyOtherFailureRollsThePassBackAndClosesTheConnection) {
  struct ThrowingObserver : QueryObserver {
    void Begin(long) override {}
    bool BeforeQuery(long, const std::string&) override { throw std::bad_alloc(); }
  } observer;
  fake.answer = R"(<MACHINE_TYPES><MACHINE CODE="AX3"/></MACHINE_TYPES>)";
  // The exception from the observer leaves ImportTechnologies unchanged. The test then checks that
  // the import recordset was closed, the earlier row is still there and no material file was
  // written.
  EXPECT_THROW(ImportTechnologies(&observer), std::bad_alloc);
  EXPECT_FALSE(TheImportDBSet().IsOpen());
  EXPECT_EQ(RowCount(), "1");
  EXPECT_FALSE(fs::exists(Path("matlde.lst")));
}

TEST_F(ImportPass, AnAnswerWithoutTechnologiesReplacesTheTable) {
  // The one answer serves as the machine list and as the (empty) technology list.
  fake.answer = R"(<MACHINE_TYPES><MACHINE CODE="AX3"/></MACHINE_TYPES>)";
  // The technology query gets the MACHINE_TYPES text, which has no TECHNOLOGY element. The pass
  // still completes: it empties the table and writes the material list file.
  EXPECT_EQ(ImportTechnologies().result, PassOutcome::Result::Completed);
  EXPECT_EQ(RowCount(), "0");
  EXPECT_TRUE(fs::exists(Path("matlde.lst")));
}

}  // namespace

}  // namespace axtech
