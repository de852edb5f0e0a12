#include <cctype>
#include <string_view>

#include "db_engine.h"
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

// The value of one attribute of an ODBC connect string ("KEY=value;..."); braces protect ';'.
std::string ConnectAttribute(std::string_view connect, std::string_view key) {
  std::size_t start = 0;
  while (start <= connect.size()) {
    std::size_t end = start;
    int braces = 0;
    while (end < connect.size() && (connect[end] != ';' || braces > 0)) {
      if (connect[end] == '{') ++braces;
      if (connect[end] == '}' && braces > 0) --braces;
      ++end;
    }
    const std::string_view pair = connect.substr(start, end - start);
    const auto equals = pair.find('=');
    if (equals != std::string_view::npos && EqualsIgnoringCase(Trimmed(pair.substr(0, equals)), key))
      return std::string(pair.substr(equals + 1));
    start = end + 1;
  }
  return {};
}

// Runs one prepared statement to its end.
void StepToEnd(sqlite3* handle, sqlite3_stmt* statement) {
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
  }
  if (rc != SQLITE_DONE) {
    const std::string reason = sqlite3_errmsg(handle);
    sqlite3_finalize(statement);
    throw DbException(reason);
  }
  sqlite3_finalize(statement);
}

bool OnlyBlanksAndSemicolons(const char* text) {
  for (; *text; ++text)
    if (*text != ';' && !std::isspace(static_cast<unsigned char>(*text))) return false;
  return true;
}

}  // namespace

void ThrowEngineError(sqlite3* handle) {
  throw DbException(handle ? sqlite3_errmsg(handle) : "out of memory");
}

sqlite3* OpenEngine(const std::string& nativePath, int flags) {
  // The engine would wait on a FIFO in a database's place; only a regular file opens.
  if (!(flags & SQLITE_OPEN_CREATE) && (FileExists(nativePath) || DirectoryExists(nativePath)) &&
      !IsRegularFile(nativePath))
    throw DbException("not a regular file: " + nativePath);
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(nativePath.c_str(), &handle, flags, nullptr) != SQLITE_OK) {
    const std::string reason = handle ? sqlite3_errmsg(handle) : "out of memory";
    sqlite3_close_v2(handle);
    throw DbException(reason + ": " + nativePath);
  }
  RegisterTextCollation(handle);
  return handle;
}

void CloseEngine(sqlite3* handle) { sqlite3_close_v2(handle); }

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
  sqlite3* handle = OpenEngine(nativePath, SQLITE_OPEN_READWRITE);
  // The engine opens lazily; reading the schema now makes a file that is no database fail here.
  const int rc = sqlite3_exec(handle, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    const std::string reason = sqlite3_errmsg(handle);
    CloseEngine(handle);
    throw DbException(reason + ": " + nativePath);
  }
  // A page cache large enough for the indexes of a big import; the engine's default of 2 MB
  // would send most index updates of a large table back to the file system.
  sqlite3_exec(handle, "PRAGMA cache_size = -65536", nullptr, nullptr, nullptr);
  // The engine of this system takes no password; the connect string's PWD goes nowhere else.
  sqlite3_busy_timeout(handle, static_cast<int>(impl_->queryTimeout * 1000));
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

void Database::BeginTrans() { impl_->driver ? impl_->driver->BeginTrans() : ExecuteSQL("BEGIN"); }
void Database::CommitTrans() { impl_->driver ? impl_->driver->CommitTrans() : ExecuteSQL("COMMIT"); }
void Database::Rollback() { impl_->driver ? impl_->driver->Rollback() : ExecuteSQL("ROLLBACK"); }

bool Database::InTransaction() const {
  if (impl_->driver) return impl_->driver->InTransaction();
  return impl_->handle && sqlite3_get_autocommit(impl_->handle) == 0;
}

std::string DatabasePassword(const std::string& builtInDefault) {
  return GetEnvironment("WIRE_DB_PASSWORD").value_or(builtInDefault);
}

}  // namespace platform::db
