#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"

namespace axtech {

// The where list: complete conditions on single columns, combined with AND in list order.
using WhereList = std::vector<std::string>;

enum class ValueKind { Text, Number };

// One where entry: "Column = 'value'" for a text (apostrophes doubled), "Column = value" for a
// number. A number value that is no number is quoted like a text, so it can only fail to match.
std::string WhereEntry(const std::string& column, const std::string& value, ValueKind kind);

// The plug-in's door to its technology database. Its own members report a failure as false, with
// the reason in LastFailure(); the connection GetDatabase() hands out for reading and writing
// throws DbException, as every connection does, to the caller that uses it. Such callers catch
// it where it is reported once: the dialog with ShowDatabaseFailure (its handler guard, its
// start), the import in its pass, which ends as failed and rolls back.
class DBSet {
 public:
  DBSet();
  virtual ~DBSet();
  DBSet(const DBSet&) = delete;
  DBSet& operator=(const DBSet&) = delete;

  // Opens the database file; false when the file is missing or does not open. A connection
  // already open on that very file is kept (reopening would only wait for a lock once more);
  // one open on another file is closed first.
  bool OpenDB(const std::string& path);
  void CloseDB();
  // Closes the connection, then checks and compacts the file; false only when it is missing.
  // Nothing is done to a file that this wrapper could not open, or whose lock its connection
  // gave up waiting for: a database it could not use is left alone, and not waited for again.
  bool RepairCompactDB(const std::string& path);
  // Appends a SELECT on the table to sql: grouped by the column when grouped and the column is
  // given, restricted by the where list, ordered by the order column when given. Always true.
  bool BuildSQL(const std::string& table, std::string& sql, bool grouped, const std::string& column,
                const WhereList& where, const std::string& orderColumn);
  // Appends the grouped values of the column under the where list; false on a database error.
  bool GetColumnValues(std::vector<std::string>& values, const std::string& table, const std::string& column,
                       const WhereList& where);
  // Deletes the rows under the where list (all rows with an empty list); false on a database error.
  bool DeleteRecords(const std::string& table, const WhereList& where);
  platform::db::Database& GetDatabase() { return *database_; }
  bool IsOpen() const { return open_; }
  // Why the last member that reported false failed: the missing file or the database's reason
  // (never the password).
  const platform::db::DbException& LastFailure() const { return lastFailure_; }

 private:
  std::unique_ptr<platform::db::Database> database_;
  bool open_ = false;
  bool unusable_ = false;  // the last open failed, or the connection gave up waiting
  platform::db::DbException lastFailure_{""};
  std::uint32_t loginTimeout_ = 0;
  std::uint32_t queryTimeout_ = 0;
};

}  // namespace axtech
