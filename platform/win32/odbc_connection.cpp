/*
 * Implements the driver interface over ODBC. OdbcConnection allocates the environment and
 * connection handles into one OdbcHandles, which every Statement also holds. The connection is
 * therefore disconnected and freed only after the OdbcConnection and every open OdbcRows are gone.
 * Execute takes a fresh statement handle per call and frees it on return, while Query's OdbcRows
 * keeps its handle until it is destroyed. Driver failures are turned into DbException by Reason
 * and ThrowReason. Transactions switch autocommit off in BeginTrans and back on after a successful
 * commit or rollback.
 */
#include "odbc_connection.h"

#include <windows.h>
#include <sql.h>
#include <sqlext.h>

#include <cstdint>
#include <vector>

#include "platform/db/db_exception.h"

// The ANSI entry points without suffix: wine's odbc32 has SQLDriverConnect but no working
// SQLDriverConnectA, and texts are the code page's 8-bit ones anyway.
namespace platform::db {

struct OdbcHandles {
  SQLHENV environment = SQL_NULL_HENV;
  SQLHDBC connection = SQL_NULL_HDBC;
  // Set only after SQLDriverConnect succeeds, so a half-built connection is freed without a
  // disconnect.
  bool connected = false;

  OdbcHandles() = default;
  OdbcHandles(const OdbcHandles&) = delete;
  OdbcHandles& operator=(const OdbcHandles&) = delete;
  ~OdbcHandles() {
    if (connected) {
      // An open transaction is rolled back, as when the embedded engine closes.
      SQLEndTran(SQL_HANDLE_DBC, connection, SQL_ROLLBACK);
      SQLDisconnect(connection);
    }
    // The connection handle is freed before the environment it was allocated from.
    if (connection != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, connection);
    if (environment != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, environment);
  }
};

namespace {

// The ODBC calls take a non-const pointer. They are given texts ending at their zero (SQL_NTS) as
// input.
SQLCHAR* Text(const std::string& text) { return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())); }

// The first diagnostic record of a handle: the driver's own reason, and its SQLSTATE in *state.
std::string Reason(SQLSMALLINT type, SQLHANDLE handle, std::string* sqlState = nullptr) {
  // Five SQLSTATE characters plus the terminating zero.
  SQLCHAR state[6] = {};
  SQLINTEGER native = 0;
  SQLCHAR message[1024] = {};
  SQLSMALLINT length = 0;
  const SQLRETURN rc = SQLGetDiagRec(type, handle, 1, state, &native, message, sizeof message, &length);
  // The state is written only when the diagnostic could be read. Otherwise the caller's string
  // stays empty, and ThrowReason counts the failure as not a refusal of values.
  if (SQL_SUCCEEDED(rc) && sqlState) *sqlState = reinterpret_cast<const char*>(state);
  // length is the whole message's length and can exceed the buffer. A 1500-character message keeps
  // its first 1023 characters.
  if (!SQL_SUCCEEDED(rc) || length <= 0) return "the ODBC driver reported a failure";
  return std::string(reinterpret_cast<const char*>(message),
                     static_cast<std::size_t>(std::min<SQLSMALLINT>(length, sizeof message - 1)));
}

// Data exceptions (22...), integrity violations (23...) and a wrong value type (07006) refuse
// the statement's values; every other state is a failure of the database or the driver.
[[noreturn]] void ThrowReason(SQLSMALLINT type, SQLHANDLE handle) {
  std::string state;
  const std::string reason = Reason(type, handle, &state);
  // rfind(prefix, 0) == 0 is a starts-with test. "23000" counts as refused values; "42S02" does
  // not.
  const bool rejectedValues = state.rfind("22", 0) == 0 || state.rfind("23", 0) == 0 || state == "07006";
  throw DbException(reason, rejectedValues);
}

