/*
 * Wraps the connection to the technology database. OpenDB checks the path, then keeps or replaces
 * the current connection, and records a failure in lastFailure_ instead of throwing. The query
 * helpers build SQL text from a table, a where list and columns, run it, and report errors the
 * same way. unusable_ is set when an open fails or a wait runs out at close, and it makes
 * RepairCompactDB leave the file alone. The destructor closes the connection.
 */
#include "db_set.h"

#include "platform/db/recordset.h"
#include "platform/db/sql_text.h"
#include "platform/files.h"

namespace axtech {

namespace {

using platform::db::DbException;

// Whether anything (a file or a folder) is at the path, as reading its attributes tells.
bool SomethingAt(const std::string& path) {
  // A file or a folder counts as something at the path.
  return platform::FileExists(path) || platform::DirectoryExists(path);
}

// The built-in password of the technology database; a setting may replace it.
constexpr const char* kBuiltInPassword = "K7W";

// " WHERE (table.entry ) AND (table.entry ) ...", or nothing for an empty list.
void AppendWhere(std::string& sql, const std::string& table, const WhereList& where) {
  // An empty list adds nothing, so the statement covers every row.
  if (where.empty()) return;
  sql += " WHERE";
  sql += " (";
  for (std::size_t i = 0; i < where.size(); ++i) {
    // Entries "A = 1" and "B = 'x'" on table T give " WHERE (T.A = 1 ) AND (T.B = 'x' )".
    if (i > 0) sql += " AND (";
    sql += table + "." + where[i] + " )";
  }
}

}  // namespace

std::string WhereEntry(const std::string& column, const std::string& value, ValueKind kind) {
  // ("Cuts","3",Number) gives "Cuts = 3"; ("Cuts","3a",Number) falls back to a quoted text
  // literal.
  if (kind == ValueKind::Number && platform::db::IsSqlNumber(value)) return column + " = " + value;
  return column + " = " + platform::db::SqlTextLiteral(value);
}

DBSet::DBSet() : database_(std::make_unique<platform::db::Database>()) {}

DBSet::~DBSet() { CloseDB(); }

bool DBSet::OpenDB(const std::string& path) {
  // Clears the previous failure, so LastFailure describes this call only.
  lastFailure_ = DbException("");
  if (!SomethingAt(path)) {
    lastFailure_ = DbException::OfFile("the database file does not exist", path);
    return false;
  }
  // The open file name is compared with the native form of the path; a file moved since it was
  // opened forces a reopen.
  if (open_ && database_->IsOpen() && database_->FileName() == platform::NativePath(path) &&
      !database_->FileMoved())
    return true;
  if (open_) CloseDB();
  // A new attempt clears the mark; the catch below sets it again if the open throws.
  unusable_ = false;
  try {
    database_->SetLoginTimeout(loginTimeout_);
    database_->SetQueryTimeout(queryTimeout_);
    // The path is quoted where it holds ';', so the whole of it names the file.
    const std::string sOpenDB = "ODBC;DRIVER={MICROSOFT ACCESS DRIVER (*.mdb, *.accdb)};DSN=;DBQ=" +
                                platform::db::ConnectStringValue(path) + ";UID='';PWD=" +
                                platform::db::DatabasePassword(kBuiltInPassword);
    // A failure here throws DbException, which the catch below records.
    database_->Open(sOpenDB);
  } catch (const DbException& failure) {
    lastFailure_ = failure;
    unusable_ = true;
    return false;
  }
  open_ = true;
  return true;
}

void DBSet::CloseDB() {
  // A connection that gave up waiting marks the database unusable before it closes, and
  // RepairCompactDB then respects that mark.
  if (database_->WaitRanOut()) unusable_ = true;
  database_->Close();
  open_ = false;
}

bool DBSet::RepairCompactDB(const std::string& path) {
  if (!SomethingAt(path)) return false;
  if (database_->IsOpen()) CloseDB();
  // Returns true although nothing was done; only a missing file reports false.
  if (unusable_) return true;
  try {
    platform::db::RepairCompact(path, platform::db::DatabasePassword(kBuiltInPassword));
  } catch (const DbException&) {
    // As with the installer, a failed repair or compact goes unnoticed.
  }
  return true;
}

bool DBSet::BuildSQL(const std::string& table, std::string& sql, bool grouped, const std::string& column,
                     const WhereList& where, const std::string& orderColumn) {
  // Grouping needs a column; grouped with an empty column gives SELECT *.
  const bool groupedByColumn = grouped && !column.empty();
  sql += groupedByColumn ? "SELECT " + table + "." + column : std::string("SELECT *");
  sql += " FROM " + table;
  AppendWhere(sql, table, where);
  if (groupedByColumn) sql += " GROUP BY " + table + "." + column;
  if (!orderColumn.empty()) sql += " ORDER BY " + table + "." + orderColumn;
  return true;
}

bool DBSet::GetColumnValues(std::vector<std::string>& values, const std::string& table, const std::string& column,
                            const WhereList& where) {
  try {
    std::string sSQL;
    // Grouping by the column returns each distinct value once.
    BuildSQL(table, sSQL, true, column, where, "");
    platform::db::Recordset myRecSet(*database_);
    myRecSet.Open(sSQL);
    // Values are added after whatever the vector already holds.
    for (; !myRecSet.IsEOF(); myRecSet.MoveNext()) values.push_back(myRecSet.GetFieldValue(column));
  } catch (const DbException& failure) {
    lastFailure_ = failure;
    return false;
  }
  return true;
}

bool DBSet::DeleteRecords(const std::string& table, const WhereList& where) {
  // The where list is appended after the table; with no entries, every row is deleted.
  std::string sSQLExecute = " DELETE * FROM " + table;
  AppendWhere(sSQLExecute, table, where);
  try {
    database_->ExecuteSQL(sSQLExecute);
  } catch (const DbException& failure) {
    lastFailure_ = failure;
    return false;
  }
  return true;
}

}  // namespace axtech
