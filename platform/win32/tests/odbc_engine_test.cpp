// The ODBC engine, shown under wine, whose odbc32 hands everything to unixODBC: a SQLite file
// through Debian's SQLite ODBC driver (tests/windows/run.sh registers it as "SQLite3" in a set-up
// folder of its own, ODBCSYSINI), and Access files, by their signature, through the Access
// driver's connect strings and the installer's repair and compact.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>
#include <vector>

#include "../db_driver_forced_connect.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"
#include "platform/environment.h"
#include "platform/files.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace std::string_view_literals;
using platform::db::Database;
using platform::db::DbException;
using platform::db::Recordset;

constexpr const char* kSetupLog = "WIRE_ODBC_SETUP_LOG";
constexpr const char* kAccessDriverKey = "SOFTWARE\\ODBC\\ODBCINST.INI\\Microsoft Access Driver (*.mdb, *.accdb)";

std::string OnaConnect(const std::string& file, const std::string& password) {
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + file + ";UID='';PWD=" + password;
}

std::string FanucConnect(const std::string& file, const std::string& password) {
  return "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb)};DSN=;PWD=" + password + ";DBQ=" + file;
}

bool UnderWine() { return GetProcAddress(GetModuleHandleA("ntdll.dll"), "wine_get_version") != nullptr; }

// The driver behind wine's odbc32 runs on the Unix side and opens Unix file names.
std::string UnixName(const std::string& path) {
  using UnixNameOf = char*(CDECL*)(const WCHAR*);
  const auto unixNameOf = reinterpret_cast<UnixNameOf>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "wine_get_unix_file_name")));
  const std::wstring wide = fs::path(path).wstring();
  char* name = unixNameOf ? unixNameOf(wide.c_str()) : nullptr;
  if (!name) return path;
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

std::string Content(const std::string& path) { return platform::ReadWholeFile(path).value_or("(unreadable)"); }

std::string ReasonOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const DbException& failure) {
    return failure.what();
  }
  return "no failure";
}

// A folder of its own per test: ctest runs them side by side.
struct OdbcFolder : ::testing::Test {
  testsupport::TempFolder temp;
  fs::path folder = temp.path();
  void SetUp() override {
    if (!UnderWine()) GTEST_SKIP() << "shown under wine with the SQLite ODBC driver registered in unixODBC";
  }
  std::string File(const char* name) const { return (folder / name).string(); }
};

// A SQLite file opened with the technology database's own connect string, sent to the SQLite
// driver by the test setting.
struct OdbcSQLiteDriver : OdbcFolder {
  std::string file;
  Database db;

  void SetUp() override {
    OdbcFolder::SetUp();
    if (IsSkipped()) return;
    file = File("tech.mdb");
    platform::db::CreateDatabaseFile(file, {"CREATE TABLE Technology (MachineName TEXT, Trim TEXT, Height REAL, "
                                            "NumberOfCuts INTEGER, Remark TEXT)"});
    platform::db::ForceOdbcConnect("DRIVER={SQLite3};Database=" + UnixName(file));
    db.Open(OnaConnect(file, "K7W"));
  }
  void TearDown() override {
    db.Close();
    platform::db::ForceOdbcConnect("");
    OdbcFolder::TearDown();
  }

  std::vector<std::string> Values(const std::string& sql, const std::string& column) {
    Recordset rs(db);
    std::vector<std::string> values;
    for (rs.Open(sql); !rs.IsEOF(); rs.MoveNext()) values.push_back(rs.GetFieldValue(column));
    return values;
  }
};

