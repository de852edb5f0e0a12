/*
 * Tests DBSet's SQL building and where entries without a database, then uses a fixture that runs
 * queries, deletes, opens and repairs against a fresh file made by CreateTechnologyDatabase. The
 * fixture inserts four rows whose machine and material names differ only in case, plus one name
 * holding an apostrophe. With those rows, grouping, quoting and deleting can be checked against
 * known counts. Failing queries must return false and leave the output list as it was. The created
 * table's fields are checked against TechnologyColumns.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "db_set.h"
#include "platform/db/recordset.h"
#include "technology_columns.h"
#include "technology_schema.h"
#include "testsupport/temp_folder.h"

namespace axtech {

namespace {
namespace fs = std::filesystem;

// Every where entry gets the table prefix, parentheses and a trailing space, and entries are
// joined with AND. A grouped call with an empty column still selects every field with WHERE and
// ORDER BY.
TEST(BuildSQL, ComposesTheSelectOfEveryQuery) {
  const WhereList twoEntries = {"MachineName = 'A'", "Trim = 'B'"};
  const struct {
    bool grouped;
    const char* column;
    WhereList where;
    const char* order;
    const char* sql;
  } cases[] = {
      {true, "Height", twoEntries, "",
       "SELECT Technology.Height FROM Technology WHERE (Technology.MachineName = 'A' ) AND (Technology.Trim = 'B' ) "
       "GROUP BY Technology.Height"},
      {true, "MachineName", {}, "", "SELECT Technology.MachineName FROM Technology GROUP BY Technology.MachineName"},
      {true, "", {"Height = 50.0"}, "NumberOfCuts",
       "SELECT * FROM Technology WHERE (Technology.Height = 50.0 ) ORDER BY Technology.NumberOfCuts"},
      {false, "Height", {}, "", "SELECT * FROM Technology"},
  };
  DBSet db;
  for (const auto& c : cases) {
    std::string sql;
    EXPECT_TRUE(db.BuildSQL("Technology", sql, c.grouped, c.column, c.where, c.order));
    EXPECT_EQ(sql, c.sql);
  }
  // BuildSQL appends to the string it gets, so the earlier "X" stays in front.
  std::string appended = "X";
  db.BuildSQL("T", appended, false, "", {}, "");
  EXPECT_EQ(appended, "XSELECT * FROM T");
}

TEST(WhereEntry, TextsAreQuotedAndNumbersChecked) {
  EXPECT_EQ(WhereEntry("MachineName", "AX 5", ValueKind::Text), "MachineName = 'AX 5'");
  EXPECT_EQ(WhereEntry("MaterialName", "O'Neil", ValueKind::Text), "MaterialName = 'O''Neil'");
  EXPECT_EQ(WhereEntry("Height", "50.0", ValueKind::Number), "Height = 50.0");
  EXPECT_EQ(WhereEntry("MaterialKey", "3", ValueKind::Number), "MaterialKey = 3");
  // Number texts that are not plain numbers are quoted as text, so "1 OR 1=1" becomes a single
  // string value and an empty text becomes ''.
  EXPECT_EQ(WhereEntry("Height", "1 OR 1=1", ValueKind::Number), "Height = '1 OR 1=1'");
  EXPECT_EQ(WhereEntry("Height", "", ValueKind::Number), "Height = ''");
}

TEST(TechnologyColumns, HoldsTheColumnsInOrder) {
  const TechnologyColumns columns;
  // Each cut has a group of eight columns: OffsetCut1 is at 21, WireDiameter1 at 28 and OffsetCut2
  // at 29. Cut 20's group therefore starts at 21 + 19 * 8 = 173 and ends with WireDiameter20 at
  // 180.
  ASSERT_EQ(columns.size(), 181u);
  const struct {
    std::size_t position;
    const char* name;
    TechnologyColumns::Kind kind;
  } cases[] = {
      {0, "UserTech", TechnologyColumns::Kind::YesNo},         {1, "UserTechName", TechnologyColumns::Kind::Text},
      {7, "Height", TechnologyColumns::Kind::Number},          {15, "MachineName", TechnologyColumns::Kind::Text},
      {16, "Version", TechnologyColumns::Kind::Text},          {20, "FeedRateCutLeadOff", TechnologyColumns::Kind::Number},
      {21, "OffsetCut1", TechnologyColumns::Kind::Number},     {22, "PowerCut1", TechnologyColumns::Kind::Text},
      {25, "AccuracyCut1", TechnologyColumns::Kind::Text},     {28, "WireDiameter1", TechnologyColumns::Kind::Number},
      {29, "OffsetCut2", TechnologyColumns::Kind::Number},     {180, "WireDiameter20", TechnologyColumns::Kind::Number},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(columns[c.position], c.name);
    EXPECT_EQ(columns.KindAt(c.position), c.kind) << c.name;
  }
  EXPECT_EQ(columns.CutColumn(TechnologyColumns::kPowerCut, 10), "PowerCut10");
  EXPECT_EQ(columns[TechnologyColumns::kTechnologyName], "TechnologyName");
}

// A technology database made by the database command, opened through DBSet.
struct DBSetFixture : ::testing::Test {
  testsupport::TempFolder folder;
  // Each test gets its own temporary folder, so every database starts empty.
  std::string path = (folder / "Tech.mdb").string();
  DBSet db;

  void SetUp() override {
    CreateTechnologyDatabase(path);
    ASSERT_TRUE(db.OpenDB(path));
    // Two doubled apostrophes are the SQL form of O'Neil. 'AX 5' and 'ax 5', like 'Steel' and
    // 'STEEL', differ only in case.
    for (const char* row : {"'AX 5', 'Steel', 3, 50", "'AX 5', 'O''Neil', 4, 60", "'ax 5', 'STEEL', 3, 60",
                            "'AX 7', 'Copper', 5, 50"})
      db.GetDatabase().ExecuteSQL("INSERT INTO Technology (MachineName, MaterialName, MaterialKey, Height) VALUES (" +
                                  std::string(row) + ")");
  }
  void TearDown() override {
    db.CloseDB();  // an open file cannot be removed on every system
  }
};

TEST_F(DBSetFixture, GetColumnValuesGroupsUnderTheWhereList) {
  std::vector<std::string> values;
  ASSERT_TRUE(db.GetColumnValues(values, "Technology", "Height",
                                 {WhereEntry("MachineName", "AX 5", ValueKind::Text)}));
  // The result is grouped by height, so even if the 'ax 5' row matches as well, its 60 does not
  // appear twice.
  EXPECT_EQ(values, (std::vector<std::string>{"50", "60"}));
  values.clear();
  ASSERT_TRUE(db.GetColumnValues(values, "Technology", "MaterialName",
                                 {WhereEntry("MaterialKey", "3", ValueKind::Number)}));
  EXPECT_EQ(values.size(), 1u);  // Steel and STEEL are one group
  values.clear();
  ASSERT_TRUE(db.GetColumnValues(values, "Technology", "MachineName",
                                 {WhereEntry("MaterialName", "O'Neil", ValueKind::Text)}));
  // WhereEntry doubles the apostrophe, so O'Neil is found, and only machine AX 5 holds it.
  EXPECT_EQ(values, std::vector<std::string>{"AX 5"});
}

TEST_F(DBSetFixture, DatabaseErrorsGiveFalseAndKeepWhatCameBefore) {
  std::vector<std::string> values = {"earlier"};
  // An unknown column and an unknown table both fail in the database, and each returns false.
  EXPECT_FALSE(db.GetColumnValues(values, "Technology", "NoSuchColumn", {}));
  EXPECT_FALSE(db.GetColumnValues(values, "Nowhere", "Height", {}));
  EXPECT_FALSE(db.DeleteRecords("Technology", {"MaterialName = 'O'Neil'"}));  // a value left unquoted
  EXPECT_EQ(values, std::vector<std::string>{"earlier"});
}

TEST_F(DBSetFixture, DeleteRecordsRemovesWhatTheListSelects) {
  // Deleting O'Neil leaves Steel, STEEL and Copper; the two steels group together, giving the
  // count of 2 checked below.
  ASSERT_TRUE(db.DeleteRecords("Technology", {WhereEntry("MaterialName", "O'Neil", ValueKind::Text)}));
  std::vector<std::string> values;
  db.GetColumnValues(values, "Technology", "MaterialName", {});
  EXPECT_EQ(values.size(), 2u);
  // An empty where list deletes every row, and querying the empty table still succeeds with an
  // empty list.
  ASSERT_TRUE(db.DeleteRecords("Technology", {}));
  values.clear();
  ASSERT_TRUE(db.GetColumnValues(values, "Technology", "MaterialName", {}));
  EXPECT_TRUE(values.empty());
}

TEST_F(DBSetFixture, OpeningAMissingFileKeepsTheOpenConnection) {
  // Opening a missing file fails without closing the connection that is already open.
  EXPECT_FALSE(db.OpenDB((folder / "absent.mdb").string()));
  EXPECT_TRUE(db.IsOpen());
  EXPECT_TRUE(db.GetDatabase().IsOpen());
  EXPECT_TRUE(db.OpenDB(path));  // closes and opens again
  EXPECT_TRUE(db.IsOpen());
  EXPECT_FALSE(db.RepairCompactDB((folder / "absent.mdb").string()));
  EXPECT_TRUE(db.IsOpen());
  // A successful repair and compact leaves the database closed, so OpenDB must be called again
  // before any query.
  EXPECT_TRUE(db.RepairCompactDB(path));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(db.GetDatabase().IsOpen());
}

TEST_F(DBSetFixture, AFileThatIsNoDatabaseDoesNotOpen) {
  const std::string text = (folder / "text.mdb").string();
  std::FILE* f = std::fopen(text.c_str(), "w");
  // This file exists, so the open gets past the existence check and fails in the database itself.
  std::fputs("no database here, only a line of text long enough to fill a header", f);
  std::fclose(f);
  EXPECT_FALSE(db.OpenDB(text));
  EXPECT_FALSE(db.IsOpen());  // the open flag is cleared by the close before the attempt
}

TEST_F(DBSetFixture, TheCreatedTableHasEveryColumnInOrder) {
  platform::db::Recordset rs(db.GetDatabase());
  rs.Open("SELECT * FROM Technology");
  const TechnologyColumns columns;
  ASSERT_EQ(rs.GetFieldCount(), 181);
  // Field names must match TechnologyColumns position by position, so the CREATE TABLE built from
  // it keeps the column order.
  for (int i = 0; i < 181; ++i) EXPECT_EQ(rs.GetFieldName(i), columns[static_cast<std::size_t>(i)]);
}

}  // namespace

}  // namespace axtech
