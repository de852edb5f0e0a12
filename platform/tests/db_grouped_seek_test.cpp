// Grouped queries of one or two columns answered by index seeks give what the grouped scan gives.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using platform::db::Database;
using platform::db::Recordset;

// Each test gets a fresh database file in a temporary folder: one table, one three-column index,
// and rows that mix case, NULLs, a quote inside a name and non-ASCII bytes.
struct GroupedSeek : ::testing::Test {
  testsupport::TempFolder folder;
  Database db;

  void SetUp() override {
    // Every text column uses kTextCollation, so the equality filters and grouping below compare
    // texts under that collation.
    const std::string text = std::string(" COLLATE ") + platform::db::kTextCollation;
    const std::string file = (folder / "seek.mdb").string();
    platform::db::CreateDatabaseFile(
        file, {"CREATE TABLE T (MachineName TEXT" + text + ", Height REAL, Trim TEXT" + text + ", Note TEXT" + text + ")",
               "CREATE INDEX TCascade ON T (MachineName, Height, Trim)",
               "INSERT INTO T VALUES ('AX1', 50, 'Slot', 'a'), ('ax1', 50, 'slot', 'b'), ('AX1', 10, 'Punch', 'c'),"
               " ('AX1', NULL, 'Slot', 'd'), ('O''Neil', 60, 'Slot', 'e'), ('AX2', 75.5, NULL, NULL),"
               " (NULL, 5, 'Die', 'f'), ('\xC4X', 1, 'Slot', 'g'), ('\xE4x', 2, 'Slot', 'h')"});
    // Opens the file created above through a connection string that names it.
    db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + file + ";UID='';PWD=K7W");
  }
  void TearDown() override { db.Close(); }

  std::vector<std::string> Values(const std::string& sql, const std::string& field) {
    Recordset rs(db);
    rs.Open(sql);
    std::vector<std::string> values;
    // GetFieldValue answers text, and a NULL field reads as empty text, as the expected lists
    // show.
    for (; !rs.IsEOF(); rs.MoveNext()) values.push_back(rs.GetFieldValue(field));
    return values;
  }
};

TEST_F(GroupedSeek, GivesTheGroupsOfTheScanInTheirOrder) {
  const struct {
    const char* sql;
    const char* column;
  } cases[] = {
      {"SELECT T.MachineName FROM T GROUP BY T.MachineName", "MachineName"},
      {"SELECT T.Height FROM T WHERE (T.MachineName = 'ax1' ) GROUP BY T.Height", "Height"},
      {"SELECT T.Trim FROM T WHERE (T.MachineName = 'AX1' ) AND (T.Height = 50.0 ) GROUP BY T.Trim", "Trim"},
      {"SELECT T.Height FROM T WHERE (T.MachineName = 'O''Neil' ) GROUP BY T.Height", "Height"},
      {"SELECT T.Trim FROM T WHERE (T.MachineName = 'AX2' ) AND (T.Height = 75.5 ) GROUP BY T.Trim", "Trim"},
      {"SELECT T.Height FROM T WHERE (T.MachineName = 'AX9' ) GROUP BY T.Height", "Height"},
      {"SELECT T.Height FROM T WHERE (T.MachineName = '\xE4X' ) GROUP BY T.Height", "Height"},
      {"select t.height from t where (t.machinename = 'AX1' ) group by t.height", "height"},
      // No index leads to these values: the scan answers.
      {"SELECT T.Note FROM T WHERE (T.MachineName = 'AX1' ) GROUP BY T.Note", "Note"},
      {"SELECT T.Trim FROM T GROUP BY T.Trim", "Trim"},
  };
  for (const auto& c : cases) {
    const std::string sql = c.sql;
    // The reference query is the same statement ordered by its last word, the grouped column: "...
    // GROUP BY T.Height" adds "ORDER BY T.Height". Equal vectors mean the grouped query gives the
    // ordered scan's groups in the same order.
    const std::string scanned = sql + " ORDER BY " + sql.substr(sql.rfind(' ') + 1);
    EXPECT_EQ(Values(sql, c.column), Values(scanned, c.column)) << sql;
  }
  // The NULL group comes first and reads empty. Names differing only in case fold into one group,
  // and the two non-ASCII names form a single group as well.
  EXPECT_EQ(Values(cases[0].sql, "MachineName"), (std::vector<std::string>{"", "AX1", "AX2", "O'Neil", "\xC4X"}));
  // The filter on 'ax1' matches the 'AX1' rows too; their heights NULL, 10, 50 and 50 give three
  // groups.
  EXPECT_EQ(Values(cases[1].sql, "Height"), (std::vector<std::string>{"", "10", "50"}));
  // 'Slot' and 'slot' under AX1 at height 50 fold into one group.
  EXPECT_EQ(Values(cases[2].sql, "Trim"), (std::vector<std::string>{"Slot"}));
}

