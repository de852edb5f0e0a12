#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db_exception.h"
#include "platform/api.h"

// The technology databases. The file's signature picks the engine: an Access file (.mdb, .accdb)
// goes to the Access ODBC driver where the system has one (Windows), which takes the statements
// and prints the values itself; every other file is opened by an embedded SQL engine standing in
// for the Access driver, to which the Access-dialect statements are translated on the way.
// Every failure throws DbException with the engine's reason; the password never appears in one.
namespace platform::db {

// The collation of every text column: case-insensitive over the code page's letters, accented
// ones included, as Access compares and groups texts.
inline constexpr const char* kTextCollation = "ANSI_NOCASE";

class PLATFORM_API Database {
 public:
  Database();
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Seconds. The query timeout bounds the wait for another connection's lock; zero means the
  // layer's own bound (30 s, or WIRE_DB_WAIT_SECONDS). Taken by the next Open.
  void SetLoginTimeout(unsigned seconds);
  void SetQueryTimeout(unsigned seconds);

  // Opens the existing database file named by "DBQ=" of an ODBC connect string
  // ("ODBC;DRIVER={...};DSN=;DBQ=C:\path\file.mdb;UID='';PWD=..."; a value in braces,
  // "DBQ={C:\a;b.mdb}", may hold ';'). Closes an open one first.
  // An Access file goes to the driver with this connect string (less its "ODBC;").
  // A missing file or one that is not a database throws.
  void Open(const std::string& connectString);
  bool IsOpen() const;
  // Closes; record sets still open on this connection must be closed first.
  void Close();
  // The file of the open connection (native form), empty when closed.
  const std::string& FileName() const;

  // Runs one statement without a result set (INSERT, DELETE, UPDATE, CREATE ...).
  // A repeated INSERT of the same table and column list reuses one prepared statement.
  void ExecuteSQL(const std::string& sql);
  // Rows changed by the last statement.
  long long RowsChanged() const;

  void BeginTrans();
  // Begins a transaction that holds the database's write lock from its start (waiting once for
  // it), so that what it reads stays what it changes until the commit.
  void BeginWriteTrans();
  void CommitTrans();
  void Rollback();
  bool InTransaction() const;

  // Whether the file that was opened is no longer at its path (deleted, moved or replaced by
  // another file) where the system can tell; its rows then went to a file nobody will open.
  bool FileMoved() const;
  // Whether this connection has given up waiting for another connection's lock: it waits once,
  // and every later lock it meets fails at once.
  bool WaitRanOut() const;

  // A work table: an empty table with the columns of `table` (types and text collation
  // included, no indexes) that only this connection sees. Filling it takes no lock on the
  // database file, so other connections read and write as usual meanwhile. An earlier work table
  // of that name is replaced. Dropped by DropWorkTable or when the connection closes.
  void CreateWorkTable(const std::string& table, const std::string& workTable);
  void DropWorkTable(const std::string& workTable);

 private:
  friend class Recordset;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Checks the file's integrity and compacts it onto itself (only when it has free space to give
// back). Nothing happens to a file that is not there; a damaged file throws with the reason.
// A file is checked only when it was written since its last check (its user version records it),
// so repairing a large file that was only read costs next to nothing.
// An Access file, where the system has the Access driver, is repaired and then compacted onto
// itself by the ODBC installer, the compaction with the password; a failure throws with the
// installer's reason.
PLATFORM_API void RepairCompact(const std::string& path, const std::string& password = {});

// Creates a new database file at path from schema statements (CREATE TABLE, CREATE INDEX ...):
// built under a temporary name in the same folder and renamed over path when complete, so a
// failure never leaves a half-built file. An existing file at path is replaced.
PLATFORM_API void CreateDatabaseFile(const std::string& path, const std::vector<std::string>& statements);

// A value for an ODBC connect string: as it is, or in braces ("}" doubled) when it holds ';',
// a brace or blanks at its ends, so that the whole value stays one attribute.
PLATFORM_API std::string ConnectStringValue(std::string_view value);

// The built-in database password: the environment variable WIRE_DB_PASSWORD when set, else
// the given default. Handed to the engine where it takes one; never logged or shown.
PLATFORM_API std::string DatabasePassword(const std::string& builtInDefault);

}  // namespace platform::db
