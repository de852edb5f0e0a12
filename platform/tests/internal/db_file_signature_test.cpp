// The engine is picked by the signature at the file's start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string_view>

#include "../../src/db_file_signature.h"
#include "platform/db/database.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using namespace std::string_view_literals;
using platform::db::DatabaseFileKind;

TEST(DatabaseFileSignature, TellsSQLiteJetAndAceFilesFromEverythingElse) {
  const testsupport::TempFolder temp;
  const fs::path& folder = temp.path();
  const std::string sqlite = (folder / "made.mdb").string();
  platform::db::CreateDatabaseFile(sqlite, {"CREATE TABLE Technology (MachineName TEXT)"});
  EXPECT_EQ(platform::db::KindOfDatabaseFile(sqlite), DatabaseFileKind::SQLite);

  const struct {
    std::string_view start;
    DatabaseFileKind kind;
  } cases[] = {
      {"\0\1\0\0Standard Jet DB\0\1\0\0"sv, DatabaseFileKind::Jet},
      {"\0\1\0\0Standard ACE DB\0\2\0\0"sv, DatabaseFileKind::Ace},
      {"SQLite format 3\0\x10\0"sv, DatabaseFileKind::SQLite},
      {"SQLite format 3 but text"sv, DatabaseFileKind::Other},
      {"Standard Jet DB"sv, DatabaseFileKind::Other},
      {"\0\1\0\0Standard Jet"sv, DatabaseFileKind::Other},
      {"\0\1\0\0standard jet db"sv, DatabaseFileKind::Other},
      {""sv, DatabaseFileKind::Other},
  };
  for (const auto& c : cases) {
    const std::string file = (folder / "start.bin").string();
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.start;
    EXPECT_EQ(platform::db::KindOfDatabaseFile(file), c.kind) << testing::PrintToString(std::string(c.start));
  }
  EXPECT_EQ(platform::db::KindOfDatabaseFile((folder / "absent.mdb").string()), DatabaseFileKind::Other);
}

}  // namespace
