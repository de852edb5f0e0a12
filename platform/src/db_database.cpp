#include <algorithm>
#include <cctype>
#include <string_view>

#include "db_engine.h"
#include "db_wait.h"
#include "platform/db/sql_text.h"
#include "platform/environment.h"
#include "platform/files.h"

namespace platform::db {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The value of one attribute of an ODBC connect string ("KEY=value;..."). A value in braces
// ("DBQ={C:\a;b.mdb}") may hold ';', and "}}" inside it stands for one '}'.
std::string ConnectAttribute(std::string_view connect, std::string_view key) {
  std::size_t start = 0;
  while (start < connect.size()) {
    const auto equals = connect.find('=', start);
    const auto semicolon = connect.find(';', start);
    if (equals == std::string_view::npos || (semicolon != std::string_view::npos && semicolon < equals)) {
      if (semicolon == std::string_view::npos) break;
      start = semicolon + 1;
      continue;
    }
    const bool wanted = EqualsIgnoringCase(Trimmed(connect.substr(start, equals - start)), key);
    std::size_t at = equals + 1;
    std::string value;
    if (at < connect.size() && connect[at] == '{') {
      for (++at; at < connect.size(); ++at) {
        if (connect[at] == '}') {
          if (at + 1 < connect.size() && connect[at + 1] == '}') {
            value += '}';
            ++at;
            continue;
          }
          ++at;
          break;
        }
        value += connect[at];
      }
      const auto end = connect.find(';', at);
      start = end == std::string_view::npos ? connect.size() : end + 1;
    } else {
      const auto end = connect.find(';', at);
      value = std::string(connect.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
      start = end == std::string_view::npos ? connect.size() : end + 1;
    }
    if (wanted) return value;
  }
  return {};
}

// Runs one prepared statement to its end.
void StepToEnd(sqlite3* handle, sqlite3_stmt* statement) {
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const DbException failure(sqlite3_errmsg(handle), IsRejectedValues(sqlite3_extended_errcode(handle)));
    sqlite3_finalize(statement);
    throw failure;
  }
  sqlite3_finalize(statement);
}

bool OnlyBlanksAndSemicolons(const char* text) {
  for (; *text; ++text)
    if (*text != ';' && !std::isspace(static_cast<unsigned char>(*text))) return false;
  return true;
}

}  // namespace

bool IsRejectedValues(int resultCode) {
  switch (resultCode & 0xff) {
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
      return true;
    default:
      return false;
  }
}

void ThrowEngineError(sqlite3* handle) {
  if (!handle) throw DbException("out of memory");
  throw DbException(sqlite3_errmsg(handle), IsRejectedValues(sqlite3_extended_errcode(handle)));
}

sqlite3* OpenEngine(const std::string& nativePath, int flags, unsigned waitSeconds) {
  // The engine would wait on a FIFO in a database's place; only a regular file opens.
  if (!(flags & SQLITE_OPEN_CREATE) && (FileExists(nativePath) || DirectoryExists(nativePath)) &&
      !IsRegularFile(nativePath))
    throw DbException::OfFile("not a regular file", nativePath);
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(nativePath.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
    const std::string reason = handle ? sqlite3_errmsg(handle) : "out of memory";
    sqlite3_close_v2(handle);
    throw DbException::OfFile(reason, nativePath);
  }
  // Another connection's lock (a reader while we commit, a commit while we read) is waited for.
  InstallBusyWait(handle, WaitBoundSeconds(waitSeconds));
  RegisterTextCollation(handle);
  return handle;
}

void CloseEngine(sqlite3* handle) {
  if (!handle) return;
  sqlite3_close_v2(handle);
  RemoveBusyWait(handle);
}

Database::Database() : impl_(std::make_unique<Impl>()) {}

Database::~Database() { Close(); }

void Database::SetLoginTimeout(unsigned seconds) { impl_->loginTimeout = seconds; }
void Database::SetQueryTimeout(unsigned seconds) { impl_->queryTimeout = seconds; }

void Database::Open(const std::string& connectString) {
  Close();
  const std::string file = ConnectAttribute(connectString, "DBQ");
  if (Trimmed(file).empty()) throw DbException("no database file named in the connect string");
  const std::string nativePath = NativePath(file);
  if (auto driver = ConnectThroughDriver(connectString, nativePath, {impl_->loginTimeout, impl_->queryTimeout})) {
    impl_->driver = std::move(driver);
    impl_->fileName = nativePath;
    return;
  }
  // Opening never creates: a missing file is an error, as with the Access driver.
  sqlite3* handle = OpenEngine(nativePath, SQLITE_OPEN_READWRITE, impl_->queryTimeout);
  // The engine opens lazily; reading the schema now makes a file that is no database fail here.
  const int rc = sqlite3_exec(handle, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(handle);
    CloseEngine(handle);
    throw DbException::OfFile(reason, nativePath);
  }
  // A page cache large enough for the indexes of a big import; the engine's default of 2 MB
  // would send most index updates of a large table back to the file system.
  sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  // The engine of this system takes no password; the connect string's PWD goes nowhere else.
  impl_->handle = handle;
  impl_->fileName = nativePath;
}