TEST_F(GroupedSeek, GivesThePairsOfTheScanInTheIndexOrder) {
  const struct {
    const char* sql;
    const char* order;  // the index's order of the pair
  } cases[] = {
      {"SELECT T.MachineName,T.Height FROM T GROUP BY T.MachineName,T.Height", "MachineName, Height"},
      // The index holds them the other way round: the groups come in its order.
      {"SELECT T.Height, T.MachineName FROM T GROUP BY T.Height, T.MachineName", "MachineName, Height"},
      {"SELECT T.Height, T.Trim FROM T WHERE (T.MachineName = 'ax1' ) GROUP BY T.Height, T.Trim", "Height, Trim"},
      {"SELECT T.Trim, T.Height FROM T WHERE (T.MachineName = 'AX9' ) GROUP BY T.Trim, T.Height", "Height, Trim"},
      // No index leads to these pairs: the scan answers.
      {"SELECT T.Note, T.Trim FROM T GROUP BY T.Note, T.Trim", "Note, Trim"},
  };
  // Each row becomes its two fields joined by "|", and a NULL side reads empty, as in "|5".
  const auto pairs = [&](const std::string& sql) {
    Recordset rs(db);
    rs.Open(sql);
    std::vector<std::string> values;
    for (; !rs.IsEOF(); rs.MoveNext()) values.push_back(rs.GetFieldValue(0) + "|" + rs.GetFieldValue(1));
    return values;
  };
  for (const auto& c : cases) {
    const std::string sql = c.sql;
    // The reference is ordered by the index's order of the pair, not by the order in the SELECT
    // list.
    EXPECT_EQ(pairs(sql), pairs(sql + " ORDER BY " + c.order)) << sql;
  }
  // Grouped by name and height, rows split wherever the heights differ: the two non-ASCII names
  // come out separately here, and AX1 with a NULL height sorts before AX1|10.
  EXPECT_EQ(pairs(cases[0].sql), (std::vector<std::string>{"|5", "AX1|", "AX1|10", "AX1|50", "AX2|75.5", "O'Neil|60",
                                                            "\xC4X|1", "\xE4x|2"}));
  // The filter on 'ax1' again takes every AX1 row; the pairs fold case in Trim, as in 50|Slot.
  EXPECT_EQ(pairs(cases[2].sql), (std::vector<std::string>{"|Slot", "10|Punch", "50|Slot"}));
  // The fields keep their names.
  EXPECT_EQ(Values(cases[1].sql, "MachineName").size(), 8u);
}

TEST_F(GroupedSeek, ErrorsOfTheStatementStayTheEnginesOwn) {
  Recordset rs(db);
  try {
    // T has no Pressure column, so opening must throw, and the message must name the column.
    rs.Open("SELECT T.Height FROM T WHERE (T.Pressure = 'x' ) GROUP BY T.Height");
    FAIL() << "no error";
  } catch (const platform::db::DbException& error) {
    EXPECT_NE(std::string(error.what()).find("Pressure"), std::string::npos) << error.what();
  }
}

}  // namespace