// One statement handle of the connection, freed with it (which also closes its cursor).
class Statement {
 public:
  Statement(std::shared_ptr<OdbcHandles> handles, unsigned queryTimeout) : handles_(std::move(handles)) {
    // The statement handle does not exist yet, so the reason is read from the connection.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, handles_->connection, &handle_)))
      ThrowReason(SQL_HANDLE_DBC, handles_->connection);
    // A timeout of 0 leaves the driver's default in place. The seconds are passed as an integer
    // inside the pointer argument.
    if (queryTimeout > 0)
      SQLSetStmtAttr(handle_, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(std::uintptr_t{queryTimeout}), 0);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  // handles_ is destroyed only after this body runs, so the connection is still alive when the
  // statement handle is freed.
  ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, handle_); }

  SQLHSTMT Handle() const { return handle_; }

  // Runs sql; a statement that touched no row (SQL_NO_DATA) counts as done.
  void Run(const std::string& sql) {
    const SQLRETURN rc = SQLExecDirect(handle_, Text(sql), SQL_NTS);
    // SQL_NO_DATA comes from, for example, a DELETE that matches no row.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) ThrowReason(SQL_HANDLE_STMT, handle_);
  }

 private:
  std::shared_ptr<OdbcHandles> handles_;
  SQLHSTMT handle_ = SQL_NULL_HSTMT;
};

class OdbcRows final : public DriverRows {
 public:
  OdbcRows(std::shared_ptr<OdbcHandles> handles, unsigned queryTimeout, const std::string& sql)
      : statement_(std::move(handles), queryTimeout) {
    statement_.Run(sql);
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(statement_.Handle(), &count))) ThrowReason(SQL_HANDLE_STMT, statement_.Handle());
    for (SQLUSMALLINT column = 1; column <= count; ++column) names_.push_back(ColumnName(column));
    values_.resize(names_.size());
  }

  std::vector<std::string> ColumnNames() const override { return names_; }

  // Reads every column of the row at once: drivers such as Access's hand out each column only
  // once and in ascending order, while callers ask for them by name in any order.
  bool Next() override {
    const SQLRETURN rc = SQLFetch(statement_.Handle());
    if (rc == SQL_NO_DATA) return false;
    if (!SQL_SUCCEEDED(rc)) ThrowReason(SQL_HANDLE_STMT, statement_.Handle());
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i] = ColumnText(static_cast<SQLUSMALLINT>(i + 1));
    return true;
  }

  // Indices are zero-based, while ODBC columns start at 1. at() throws std::out_of_range for an
  // index past the last column.
  const std::string& Value(int column) const override { return values_.at(static_cast<std::size_t>(column)); }

 private:
  std::string ColumnName(SQLUSMALLINT column) {
    std::vector<SQLCHAR> name(256);
    for (;;) {
      SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      if (!SQL_SUCCEEDED(SQLDescribeCol(statement_.Handle(), column, name.data(), static_cast<SQLSMALLINT>(name.size()),
                                        &length, &type, &size, &digits, &nullable)))
        ThrowReason(SQL_HANDLE_STMT, statement_.Handle());
      // length is the name's full length. If it fits with its terminator, it is returned;
      // otherwise the buffer grows to length + 1 and the column is described again. A
      // 300-character name fails at 256, then fits in 301.
      if (static_cast<std::size_t>(length) < name.size())
        return std::string(reinterpret_cast<const char*>(name.data()), static_cast<std::size_t>(length));
      name.resize(static_cast<std::size_t>(length) + 1);
    }
  }

  // The column as the driver prints it, read in pieces when it is long; NULL gives "".
  std::string ColumnText(SQLUSMALLINT column) {
    std::string text;
    char piece[4096];
    for (;;) {
      SQLLEN indicator = 0;
      const SQLRETURN rc = SQLGetData(statement_.Handle(), column, SQL_C_CHAR, piece, sizeof piece, &indicator);
      // A NULL column gives "". SQL_NO_DATA after the last piece returns what has been collected.
      if (rc == SQL_NO_DATA || indicator == SQL_NULL_DATA) return text;
      if (!SQL_SUCCEEDED(rc)) ThrowReason(SQL_HANDLE_STMT, statement_.Handle());
      // A cut piece holds sizeof piece - 1 characters plus a zero, and its indicator is the
      // remaining length or SQL_NO_TOTAL. A 10000-character value is read as 4095 (indicator
      // 10000), then 4095 (indicator 5905), then 1810 with SQL_SUCCESS.
      const bool cut = indicator == SQL_NO_TOTAL || indicator >= static_cast<SQLLEN>(sizeof piece);
      text.append(piece, cut ? sizeof piece - 1 : static_cast<std::size_t>(indicator));
      // SQL_SUCCESS_WITH_INFO means more of the value remains, so the loop reads the next piece.
      if (rc == SQL_SUCCESS) return text;
    }
  }

  Statement statement_;
  std::vector<std::string> names_;
  std::vector<std::string> values_;
};

}  // namespace

