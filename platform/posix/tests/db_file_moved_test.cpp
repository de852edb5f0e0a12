// A database file replaced at its path while open: POSIX systems allow it (Windows refuses to
// replace a file that is open), and the connection tells.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/db/database.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;

TEST(DatabaseFileMoved, AFileReplacedAtItsPathIsToldFromTheOneOpened) {
  const testsupport::TempFolder temp;
  const fs::path& folder = temp.path();
  const std::string file = (folder / "tech.mdb").string();
  platform::db::CreateDatabaseFile(file, {"CREATE TABLE Technology (Height REAL)"});
  {
    platform::db::Database db;
    db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + file + ";UID='';PWD=K7W");
    EXPECT_FALSE(db.FileMoved());
    const fs::path copy = folder / "copy.mdb";
    fs::copy_file(file, copy);
    fs::rename(copy, file);
    EXPECT_TRUE(db.FileMoved());
    db.Close();
    EXPECT_FALSE(db.FileMoved());
    // Removed altogether.
    db.Open("ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" + file + ";UID='';PWD=K7W");
    fs::remove(file);
    EXPECT_TRUE(db.FileMoved());
  }
}

}  // namespace
