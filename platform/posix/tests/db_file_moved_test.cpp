// A database file replaced at its path while open: POSIX systems allow it (Windows refuses to
// replace a file that is open), and the connection tells.
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "platform/db/database.h"

namespace {
namespace fs = std::filesystem;

TEST(DatabaseFileMoved, AFileReplacedAtItsPathIsToldFromTheOneOpened) {
  const fs::path folder = fs::temp_directory_path() / ("platform_moved_" + std::to_string(::getpid()));
  fs::create_directories(folder);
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
  fs::remove_all(folder);
}

}  // namespace
