/*
 * Reads the rows of a query one at a time and hands out each column as text, either from the
 * embedded engine's prepared statement or from a driver connection's rows. Open picks the source
 * by whether the database holds a driver, then steps to the first row, so IsEOF is already true
 * for an empty result. MoveNext steps on, and Close frees and resets everything; Close runs before
 * every reopen and in the destructor. The column names are read once at opening and serve both the
 * field count and the lookup by name.
 */
#include "platform/db/recordset.h"

#include <cctype>
#include <vector>

#include "db_engine.h"
#include "db_grouped_seek.h"
#include "platform/db/sql_text.h"
#include "platform/strings.h"

namespace platform::db {

// The rows come from the embedded engine's statement or, on a driver connection, from the
// driver's rows; exactly one of the two is set while the record set is open.
struct Recordset::Impl {
  Database& database;
  sqlite3_stmt* statement = nullptr;
  std::unique_ptr<DriverRows> rows;
  // True whenever no row is current: before opening, after the last row, after a failed step and
  // after Close.
  bool atEnd = true;
  std::vector<std::string> names;

  explicit Impl(Database& owner) : database(owner) {}

  bool IsOpen() const { return statement || rows; }

  void OpenOnEngine(const std::string& sql) {
    sqlite3* handle = database.impl_->handle;
    if (!handle) throw DbException("the database is not open");
    std::string text = FromAccessDialect(sql);
    // When GroupedSeekForm yields a text, that text is prepared in place of the rewritten
    // statement.
    if (auto seeks = GroupedSeekForm(handle, text)) text = std::move(*seeks);
    if (sqlite3_prepare_v2(handle, text.c_str(), -1, &statement, nullptr) != SQLITE_OK) ThrowEngineError(handle);
    // Preparing succeeds with no statement when the text holds only blanks or comments.
    if (!statement) throw DbException("the statement is empty");
    const int count = sqlite3_column_count(statement);
    for (int i = 0; i < count; ++i) names.emplace_back(sqlite3_column_name(statement, i));
  }

  // The driver takes the statement as written: it speaks the Access dialect itself.
  void OpenOnDriver(DriverConnection& driver, const std::string& sql) {
    rows = driver.Query(sql);
    names = rows->ColumnNames();
  }

  // On the engine, a row leaves atEnd untouched, so Open must clear it before the first step. An
  // error marks the end before throwing, so a failed step leaves no current row.
  void Step() {
    if (rows) {
      atEnd = !rows->Next();
      return;
    }
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return;
    atEnd = true;
    if (rc != SQLITE_DONE) ThrowEngineError(sqlite3_db_handle(statement));
  }

  void RequireRow() const {
    if (!IsOpen()) throw DbException("the record set is not open");
    if (atEnd) throw DbException("no current row");
  }

  std::string Column(int index) const {
    return rows ? rows->Value(index) : ColumnText(statement, index);
  }
};

// NULL comes back as empty text, just like an empty string. Text and blobs keep their byte count,
// so embedded zero bytes survive.
std::string ColumnText(sqlite3_stmt* statement, int column) {
  switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
      return {};
    case SQLITE_INTEGER:
      return Format("%lld", static_cast<long long>(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT:
      return AccessNumberText(sqlite3_column_double(statement, column));
    default: {
      const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
      return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                   : std::string();
    }
  }
}

Recordset::Recordset(Database& database) : impl_(std::make_unique<Impl>(database)) {}

Recordset::~Recordset() { Close(); }

void Recordset::Open(const std::string& sql) {
  // Closing first frees the statement or rows of a previous query before the set is reopened.
  Close();
  try {
    if (DriverConnection* driver = impl_->database.impl_->driver.get())
      impl_->OpenOnDriver(*driver, sql);
    else
      impl_->OpenOnEngine(sql);
    // Step only ever sets atEnd, so it is cleared here for the first row to count.
    impl_->atEnd = false;
    impl_->Step();
  } catch (...) {
    Close();
    throw;
  }
}

bool Recordset::IsOpen() const { return impl_->IsOpen(); }

bool Recordset::IsEOF() const { return impl_->atEnd; }

void Recordset::MoveNext() {
  impl_->RequireRow();
  impl_->Step();
}

void Recordset::Close() {
  if (impl_->statement) sqlite3_finalize(impl_->statement);
  impl_->statement = nullptr;
  impl_->rows.reset();
  impl_->atEnd = true;
  impl_->names.clear();
}

int Recordset::GetFieldCount() const { return static_cast<int>(impl_->names.size()); }

std::string Recordset::GetFieldName(int index) const {
  if (index < 0 || index >= GetFieldCount()) throw DbException(Format("no field %d in the record set", index));
  return impl_->names[static_cast<std::size_t>(index)];
}

std::string Recordset::GetFieldValue(int index) const {
  impl_->RequireRow();
  if (index < 0 || index >= GetFieldCount()) throw DbException(Format("no field %d in the record set", index));
  return impl_->Column(index);
}

std::string Recordset::GetFieldValue(const std::string& name) const {
  impl_->RequireRow();
  // Names match without regard to ASCII case; when two columns share a name, the first one wins.
  for (std::size_t i = 0; i < impl_->names.size(); ++i)
    if (sqlite3_stricmp(impl_->names[i].c_str(), name.c_str()) == 0) return impl_->Column(static_cast<int>(i));
  throw DbException("no field named " + name + " in the record set");
}

}  // namespace platform::db