bool Database::IsOpen() const { return impl_->handle != nullptr || impl_->driver != nullptr; }

void Database::Close() {
  // Either way an open transaction is rolled back.
  impl_->driver.reset();
  impl_->fileName.clear();
  if (!impl_->handle) return;
  impl_->inserts.Clear();
  CloseEngine(impl_->handle);
  impl_->handle = nullptr;
}

const std::string& Database::FileName() const { return impl_->fileName; }

void Database::ExecuteSQL(const std::string& sql) {
  if (impl_->driver) return impl_->driver->Execute(sql);
  if (!impl_->handle) throw DbException("the database is not open");
  if (impl_->inserts.TryExecute(impl_->handle, sql)) return;
  const std::string text = FromAccessDialect(sql);
  sqlite3_stmt* statement = nullptr;
  const char* tail = nullptr;
  if (sqlite3_prepare_v2(impl_->handle, text.c_str(), -1, &statement, &tail) != SQLITE_OK)
    ThrowEngineError(impl_->handle);
  if (!statement) throw DbException("the statement is empty");
  if (!OnlyBlanksAndSemicolons(tail)) {
    sqlite3_finalize(statement);
    throw DbException("characters found after the end of the statement");
  }
  StepToEnd(impl_->handle, statement);
}

long long Database::RowsChanged() const {
  if (impl_->driver) return impl_->driver->RowsChanged();
  return impl_->handle ? sqlite3_changes64(impl_->handle) : 0;
}

void Database::BeginWriteTrans() {
  if (impl_->driver) return impl_->driver->BeginTrans();
  // The changes stay in memory up to the commit: written to the file before it, they would
  // take the lock that refuses readers as soon as the page cache fills.
  ExecuteSQL("PRAGMA cache_spill = OFF");
  try {
    ExecuteSQL("BEGIN IMMEDIATE");
  } catch (const DbException&) {
    ExecuteSQL("PRAGMA cache_spill = ON");
    throw;
  }
}

bool Database::FileMoved() const {
  if (!impl_->handle) return false;
  int moved = 0;
  if (sqlite3_file_control(impl_->handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) return false;
  return moved != 0;
}

bool Database::WaitRanOut() const { return impl_->handle && BusyWaitRanOut(impl_->handle); }

void Database::BeginTrans() { impl_->driver ? impl_->driver->BeginTrans() : ExecuteSQL("BEGIN"); }
void Database::CommitTrans() {
  if (impl_->driver) return impl_->driver->CommitTrans();
  ExecuteSQL("COMMIT");
  ExecuteSQL("PRAGMA cache_spill = ON");
}

void Database::Rollback() {
  if (impl_->driver) return impl_->driver->Rollback();
  ExecuteSQL("ROLLBACK");
  ExecuteSQL("PRAGMA cache_spill = ON");
}

bool Database::InTransaction() const {
  if (impl_->driver) return impl_->driver->InTransaction();
  return impl_->handle && sqlite3_get_autocommit(impl_->handle) == 0;
}

void Database::CreateWorkTable(const std::string& table, const std::string& workTable) {
  if (impl_->driver) {
    // The driver keeps no tables private to a connection: the work table lives in the file.
    try {
      impl_->driver->Execute("DROP TABLE " + workTable);
    } catch (const DbException&) {
      // There was none.
    }
    impl_->driver->Execute("SELECT * INTO " + workTable + " FROM " + table + " WHERE 1 = 0");
    return;
  }
  if (!impl_->handle) throw DbException("the database is not open");
  sqlite3_stmt* statement = nullptr;
  const char* definitionQuery =
      "SELECT sql FROM main.sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE";
  if (sqlite3_prepare_v2(impl_->handle, definitionQuery, -1, &statement, nullptr) != SQLITE_OK)
    ThrowEngineError(impl_->handle);
  sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
  std::string definition;
  if (sqlite3_step(statement) == SQLITE_ROW) definition = ColumnText(statement, 0);
  sqlite3_finalize(statement);
  const auto columns = definition.find('(');
  if (columns == std::string::npos) throw DbException("no such table: " + table);
  // The temporary schema lives in the connection's own file, not in the database file.
  ExecuteSQL("DROP TABLE IF EXISTS temp." + workTable);
  ExecuteSQL("CREATE TEMP TABLE " + workTable + " " + definition.substr(columns));
  // As large a page cache as the database's own.
  ExecuteSQL("PRAGMA temp.cache_size = -65536");
}

void Database::DropWorkTable(const std::string& workTable) {
  if (impl_->driver) return impl_->driver->Execute("DROP TABLE " + workTable);
  impl_->inserts.Clear();
  ExecuteSQL("DROP TABLE IF EXISTS temp." + workTable);
}

std::string ConnectStringValue(std::string_view value) {
  const bool plain = value.find_first_of(";{}") == std::string_view::npos &&
                     (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (plain) return std::string(value);
  std::string quoted = "{";
  for (char c : value) {
    quoted += c;
    if (c == '}') quoted += '}';
  }
  return quoted + "}";
}

std::string DatabasePassword(const std::string& builtInDefault) {
  return GetEnvironment("WIRE_DB_PASSWORD").value_or(builtInDefault);
}

}  // namespace platform::db
