/*
 * Checks the database layer that opens a file through an Access-style ODBC connect string,
 * rewrites Access SQL for the engine, prints numbers the way the Access driver does and reads rows
 * as text through Recordset. The pure helpers (FromAccessDialect, AccessNumberText,
 * SqlTextLiteral, IsSqlNumber, ConnectStringValue) are checked alone against case tables. The
 * other tests go through TableFixture, which builds a fresh file with two tables in a temporary
 * folder and opens one connection on it. On top of that schema they cover transactions, repair and
 * compaction, work tables, lock waits and what a DbException carries.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <filesystem>
#include <optional>
#include <fstream>

#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/files.h"
#include "platform/strings.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using platform::db::Database;
using platform::db::DbException;
using platform::db::Recordset;

using Folder = testsupport::TempFolder;

// The file name goes into DBQ unchanged, so a name holding a semicolon would end the value early;
// the semicolon test builds its own string through ConnectStringValue instead.
std::string ConnectString(const std::string& file) {
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + file + ";UID='';PWD=K7W";
}

// A small technology table: text columns with the case-insensitive collation, numbers, Yes/No.
struct TableFixture : ::testing::Test {
  Folder folder;
  // Members are initialised in declaration order, so folder already exists when its path is taken
  // here.
  std::string file = (folder.path() / "tech.mdb").string();
  // Opened in SetUp; several tests close it and reopen it on the same file.
  Database db;

  void SetUp() override {
    // Every text column gets this collation, so comparisons, GROUP BY and ORDER BY on these
    // columns ignore case; the grouping tests below depend on it.
    const std::string text = std::string(" COLLATE ") + platform::db::kTextCollation;
    // The file is made and filled with both tables before the connection opens; Standard is
    // bracketed in every statement that names it.
    platform::db::CreateDatabaseFile(
        file, {"CREATE TABLE Technology (UserTech INTEGER, MaterialName TEXT" + text +
                   ", Height REAL, WireDiameter REAL, Pressure TEXT" + text + ")",
               "CREATE TABLE [Standard] (Series TEXT" + text + ", Height REAL, WireDiameter REAL)"});
    db.Open(ConnectString(file));
  }

  // Returns one field of every row as text, in row order, from a Recordset that lives only for
  // this call; a query with no rows gives an empty vector.
  std::vector<std::string> Column(const std::string& sql, int field = 0) {
    Recordset rs(db);
    rs.Open(sql);
    std::vector<std::string> values;
    for (; !rs.IsEOF(); rs.MoveNext()) values.push_back(rs.GetFieldValue(field));
    return values;
  }
};

// Each pair is Access input and the exact text expected from the engine side: only "DELETE *"
// loses its star and a number glued to a keyword gets a blank. In the fifth case both rules apply
// within one call.
TEST(AccessDialect, RewritesOnlyWhatTheEngineRejects) {
  const struct {
    const char* access;
    const char* engine;
  } cases[] = {
      {" DELETE * FROM Technology", " DELETE FROM Technology"},
      {"delete*from T WHERE (T.A = 1 )", "delete from T WHERE (T.A = 1 )"},
      {"SELECT Height FROM [Standard] WHERE Height=50AND WireDiameter=0.25AND KombHeight='x' GROUP BY Height",
       "SELECT Height FROM [Standard] WHERE Height=50 AND WireDiameter=0.25 AND KombHeight='x' GROUP BY Height"},
      {"WHERE NumberOfCuts=3AND A=1.5e3AND B=.5OR C=2", "WHERE NumberOfCuts=3 AND A=1.5e3 AND B=.5 OR C=2"},
      // The word split from a number stands on its own, so a second pass changes nothing.
      {"WHERE B = 50DELETE * FROM T", "WHERE B = 50 DELETE FROM T"},
      // Names with digits, quoted texts and bracketed names stay as they are.
      {"SELECT OffsetCut1, PowerCut20 FROM T WHERE A='50AND DELETE * FROM' AND [x 5AND]=1",
       "SELECT OffsetCut1, PowerCut20 FROM T WHERE A='50AND DELETE * FROM' AND [x 5AND]=1"},
      {"VALUES ( False, 'it''s 3AND', True)", "VALUES ( False, 'it''s 3AND', True)"},
      {"SELECT * FROM T WHERE (T.Height = 50.0 ) ORDER BY T.NumberOfCuts",
       "SELECT * FROM T WHERE (T.Height = 50.0 ) ORDER BY T.NumberOfCuts"},
  };
  // The input is streamed with a failure so the failing case is named.
  for (const auto& c : cases) EXPECT_EQ(platform::db::FromAccessDialect(c.access), c.engine) << c.access;
}

// 0.1 + 0.2 is not exactly 0.3 as a double, yet it prints "0.3"; negative zero prints "0" and 1e20
// is written out in full, without an exponent.
TEST(AccessNumberText, PrintsNumbersAsTheAccessDriver) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{3, "3"},         {50.0, "50"},      {0.25, "0.25"},           {12.5, "12.5"},
               {-3, "-3"},       {-0.0, "0"},       {0.1 + 0.2, "0.3"},       {1e-4, "0.0001"},
               {1.5e-7, "0.00000015"}, {1e20, "100000000000000000000"}, {123456.789, "123456.789"}};
  for (const auto& c : cases) EXPECT_EQ(platform::db::AccessNumberText(c.value), c.text) << c.value;
}

// Printed without printf for speed: where "%.15g" has no exponent the text is its, digit for digit.
TEST(AccessNumberText, EqualsFifteenSignificantDigitsForAnyValue) {
  // A fixed seed gives the same 20000 values on every run.
  std::mt19937_64 random(18);
  for (int i = 0; i < 20000; ++i) {
    // The mantissa is a whole number from -1000000 to 999999 and the exponent runs from -30 to 9,
    // so for example 3 with exponent -2 gives 0.75.
    const double value = std::ldexp(static_cast<double>(random() % 2000000) - 1000000.0, static_cast<int>(random() % 40) - 30);
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.15g", value);
    // Only values that "%.15g" prints without an exponent are compared, and zero is left out.
    if (std::string(expected).find('e') != std::string::npos || value == 0.0) continue;
    // ASSERT stops at the first mismatch, so one bad rule does not report thousands of failures.
    ASSERT_EQ(platform::db::AccessNumberText(value), expected);
  }
}

TEST(SqlText, LiteralsDoubleApostrophesAndNumbersAreChecked) {
  // Each apostrophe is doubled and the whole text is wrapped in apostrophes; an empty text still
  // gives a literal of two apostrophes.
  EXPECT_EQ(platform::db::SqlTextLiteral("O'Brien's"), "'O''Brien''s'");
  EXPECT_EQ(platform::db::SqlTextLiteral(""), "''");
  // A sign, a leading or trailing dot and an exponent are accepted.
  for (const char* number : {"3", "-0.25", "12.", ".5", "1e-3", "+7"})
    EXPECT_TRUE(platform::db::IsSqlNumber(number)) << number;
  // A trailing blank, a hex form or any text after the digits makes the whole text no number.
  for (const char* text : {"", "-", ".", "1e", "3 ", "0x10", "1;DROP", "50AND"})
    EXPECT_FALSE(platform::db::IsSqlNumber(text)) << text;
}

// False stored in an INTEGER column reads back as "0", and 50 in a REAL column reads back as "50",
// not "50.0".
TEST_F(TableFixture, NumbersReadBackAsAccessPrintsThem) {
  db.ExecuteSQL("INSERT INTO Technology (UserTech, MaterialName, Height, WireDiameter, Pressure) "
                "VALUES ( False, 'Steel', 50, 0.25, 12.5)");
  Recordset rs(db);
  rs.Open("SELECT * FROM Technology");
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetFieldValue("UserTech"), "0");
  EXPECT_EQ(rs.GetFieldValue("height"), "50");  // names in any case
  EXPECT_EQ(rs.GetFieldValue(3), "0.25");
  EXPECT_EQ(rs.GetFieldValue("Pressure"), "12.5");  // a number given to a text column
  // Fields are counted and named in the order of the CREATE TABLE statement.
  EXPECT_EQ(rs.GetFieldCount(), 5);
  EXPECT_EQ(rs.GetFieldName(1), "MaterialName");
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  // Reading a field past the last row throws rather than giving an empty text.
  EXPECT_THROW(rs.GetFieldValue(0), DbException);
}

TEST_F(TableFixture, StatementsOfTheAccessDialectRun) {
  db.ExecuteSQL("INSERT INTO [Standard] (Series, Height, WireDiameter) VALUES ('0iD', 50, 0.25)");
  db.ExecuteSQL("INSERT INTO [Standard] (Series, Height, WireDiameter) VALUES ('1iD', 50, 0.25)");
  // '0ID' finds the stored '0iD' through the case-insensitive collation; the glued "50AND" and the
  // trailing semicolon are accepted as well.
  EXPECT_EQ(Column("SELECT Series FROM [Standard] WHERE Height=50AND WireDiameter=0.25AND Series='0ID' "
                   "GROUP BY Series;"),
            std::vector<std::string>{"0iD"});
  db.ExecuteSQL("INSERT INTO Technology (UserTech, MaterialName) VALUES ( True, 'A')");
  // True is stored and read back as 1.
  EXPECT_EQ(Column("SELECT Technology.UserTech FROM Technology WHERE (Technology.UserTech = True )"),
            std::vector<std::string>{"1"});
  // The leading blank and the star of the Access form are both handled by the rewrite.
  db.ExecuteSQL(" DELETE * FROM [Standard] WHERE (Series = '1iD' )");
  EXPECT_EQ(Column("SELECT COUNT(*) FROM [Standard]"), std::vector<std::string>{"1"});
  db.ExecuteSQL(" DELETE * FROM Technology");
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology"), std::vector<std::string>{"0"});
}

TEST_F(TableFixture, TextsCompareAndGroupWithoutCaseAccentedLettersIncluded) {
  // UTF-8 and code page 1252 spellings of the same names.
  for (const char* name : {"\xC3\x89tain", "\xC3\xA9TAIN", "\xC9tain", "\xE9tain", "Steel", "STEEL", "Zinc"})
    db.ExecuteSQL("INSERT INTO Technology (MaterialName) VALUES (" + platform::db::SqlTextLiteral(name) + ")");
  // Seven rows fall into three groups: two spellings of Steel, one Zinc and four spellings of the
  // accented word.
  const auto groups = Column("SELECT COUNT(*) FROM Technology GROUP BY MaterialName ORDER BY MaterialName");
  EXPECT_EQ(groups, (std::vector<std::string>{"2", "1", "4"}));  // Steel, Zinc, étain after z
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology WHERE MaterialName = '\xC3\xA9tain'"),
            std::vector<std::string>{"4"});
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology WHERE MaterialName = 'etain'"),
            std::vector<std::string>{"0"});  // an accent is no case
}

// The name holds both apostrophes and double quotes, so the round trip depends on SqlTextLiteral
// alone.
TEST_F(TableFixture, ApostrophesAreStoredAndFound) {
  const std::string name = "O'Brien's \"best\"";
  db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES (" + platform::db::SqlTextLiteral(name) +
                ", 10)");
  db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('plain', 20)");
  EXPECT_EQ(Column("SELECT MaterialName FROM Technology WHERE MaterialName = " +
                   platform::db::SqlTextLiteral(name)),
            std::vector<std::string>{name});
  // An apostrophe left single breaks the statement, as with Access.
  EXPECT_THROW(db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('O'Brien', 10)"),
               DbException);
}

TEST_F(TableFixture, RepeatedInsertsStoreWhatTheEngineWouldStore) {
  // The same rows through the kept statement and through the engine's own parsing.
  const std::vector<std::string> values = {
      "True, 'a''b', 3, -0.5, 7",         "False, '', 1e2, +4., 'x'",
      "NULL, 'z', 9223372036854775808, .25, NULL", "0, 'Caf\xC3\xA9', '12', 0.1, -2"};
  for (const auto& v : values) {
    db.ExecuteSQL("INSERT INTO Technology (UserTech, MaterialName, Height, WireDiameter, Pressure) VALUES (" + v +
                  ")");
    // The trailing SQL comment keeps this copy off the kept statement, so the engine parses it
    // itself.
    db.ExecuteSQL("INSERT INTO Technology (UserTech, MaterialName, Height, WireDiameter, Pressure) VALUES (" + v +
                  ") -- the engine's way");
  }
  // quote() shows each value together with its type, so an integer stored where the other copy
  // holds a real counts as a difference.
  const auto rows = Column(
      "SELECT quote(UserTech) || '|' || quote(MaterialName) || '|' || quote(Height) || '|' || "
      "quote(WireDiameter) || '|' || quote(Pressure) FROM Technology ORDER BY rowid");
  ASSERT_EQ(rows.size(), values.size() * 2);
  // Rows i and i + 1 came from the same values text, one through each path.
  for (std::size_t i = 0; i < rows.size(); i += 2) EXPECT_EQ(rows[i], rows[i + 1]);
  // True becomes 1, 3 in a REAL column becomes 3.0 and 7 in a text column becomes the text '7'.
  EXPECT_EQ(rows[0], "1|'a''b'|3.0|-0.5|'7'");
  // A shape the statement cannot take goes the ordinary way, errors included.
  EXPECT_THROW(db.ExecuteSQL("INSERT INTO Technology (UserTech, MaterialName) VALUES (1, 'a', 3)"), DbException);
  EXPECT_THROW(db.ExecuteSQL("INSERT INTO Technology (UserTech, Height) VALUES (1, )"), DbException);
  EXPECT_THROW(db.ExecuteSQL("INSERT INTO Nowhere (A) VALUES (1)"), DbException);
  // A vertical tab is no blank to the engine: the kept statement refuses it too.
  EXPECT_THROW(db.ExecuteSQL("INSERT INTO Technology (UserTech, Height) VALUES (1, 9\v)"), DbException);
  // After those failures the connection still inserts, and the glued "50AND" in the WHERE clause
  // is rewritten.
  db.ExecuteSQL("INSERT INTO Technology (UserTech, Height) VALUES (1, 50)");
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology WHERE Height=50AND UserTech=1"), std::vector<std::string>{"1"});
}

TEST_F(TableFixture, ExceptionsCarryTheDatabasesReason) {
  // Gives the caught message, or "no exception" so that a missing throw shows up as a mismatch and
  // not as a crash.
  const auto reasonOf = [](auto&& action) -> std::string {
    try {
      action();
    } catch (const DbException& e) {
      return e.what();
    }
    return "no exception";
  };
  db.ExecuteSQL("INSERT INTO Technology (MaterialName) VALUES ('Steel')");
  Recordset rs(db);
  // The reason is the engine's message alone, with nothing added.
  EXPECT_EQ(reasonOf([&] { rs.Open("SELECT * FROM Nowhere"); }), "no such table: Nowhere");
  EXPECT_EQ(reasonOf([&] { db.ExecuteSQL("DELETE * FROM Technology WHERE Missing = 1"); }),
            "no such column: Missing");
  EXPECT_EQ(reasonOf([&] { rs.Open("SELECT MaterialName FROM Technology"); rs.GetFieldValue("Height"); }),
            "no field named Height in the record set");

  Database other;
  // Only containment is checked, since the message may carry more than the engine's text.
  const std::string missing = reasonOf([&] { other.Open(ConnectString((folder.path() / "absent.mdb").string())); });
  EXPECT_NE(missing.find("unable to open database file"), std::string::npos) << missing;
  // A file that exists but holds plain text, so opening reaches the engine's format check.
  std::ofstream(folder.path() / "text.mdb") << "this is no database, just some text that is long enough to be read";
  const std::string notDb = reasonOf([&] { other.Open(ConnectString((folder.path() / "text.mdb").string())); });
  EXPECT_NE(notDb.find("file is not a database"), std::string::npos) << notDb;
  // The PWD value of the connect string must not appear in the message.
  EXPECT_EQ(notDb.find("K7W"), std::string::npos);
  // A failed Open leaves the connection closed.
  EXPECT_FALSE(other.IsOpen());
}

TEST_F(TableFixture, RepeatedInsertsStoreEveryNumberExactlyAsTheStatementWould) {
  // Number texts as the import prints them ("%.6f", "%.15g"), among them some that another
  // parser than the engine's rounds to a neighbouring value.
  std::vector<std::string> numbers = {"0.159622", "0.066434", "-0.159622", "1e400", "-0.0", "12.", ".5", "0.1", "2.675",
                                      "9223372036854775808", "1.7976931348623157e308", "4.9e-324"};
  unsigned seed = 12345;
  for (int i = 0; i < 4000; ++i) {
    // The unsigned seed wraps modulo 2^32, so the sequence is the same on every platform.
    seed = seed * 1103515245u + 12345u;
    // The first term lies between 0 and 99.999999 and the second adds at most 255 billionths, so
    // "%.6f" has to round.
    const double value = static_cast<double>(seed % 100000000u) / 1e6 + static_cast<double>(seed >> 24) / 1e9;
    numbers.push_back(platform::Format("%.6f", value));
    numbers.push_back(platform::Format("%.15g", value * 3.7));
  }
  int id = 0;
  // One transaction around all 16024 inserts.
  db.BeginTrans();
  for (const auto& number : numbers) {
    ++id;
    // The kept statement, then the engine's own parsing (the comment keeps the statement away from it).
    db.ExecuteSQL("INSERT INTO Technology (UserTech, Height, WireDiameter) VALUES (" + std::to_string(id) + ", " +
                  number + ", " + number + ")");
    db.ExecuteSQL("INSERT INTO Technology (UserTech, Height, WireDiameter) VALUES (" + std::to_string(id) + ", " +
                  number + ", " + number + ") -- the engine's way");
  }
  db.CommitTrans();
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology"), std::vector<std::string>{std::to_string(2 * id)});
  // The self-join pairs the two rows of each id; IS NOT treats two NULLs as equal and typeof
  // catches 1 against 1.0, so 0 means every pair matches in value and type.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology a JOIN Technology b ON a.UserTech = b.UserTech "
                   "AND a.rowid < b.rowid WHERE a.Height IS NOT b.Height OR typeof(a.Height) <> typeof(b.Height) "
                   "OR a.WireDiameter IS NOT b.WireDiameter OR typeof(a.WireDiameter) <> typeof(b.WireDiameter)"),
            std::vector<std::string>{"0"});
  // The row written through the kept statement is found by the value's own text.
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology WHERE Height = 0.159622"), std::vector<std::string>{"2"});
}

TEST_F(TableFixture, AFileNameWithASemicolonIsQuotedInTheConnectString) {
  db.Close();
  // The name holds both a semicolon and a closing brace, the two characters that need quoting.
  const std::string odd = (folder.path() / "a;b}c.mdb").string();
  platform::db::CreateDatabaseFile(odd, {"CREATE TABLE T (A INTEGER)"});
  // Braces wrap the value and each closing brace inside it is doubled; a value without specials is
  // returned unchanged.
  EXPECT_EQ(platform::db::ConnectStringValue("x;y}z"), "{x;y}}z}");
  EXPECT_EQ(platform::db::ConnectStringValue("C:\\plain.mdb"), "C:\\plain.mdb");
  db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" +
          platform::db::ConnectStringValue(odd) + ";UID='';PWD=K7W");
  // FileName gives the path with the quoting removed.
  EXPECT_EQ(db.FileName(), odd);
  // A DBQ cut at the semicolon would have made a file named "a".
  EXPECT_FALSE(fs::exists(folder.path() / "a"));
}

TEST_F(TableFixture, ConnectStringsOfBothDriversAndWindowsPathsOpen) {
  db.Close();
  // Backslash form of the fixture's file, opened below with the older driver name and PWD placed
  // before DBQ.
  const std::string windowsForm = folder.path().string() + "\\tech.mdb";
  db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=K7W;DBQ=" + windowsForm);
  EXPECT_TRUE(db.IsOpen());
  EXPECT_EQ(db.FileName(), file);
  db.Close();
  EXPECT_FALSE(db.IsOpen());
  // A connect string without DBQ throws.
  EXPECT_THROW(db.Open("ODBC;DRIVER={x};DSN=;UID='';PWD=K7W"), DbException);
}

TEST_F(TableFixture, RollbackUndoesAndCommitKeeps) {
  db.BeginTrans();
  EXPECT_TRUE(db.InTransaction());
  db.ExecuteSQL("INSERT INTO Technology (MaterialName) VALUES ('gone')");
  db.Rollback();
  db.BeginTrans();
  db.ExecuteSQL("INSERT INTO Technology (MaterialName) VALUES ('kept')");
  db.CommitTrans();
  EXPECT_FALSE(db.InTransaction());
  db.BeginTrans();
  // Left uncommitted; Close drops it, so only "kept" survives the reopen.
  db.ExecuteSQL("INSERT INTO Technology (MaterialName) VALUES ('lost on close')");
  db.Close();
  db.Open(ConnectString(file));
  EXPECT_EQ(Column("SELECT MaterialName FROM Technology"), std::vector<std::string>{"kept"});
}

TEST_F(TableFixture, RepairCompactGivesBackFreeSpaceAndKeepsRows) {
  db.BeginTrans();
  // 2000 rows of 200 characters; deleting Height >= 10 leaves rows 0 to 9, so most pages become
  // free.
  for (int i = 0; i < 2000; ++i)
    db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('" + std::string(200, 'x') + "', " +
                  std::to_string(i) + ")");
  db.CommitTrans();
  db.ExecuteSQL(" DELETE * FROM Technology WHERE Height >= 10");
  db.Close();
  const auto before = fs::file_size(file);
  platform::db::RepairCompact(file);
  const auto after = fs::file_size(file);
  // Compacting must shrink the file to under a tenth of its size.
  EXPECT_LT(after, before / 10);
  platform::db::RepairCompact(file);  // nothing to give back: the file stays as it is
  EXPECT_EQ(fs::file_size(file), after);
  db.Open(ConnectString(file));
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology"), std::vector<std::string>{"10"});
  // A missing file is passed over without an error.
  EXPECT_NO_THROW(platform::db::RepairCompact((folder.path() / "absent.mdb").string()));
}

// Whoever reports a failure learns from the exception itself whether it names a file.
TEST_F(TableFixture, AFailureOfTheFileNamesItApartFromTheReason) {
  // Returns a copy of the caught exception, or one made from "no exception" when nothing was
  // thrown.
  const auto failureOf = [](auto&& action) -> DbException {
    try {
      action();
    } catch (const DbException& e) {
      return e;
    }
    return DbException("no exception");
  };
  const DbException statement = failureOf([&] { db.ExecuteSQL("DELETE * FROM Nowhere"); });
  // A statement failure names no file, and its what() is the reason alone.
  EXPECT_EQ(statement.File(), "");
  EXPECT_EQ(statement.Reason(), statement.what());

  const std::string text = (folder.path() / "text.mdb").string();
  std::ofstream(text) << "this is no database, just some text that is long enough to be read";
  // Both a file that is no database and a missing file produce a failure that names the file.
  for (const std::string& path : {text, (folder.path() / "absent.mdb").string()}) {
    Database other;
    const DbException file = failureOf([&] { other.Open(ConnectString(path)); });
    EXPECT_EQ(file.File(), platform::NativePath(path));
    EXPECT_FALSE(file.Reason().empty());
    // what() joins the reason and the native path with ": ".
    EXPECT_EQ(std::string(file.what()), file.Reason() + ": " + file.File());
  }
}

TEST_F(TableFixture, RepairCompactReportsADamagedFile) {
  db.BeginTrans();
  for (int i = 0; i < 500; ++i)
    db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('" + std::string(300, 'y') + "', 1)");
  db.CommitTrans();
  db.Close();
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // Overwrites one page-sized run with a single repeated byte, with the connection already
    // closed.
    f.seekp(4096 * 3);  // inside the table's pages
    const std::string garbage(4096, '\x5A');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  }
  // Compacting a damaged file throws instead of writing it back.
  EXPECT_THROW(platform::db::RepairCompact(file), DbException);
}

TEST_F(TableFixture, RepairCompactChecksOnlyFilesWrittenSinceTheLastCheck) {
  db.BeginTrans();
  for (int i = 0; i < 500; ++i)
    db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('" + std::string(300, 'y') + "', 1)");
  db.CommitTrans();
  db.Close();
  // This call checks the file and records it as checked.
  platform::db::RepairCompact(file);
  db.Open(ConnectString(file));  // reading changes nothing
  EXPECT_EQ(Column("SELECT COUNT(*) FROM Technology"), std::vector<std::string>{"500"});
  db.Close();
  const auto damage = [&] {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096 * 3);
    const std::string garbage(4096, '\x5A');
    f.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
  };
  damage();  // behind the engine's back: the header still says nobody wrote
  // No write happened since the last check, so the damage goes unnoticed.
  EXPECT_NO_THROW(platform::db::RepairCompact(file));
  db.Open(ConnectString(file));
  // A write through the engine marks the file for checking again.
  db.ExecuteSQL("INSERT INTO [Standard] (Series) VALUES ('0iD')");
  db.Close();
  damage();
  EXPECT_THROW(platform::db::RepairCompact(file), DbException);
}

TEST(CreateDatabaseFile, AFailedSchemaLeavesNoFile) {
  Folder folder;
  const std::string file = (folder.path() / "new.mdb").string();
  // The second statement fails on a duplicate table name; the check below shows that the partly
  // made file is removed.
  EXPECT_THROW(platform::db::CreateDatabaseFile(file, {"CREATE TABLE A (x)", "CREATE TABLE A (y)"}), DbException);
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace

namespace {

TEST_F(TableFixture, AWorkTableIsPrivateKeepsTheCollationAndLocksNothing) {
  db.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('Old', 1)");
  // Copies Technology's columns under the new name, and the work table starts empty, since only
  // 'Steel' and 'STEEL' reach Technology later.
  db.CreateWorkTable("Technology", "TechnologyWork");
  db.BeginTrans();
  db.ExecuteSQL("INSERT INTO TechnologyWork (MaterialName, Height) VALUES ('Steel', 50)");
  db.ExecuteSQL("INSERT INTO TechnologyWork (MaterialName, Height) VALUES ('STEEL', 60)");
  // Another connection neither sees the work table nor waits for it, reading or writing.
  {
    Database other;
    // A one-second wait bound, so a blocked statement here would fail instead of hanging.
    other.SetQueryTimeout(1);
    other.Open(ConnectString(file));
    EXPECT_THROW(other.ExecuteSQL("DELETE FROM TechnologyWork"), DbException);
    // Succeeds while db still holds its transaction open, so writing to the work table took no
    // lock on the shared file.
    other.ExecuteSQL("BEGIN IMMEDIATE");
    other.ExecuteSQL("INSERT INTO Technology (MaterialName, Height) VALUES ('Other', 2)");
    // Ends the transaction opened by the raw BEGIN IMMEDIATE.
    other.CommitTrans();
  }
  db.CommitTrans();
  // Texts of the work table group without case, as the table's do.
  EXPECT_EQ(Column("SELECT MaterialName FROM TechnologyWork GROUP BY MaterialName").size(), 1u);
  // Takes the write lock before the replacing delete and insert, so they commit together.
  db.BeginWriteTrans();
  db.ExecuteSQL("DELETE FROM Technology");
  db.ExecuteSQL("INSERT INTO Technology SELECT * FROM TechnologyWork");
  db.CommitTrans();
  db.DropWorkTable("TechnologyWork");
  // 'Old' and 'Other' were deleted with the rest, leaving only the two rows copied from the work
  // table.
  EXPECT_EQ(Column("SELECT Height FROM Technology ORDER BY Height"), (std::vector<std::string>{"50", "60"}));
  EXPECT_THROW(db.ExecuteSQL("DELETE FROM TechnologyWork"), DbException);
  EXPECT_THROW(db.CreateWorkTable("Missing", "MissingWork"), DbException);
}

TEST_F(TableFixture, AConnectionWaitsOnceForALockAndThenFailsAtOnce) {
  Database waiting;
  waiting.SetQueryTimeout(1);
  waiting.Open(ConnectString(file));
  Database holder;
  holder.Open(ConnectString(file));
  // The holder keeps an exclusive lock until its Rollback below.
  holder.ExecuteSQL("BEGIN EXCLUSIVE");
  EXPECT_FALSE(waiting.WaitRanOut());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(Recordset(waiting).Open("SELECT * FROM Technology"), DbException);
  const auto firstWait = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(waiting.WaitRanOut());
  // The first blocked statement waits out the whole one-second bound.
  EXPECT_GE(firstWait, std::chrono::milliseconds(900));
  // The second statement does not wait the bound again.
  const auto second = std::chrono::steady_clock::now();
  EXPECT_THROW(Recordset(waiting).Open("SELECT * FROM Technology"), DbException);
  // Once the wait has run out, later statements on this connection fail without waiting again.
  EXPECT_LT(std::chrono::steady_clock::now() - second, std::chrono::milliseconds(900));
  holder.Rollback();
  // A new connection waits afresh and, the lock gone, reads.
  waiting.Open(ConnectString(file));
  EXPECT_FALSE(waiting.WaitRanOut());
  Recordset(waiting).Open("SELECT * FROM Technology");
}

}  // namespace
