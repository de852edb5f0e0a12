// Whole-file work on database files: repair and compact (by the drivers' installer where the
// system has one for the file, else the embedded engine's check and compaction standing in for
// it), and the creation of a new file from its schema.
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "db_engine.h"
#include "platform/files.h"

namespace platform::db {
namespace {

long long PragmaNumber(sqlite3* handle, const char* pragma) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) != SQLITE_OK) ThrowEngineError(handle);
  const long long value = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
  sqlite3_finalize(statement);
  return value;
}

// The first complaint of the engine's structure check, or empty when the file is sound.
std::string FirstDamage(sqlite3* handle) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &statement, nullptr) != SQLITE_OK)
    ThrowEngineError(handle);
  std::string damage;
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    damage = ColumnText(statement, 0);
    if (damage == "ok") damage.clear();
  } else if (rc != SQLITE_DONE) {
    damage = sqlite3_errmsg(handle);
  }
  sqlite3_finalize(statement);
  return damage;
}

// The file change counter of the database header: the engine counts every write transaction
// there (the file is kept in rollback-journal mode, which maintains it).
std::uint32_t FileChangeCounter(const std::string& nativePath) {
  const FileBytes file = ReadFileStart(nativePath, 28);
  unsigned char bytes[4] = {};
  for (std::size_t i = 0; i < 4 && 24 + i < file.bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(file.bytes[24 + i]);
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

void Execute(sqlite3* handle, const std::string& sql) {
  if (sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) ThrowEngineError(handle);
}

// Closes the connection when the scope ends, also by an exception.
struct EngineGuard {
  sqlite3* handle;
  ~EngineGuard() { CloseEngine(handle); }
};

}  // namespace

// A file found sound is marked by its user version set to the change counter that the marking
// itself leaves behind. While the two agree nobody has written to the file since, and the check,
// which reads every page, is skipped: closing a dialog that only read a large file stays cheap.
void RepairCompact(const std::string& path, const std::string& password) {
  const std::string nativePath = NativePath(path);
  if (!FileExists(nativePath)) return;
  if (RepairCompactThroughDriver(nativePath, password)) return;
  EngineGuard engine{OpenEngine(nativePath, SQLITE_OPEN_READWRITE)};
  const auto verifiedAt = static_cast<std::uint32_t>(PragmaNumber(engine.handle, "PRAGMA user_version"));
  bool changed = false;
  if (verifiedAt != FileChangeCounter(nativePath)) {
    const std::string damage = FirstDamage(engine.handle);
    if (!damage.empty()) throw DbException::OfFile(damage, nativePath);
    changed = true;
  }
  // Rewriting the file is worth it only when pages stand empty.
  if (PragmaNumber(engine.handle, "PRAGMA freelist_count") > 0) {
    Execute(engine.handle, "VACUUM");
    changed = true;
  }
  if (changed) {
    const std::uint32_t next = FileChangeCounter(nativePath) + 1;
    Execute(engine.handle, "PRAGMA user_version = " + std::to_string(static_cast<std::int32_t>(next)));
  }
}

void CreateDatabaseFile(const std::string& path, const std::vector<std::string>& statements) {
  const std::string nativePath = NativePath(path);
  const std::string temporary = nativePath + ".creating";
  RemoveFile(temporary);
  try {
    {
      EngineGuard engine{OpenEngine(temporary, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)};
      Execute(engine.handle, "BEGIN");
      for (const auto& statement : statements) Execute(engine.handle, statement);
      Execute(engine.handle, "COMMIT");
    }
    std::error_code error;
    std::filesystem::rename(temporary, nativePath, error);
    if (error) throw DbException::OfFile(error.message(), nativePath);
  } catch (...) {
    RemoveFile(temporary);
    RemoveFile(temporary + "-journal");
    throw;
  }
}

}  // namespace platform::db