TEST_F(OdbcSQLiteDriver, ThePlugInsStatementsRunAsWrittenAndNumbersComeAsTheDriverPrintsThem) {
  ASSERT_TRUE(db.IsOpen());
  EXPECT_EQ(db.FileName(), file);
  for (const char* row : {"INSERT INTO Technology (MachineName, Trim, Height, NumberOfCuts) VALUES ('AX', 'T1', 50, 3)",
                          "INSERT INTO Technology (MachineName, Trim, Height, NumberOfCuts) VALUES ('AX', 'T1', 20, 2)",
                          "INSERT INTO Technology (MachineName, Trim, Height, NumberOfCuts) VALUES ('AX', 'T1', 50, 1)",
                          "INSERT INTO Technology (MachineName, Trim, Height, NumberOfCuts) VALUES ('BX', 'T1', 0.25, 1)"}) {
    db.ExecuteSQL(row);
    EXPECT_EQ(db.RowsChanged(), 1);
  }
  EXPECT_EQ(Values("SELECT Technology.Height FROM Technology WHERE (Technology.MachineName = 'AX' ) AND "
                   "(Technology.Trim = 'T1' ) GROUP BY Technology.Height",
                   "Height"),
            (std::vector<std::string>{"20.0", "50.0"}));
  EXPECT_EQ(Values("SELECT Technology.Height FROM Technology GROUP BY Technology.Height", "HEIGHT"),
            (std::vector<std::string>{"0.25", "20.0", "50.0"}));

  db.ExecuteSQL(" DELETE FROM Technology WHERE (Technology.MachineName = 'AX' ) AND (Technology.Height = 50 )");
  EXPECT_EQ(db.RowsChanged(), 2);
  db.ExecuteSQL(" DELETE FROM Technology WHERE (Technology.MachineName = 'none' )");
  EXPECT_EQ(db.RowsChanged(), 0);
  // No translation on the way: SQLite's driver refuses the Access form that the Access driver
  // takes (and the embedded engine's translation would have accepted).
  EXPECT_NE(ReasonOf([&] { db.ExecuteSQL(" DELETE * FROM Technology"); }).find("syntax error"), std::string::npos);
  EXPECT_EQ(Values("SELECT MachineName FROM Technology GROUP BY MachineName", "MachineName"),
            (std::vector<std::string>{"AX", "BX"}));
}

TEST_F(OdbcSQLiteDriver, FieldsAreReadByNameAndIndexInAnyOrder) {
  const std::string longRemark(10000, 'r');  // longer than one piece the driver hands out
  db.ExecuteSQL("INSERT INTO Technology VALUES ('AX', 'T1', 0.25, 3, NULL)");
  db.ExecuteSQL("INSERT INTO Technology VALUES ('BX', 'T2', 12.5, 1, '" + longRemark + "')");
  Recordset rs(db);
  rs.Open("SELECT * FROM Technology ORDER BY MachineName");
  ASSERT_TRUE(rs.IsOpen());
  ASSERT_EQ(rs.GetFieldCount(), 5);
  EXPECT_EQ(rs.GetFieldName(2), "Height");
  EXPECT_EQ(rs.GetFieldValue("NumberOfCuts"), "3");
  EXPECT_EQ(rs.GetFieldValue("height"), "0.25");
  EXPECT_EQ(rs.GetFieldValue(0), "AX");
  EXPECT_EQ(rs.GetFieldValue(0), "AX");
  EXPECT_EQ(rs.GetFieldValue("Remark"), "");  // NULL
  EXPECT_NE(ReasonOf([&] { rs.GetFieldValue("Missing"); }).find("no field named Missing"), std::string::npos);
  EXPECT_THROW(rs.GetFieldValue(5), DbException);
  rs.MoveNext();
  EXPECT_EQ(rs.GetFieldValue("Remark"), longRemark);
  EXPECT_EQ(rs.GetFieldValue("Trim"), "T2");
  rs.MoveNext();
  EXPECT_TRUE(rs.IsEOF());
  EXPECT_THROW(rs.GetFieldValue(0), DbException);
  rs.Open("SELECT Trim FROM Technology WHERE Trim = 'none'");
  EXPECT_TRUE(rs.IsEOF());
}

TEST_F(OdbcSQLiteDriver, TransactionsRollBackAndCommit) {
  db.BeginTrans();
  EXPECT_TRUE(db.InTransaction());
  db.ExecuteSQL("INSERT INTO Technology (MachineName) VALUES ('gone')");
  db.Rollback();
  EXPECT_FALSE(db.InTransaction());
  db.BeginTrans();
  db.ExecuteSQL("INSERT INTO Technology (MachineName) VALUES ('kept')");
  db.CommitTrans();
  EXPECT_FALSE(db.InTransaction());
  db.BeginTrans();
  db.ExecuteSQL("INSERT INTO Technology (MachineName) VALUES ('open at close')");
  db.Close();  // rolls the open transaction back
  platform::db::ForceOdbcConnect("");
  db.Open(OnaConnect(file, "K7W"));  // the embedded engine now: the file holds what the driver wrote
  EXPECT_EQ(Values("SELECT MachineName FROM Technology", "MachineName"), std::vector<std::string>{"kept"});
}

TEST_F(OdbcSQLiteDriver, FailuresCarryTheDriversReasonAndAMissingFileIsNotMade) {
  EXPECT_NE(ReasonOf([&] { Recordset(db).Open("SELECT * FROM Missing"); }).find("no such table"), std::string::npos);
  EXPECT_THROW(db.CommitTrans(), DbException);

  const std::string absent = File("absent.mdb");
  platform::db::ForceOdbcConnect("DRIVER={SQLite3};Database=" + UnixName(absent));
  Database other;
  EXPECT_NE(ReasonOf([&] { other.Open(OnaConnect(absent, "K7W")); }).find("unable to open database file"),
            std::string::npos);
  EXPECT_FALSE(other.IsOpen());
  EXPECT_FALSE(platform::FileExists(absent));
}

