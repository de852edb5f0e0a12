/*
 * Builds a sample database from the example table in a temporary folder, then checks the list
 * queries, the read of one technology row, how text values are quoted, failure on an unopened
 * connection and the connect string. It also checks that the builder refuses malformed tables with
 * a line number and reason and writes no file, and that a decimal-comma table with semicolons
 * gives the same statements as the comma-separated original. The fixture builds the file and opens
 * the connection before each test and closes it after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "chosen_values.h"
#include "fanuc_database.h"
#include "fanuc_columns.h"
#include "fanuc_database_builder.h"
#include "platform/delimited_text.h"
#include "platform/files.h"
#include "testsupport/temp_folder.h"

namespace robotech {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder and a freshly built database, so no test sees another's
// changes.
class SampleDatabase : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder_ / "Database");
    std::string error;
    // Path() is where the builder writes, and the Open below reaches the same file through a
    // mixed-separator path. A failed build stops the test here, with the builder's error as the
    // message.
    ASSERT_TRUE(BuildFanucDatabase(ROBOTECH_EXAMPLES "/fanuc_standard.csv", Path(), &error)) << error;
    // The folder as the host global gives it, followed by the Windows-style file part.
    database_.Open(folder_.path().string() + "/Database\\fanuc.mdb");
  }
  // Closes the connection before the members are destroyed.
  void TearDown() override { database_.Close(); }
  std::string Path() const { return (folder_ / "Database" / "fanuc.mdb").string(); }

  // Declared before database_, so it is destroyed after the connection that uses its file.
  testsupport::TempFolder folder_;
  FanucDatabase database_;
};

using Values = std::vector<std::string>;

// Each list comes back as the texts the table prints, such as "0.25" rather than a reformatted
// number. Materials and conditions are checked only by count.
TEST_F(SampleDatabase, CascadeQueriesAnswerWithTextsAsAccessPrintsThem) {
  const QueryValues v = ChosenQueryValues();
  EXPECT_EQ(database_.QueryMaterials(v).size(), 9u);
  EXPECT_EQ(database_.QueryWireDiameters(v), (Values{"0.2", "0.25", "0.3"}));
  EXPECT_EQ(database_.QueryHeights(v), (Values{"20", "50", "100"}));
  EXPECT_EQ(database_.QueryCombinedHeights(v), (Values{"40-60"}));
  EXPECT_EQ(database_.QueryNozzles(v), (Values{"0.1", "3.0"}));
  EXPECT_EQ(database_.QueryConditions(v).size(), 7u);
  EXPECT_EQ(database_.QueryPunchOrDie(v), (Values{"Die", "Punch"}));
  EXPECT_EQ(database_.QueryAverageSpeeds(v), (Values{"10", "12", "14"}));
  // The full choice down every list names exactly one row of the table.
  EXPECT_EQ(database_.CountTechnology(v), 1);
  // The preselection gives the wire as "0.250000" and still finds rows, because WireDiameter is
  // compared as a number.
  QueryValues pre;
  pre.material = "D2..A2";
  pre.wire = "0.250000";
  pre.height = "50";
  EXPECT_FALSE(database_.QueryPreselection(pre).empty());
}

// The chosen row has 3 cuts, so offsets[2] (the third cut) holds a value while offsets[3] stays
// empty.
TEST_F(SampleDatabase, TechnologyRowReadsOnlyItsCuts) {
  const TechnologyRow row = database_.ReadTechnology(ChosenQueryValues());
  EXPECT_EQ(row.numberOfCuts, "3");
  EXPECT_EQ(row.averageSpeed, "12");
  EXPECT_EQ(row.cuts, 3);
  EXPECT_EQ(row.offsets[2], "0.140");
  EXPECT_EQ(row.offsets[3], "");
  EXPECT_FALSE(row.registrations[2].empty());
}

// The series text with apostrophes is compared as a single value, so it matches no series at all
// instead of adding a condition that every row passes.
TEST_F(SampleDatabase, ValuesWithApostrophesFindNothingAndChangeNothing) {
  QueryValues v = ChosenQueryValues();
  v.series = "0iD' OR 'x'='x";
  EXPECT_TRUE(database_.QueryMaterials(v).empty());
}

// Open throws when the folder does not exist, and a later query throws as well rather than
// returning an empty list.
TEST(FanucDatabase, UnopenedConnectionMakesEveryQueryFail) {
  FanucDatabase database;
  EXPECT_THROW(database.Open("/no/such/folder/Database\\fanuc.mdb"), platform::db::DbException);
  QueryValues v;
  v.series = "0iD";
  EXPECT_THROW(database.QueryMaterials(v), platform::db::DbException);
}

// A path containing ';' is wrapped in braces, so the separator is not taken as the end of the DBQ
// part.
TEST(FanucDatabase, ConnectString) {
  EXPECT_EQ(FanucConnectString("C:\\post\\Database\\fanuc.mdb", "K7W"),
            "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=K7W;DBQ=C:\\post\\Database\\fanuc.mdb");
  EXPECT_EQ(FanucConnectString("C:\\a;b\\fanuc.mdb", "K7W"),
            "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=K7W;DBQ={C:\\a;b\\fanuc.mdb}");
}

// One refused source: a label for the failure message, the file's text, and the text the error
// must contain.
struct BadSource {
  const char* what;
  std::string text;
  const char* reason;
};

TEST(FanucDatabaseBuilder, BadTablesAreRefusedWithLineAndReasonAndWriteNothing) {
  std::string header;
  // The header is built from FanucColumns, so it names every column; the cases expect 37 of them.
  for (const auto& column : FanucColumns()) header += (header.empty() ? "" : ",") + column.name;
  // 13 values plus 24 commas give 37 fields, one per header column.
  const std::string goodRow = "0iD,NAK,0.25,60,50-70,0.1,4H,4,Punch,5.5,0.6,4,V1" + std::string(24, ',');
  const BadSource cases[] = {
      {"empty", "# only a comment\n", "no header line"},
      {"missing column", "Series,MaterialName\n", "column WireDiameter is missing"},
      {"unknown column", header + ",Colour\n", "unknown column Colour"},
      {"short row", header + "\n0iD,NAK\n", "line 2: 2 fields where the header has 37"},
      {"bad number", header + "\n" + std::string("0iD,NAK,thick") + goodRow.substr(goodRow.find(",60")) + "\n",
       "line 2: WireDiameter 'thick' is not a number"},
      {"overflowing number", header + "\n" + std::string("0iD,NAK,1e400") + goodRow.substr(goodRow.find(",60")) + "\n",
       "line 2: WireDiameter '1e400' is not a finite number"},
      {"negative overflow", header + "\n\n" + std::string("0iD,NAK,0.25,-1E999") + goodRow.substr(goodRow.find(",50-70")) +
                                "\n", "line 3: Height '-1E999' is not a finite number"},
      {"infinity", header + "\n" + std::string("0iD,NAK,inf") + goodRow.substr(goodRow.find(",60")) + "\n",
       "line 2: WireDiameter 'inf' is not a number"},
      {"not a number", header + "\n" + std::string("0iD,NAK,nan") + goodRow.substr(goodRow.find(",60")) + "\n",
       "line 2: WireDiameter 'nan' is not a number"},
  };
  const testsupport::TempFolder folder;
  for (const auto& c : cases) {
    std::ofstream(folder / "source.csv", std::ios::binary) << c.text;
    std::string error;
    // Every refusal must leave no out.mdb behind, not even a partial one.
    EXPECT_FALSE(BuildFanucDatabase((folder / "source.csv").string(), (folder / "out.mdb").string(), &error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_FALSE(fs::exists(folder / "out.mdb")) << c.what;
  }
  // Saved with a byte-order mark, as spreadsheets write UTF-8.
  std::ofstream(folder / "source.csv", std::ios::binary) << "\xEF\xBB\xBF" << header << "\r\n\r\n" << goodRow << "\r\n";
  // A byte-order mark, CR LF line ends and a blank line between the header and the row are all
  // accepted.
  std::string error;
  EXPECT_TRUE(BuildFanucDatabase((folder / "source.csv").string(), (folder / "out.mdb").string(), &error)) << error;
}

// The example table as a spreadsheet of a decimal-comma country exports it: ';' between the
// columns, ',' in the numbers, texts quoted.
std::string AsDecimalCommaTable(const std::string& table) {
  // numberFields collects the indexes of number columns, found from the header line; those fields
  // get decimal commas and all other fields are quoted.
  std::string converted;
  std::vector<std::size_t> numberFields;
  bool header = true;
  std::size_t begin = 0;
  while (begin < table.size()) {
    std::size_t end = table.find('\n', begin);
    if (end == std::string::npos) end = table.size();
    const std::string line = table.substr(begin, end - begin);
    begin = end + 1;
    // Empty and '#' lines are dropped, so the first line that is kept is the header.
    if (line.empty() || line[0] == '#') continue;
    const auto fields = platform::SplitDelimitedText(line);
    for (std::size_t i = 0; i < fields.size(); ++i) {
      std::string field = fields[i];
      if (header) {
        for (const auto& column : FanucColumns())
          if (column.name == field && column.number) numberFields.push_back(i);
      } else if (std::find(numberFields.begin(), numberFields.end(), i) != numberFields.end()) {
        // "0.25" becomes "0,25", as in the check ";0,25;" below.
        std::replace(field.begin(), field.end(), '.', ',');
      } else {
        // The header line is not in this branch, so column names stay unquoted.
        field = "\"" + field + "\"";
      }
      converted += (i ? ";" : "") + field;
    }
    converted += "\r\n";
    header = false;
  }
  return converted;
}

// The converted table must give exactly the statements of the original, so the separator and the
// decimal comma are detected from the text.
TEST(FanucDatabaseBuilder, DecimalCommaTableWithSemicolonsGivesTheSameDatabase) {
  const auto table = platform::ReadWholeFile(ROBOTECH_EXAMPLES "/fanuc_standard.csv");
  ASSERT_TRUE(table);
  const std::string converted = AsDecimalCommaTable(*table);
  // This guards against a conversion that left the table unchanged, which would make the
  // comparison below prove nothing.
  ASSERT_NE(converted.find(";0,25;"), std::string::npos) << converted.substr(0, 400);
  EXPECT_EQ(FanucDatabaseStatements(converted), FanucDatabaseStatements(*table));
  // A number with a decimal comma in a comma-separated table is two fields, not a number.
  std::string header;
  for (const auto& column : FanucColumns()) header += (header.empty() ? "" : ";") + column.name;
  // The row has as many fields as the header, so the refusal rests on the WireDiameter value
  // "0,2,5", which reads as no number.
  EXPECT_THROW(FanucDatabaseStatements(header + "\n0iD;NAK;0,2,5" + std::string(34, ';') + "\n"), std::runtime_error);
}

}  // namespace
}  // namespace robotech