OdbcConnection::OdbcConnection(const std::string& connectString, const std::string& file,
                               const DriverTimeouts& timeouts)
    : handles_(std::make_shared<OdbcHandles>()), queryTimeout_(timeouts.query) {
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &handles_->environment)))
    throw DbException::OfFile("the ODBC driver manager is not available", file);
  // ODBC needs the version set on the environment before a connection handle can be allocated from
  // it.
  SQLSetEnvAttr(handles_->environment, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, handles_->environment, &handles_->connection)))
    throw DbException::OfFile(Reason(SQL_HANDLE_ENV, handles_->environment), file);
  // The login timeout only takes effect when set before connecting.
  if (timeouts.login > 0)
    SQLSetConnectAttr(handles_->connection, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(std::uintptr_t{timeouts.login}), 0);
  // No window and SQL_DRIVER_NOPROMPT mean no dialog can appear, and no completed connect string
  // is asked back.
  const SQLRETURN rc = SQLDriverConnect(handles_->connection, nullptr, Text(connectString), SQL_NTS, nullptr, 0,
                                        nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) throw DbException::OfFile(Reason(SQL_HANDLE_DBC, handles_->connection), file);
  handles_->connected = true;
}

OdbcConnection::~OdbcConnection() = default;

void OdbcConnection::Execute(const std::string& sql) {
  Statement statement(handles_, queryTimeout_);
  statement.Run(sql);
  SQLLEN rows = 0;
  // Drivers report -1 when the count is unknown; that case, and a failed SQLRowCount, leave 0. A
  // DELETE matching two rows sets 2.
  rowsChanged_ = SQL_SUCCEEDED(SQLRowCount(statement.Handle(), &rows)) && rows > 0 ? rows : 0;
}

std::unique_ptr<DriverRows> OdbcConnection::Query(const std::string& sql) {
  // The rows share handles_, keeping the connection open while they exist.
  return std::make_unique<OdbcRows>(handles_, queryTimeout_, sql);
}

void OdbcConnection::BeginTrans() {
  // Transactions do not nest: a second BeginTrans throws without touching the driver.
  if (inTransaction_) throw DbException("a transaction is already open");
  if (!SQL_SUCCEEDED(SQLSetConnectAttr(handles_->connection, SQL_ATTR_AUTOCOMMIT,
                                       reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER)))
    ThrowReason(SQL_HANDLE_DBC, handles_->connection);
  // Set only after autocommit is really off, so a failed switch leaves no transaction open.
  inTransaction_ = true;
}

void OdbcConnection::CommitTrans() { EndTransaction(SQL_COMMIT); }
void OdbcConnection::Rollback() { EndTransaction(SQL_ROLLBACK); }

void OdbcConnection::EndTransaction(short completion) {
  // Throws before touching the driver when BeginTrans was not called or the transaction has
  // already ended.
  if (!inTransaction_) throw DbException("no transaction is open");
  if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, handles_->connection, completion)))
    ThrowReason(SQL_HANDLE_DBC, handles_->connection);
  // Reached only after SQLEndTran succeeds. If SQLEndTran fails, autocommit stays off and the
  // transaction stays open, so the caller can still roll back.
  SQLSetConnectAttr(handles_->connection, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON),
                    SQL_IS_UINTEGER);
  inTransaction_ = false;
}

}  // namespace platform::db