// Files that start like Access files, and a setup library standing in for the Access driver's.
struct OdbcAccessFiles : OdbcFolder {
  bool probeRegistered = false;

  void TearDown() override {
    if (probeRegistered) RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kAccessDriverKey, KEY_WOW64_64KEY, 0);
    platform::SetEnvironment(kSetupLog, "");
    OdbcFolder::TearDown();
  }

  std::string Write(const char* name, std::string_view signature) const {
    const std::string path = File(name);
    std::ofstream(path, std::ios::binary) << signature << std::string(2048 - signature.size(), '\0');
    return path;
  }

  // The installer finds a driver's setup library under its ODBCINST.INI key (wine reads
  // "Driver", Windows "Setup").
  void RegisterProbeAsAccessDriverSetup() {
    char exe[MAX_PATH];
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    const std::string probe = (fs::path(exe).parent_path() / "odbc_setup_probe.dll").string();
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, kAccessDriverKey, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_64KEY,
                              nullptr, &key, &disposition),
              ERROR_SUCCESS);
    // Only a key of our own is written to and removed again.
    probeRegistered = disposition == REG_CREATED_NEW_KEY;
    if (probeRegistered)
      for (const char* value : {"Driver", "Setup"})
        RegSetValueExA(key, value, 0, REG_SZ, reinterpret_cast<const BYTE*>(probe.c_str()),
                       static_cast<DWORD>(probe.size() + 1));
    RegCloseKey(key);
    ASSERT_TRUE(probeRegistered) << "an Access driver is installed here";
  }
};

TEST_F(OdbcAccessFiles, OpenThroughTheAccessDriverWithTheirConnectStringAndNoPasswordInTheReason) {
  struct Case {
    const char* file;
    std::string_view signature;
    std::string (*connect)(const std::string&, const std::string&);
    const char* driver;
  } cases[] = {
      {"tech.mdb", "\0\1\0\0Standard Jet DB"sv, OnaConnect, "MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)"},
      {"fanuc.mdb", "\0\1\0\0Standard Jet DB"sv, FanucConnect, "MICROSOFT ACCESS DRIVER (*.mdb)"},
      {"tech.accdb", "\0\1\0\0Standard ACE DB"sv, OnaConnect, "MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)"},
  };
  for (const Case& c : cases) {
    const std::string file = Write(c.file, c.signature);
    Database db;
    const std::string reason = ReasonOf([&] { db.Open(c.connect(file, "Secret7")); });
    // Only the driver manager could name the driver: the connect string went to it, not to the
    // embedded engine.
    EXPECT_NE(reason.find(c.driver), std::string::npos) << reason;
    EXPECT_NE(reason.find(file), std::string::npos) << reason;
    EXPECT_EQ(reason.find("Secret7"), std::string::npos) << reason;
    EXPECT_FALSE(db.IsOpen());
  }
}

TEST_F(OdbcAccessFiles, RepairAndCompactGoToTheInstallerWithThePassword) {
  const std::string file = Write("tech.mdb", "\0\1\0\0Standard Jet DB"sv);
  const std::string content = Content(file);
  // Without an Access driver the installer refuses and says why; the file stays as it was.
  const std::string refused = ReasonOf([&] { platform::db::RepairCompact(file, "Secret7"); });
  EXPECT_NE(refused.find(file), std::string::npos) << refused;
  EXPECT_EQ(refused.find("Secret7"), std::string::npos) << refused;
  EXPECT_EQ(Content(file), content);

  RegisterProbeAsAccessDriverSetup();
  const std::string log = File("setup.log");
  platform::SetEnvironment(kSetupLog, log);
  platform::db::RepairCompact(file, "Secret7");
  const std::string driver = "1|Microsoft Access Driver (*.mdb, *.accdb)|";
  EXPECT_EQ(Content(log),
            driver + "REPAIR_DB=" + file + "\n" + driver + "COMPACT_DB=" + file + " " + file + ";PWD=Secret7\n");

  // A SQLite file is the embedded engine's own: the installer hears nothing of it.
  const std::string sqlite = File("sqlite.mdb");
  platform::db::CreateDatabaseFile(sqlite, {"CREATE TABLE Technology (MachineName TEXT)"});
  platform::db::RepairCompact(sqlite, "Secret7");
  EXPECT_EQ(Content(log).find("sqlite.mdb"), std::string::npos);
}

}  // namespace
