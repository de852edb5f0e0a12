#pragma once
// What the database layer's sources share about the embedded engine. Private to platform/.
#include <sqlite3.h>

#include <memory>
#include <string>

#include "db_driver.h"
#include "db_insert_cache.h"
#include "platform/db/database.h"

namespace platform::db {

// An open connection has either the embedded engine's handle or a driver connection.
struct Database::Impl {
  sqlite3* handle = nullptr;
  std::unique_ptr<DriverConnection> driver;
  std::string fileName;
  unsigned loginTimeout = 0;
  unsigned queryTimeout = 0;
  InsertCache inserts;
};

// True for the result codes that refuse one statement's values (constraint, type, size)
// rather than report a failure of the database itself.
bool IsRejectedValues(int resultCode);
// Throws DbException with the engine's reason for the last failure on handle.
[[noreturn]] void ThrowEngineError(sqlite3* handle);
// Opens a file with the engine (flags as sqlite3_open_v2), makes it wait for other connections'
// locks (waitSeconds, or the layer's bound when 0) and installs the text collation.
sqlite3* OpenEngine(const std::string& nativePath, int flags, unsigned waitSeconds = 0);
void CloseEngine(sqlite3* handle);
// Installs kTextCollation on a connection.
void RegisterTextCollation(sqlite3* handle);
// The current row's column as the Access driver prints it.
std::string ColumnText(sqlite3_stmt* statement, int column);

}  // namespace platform::db
