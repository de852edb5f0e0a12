#pragma once
// Databases that the system reaches through its database drivers instead of the embedded
// engine: Access files on Windows go through ODBC. Each system supplies the functions at the
// end (platform/win32: ODBC; platform/posix: no drivers, the embedded engine serves every file).
// Private to platform/.
#include <memory>
#include <string>
#include <vector>

namespace platform::db {

// The rows of one SELECT, read forward. Statements go to the driver as written: the driver
// speaks the Access dialect itself and prints the numbers.
class DriverRows {
 public:
  virtual ~DriverRows() = default;
  virtual std::vector<std::string> ColumnNames() const = 0;
  // Moves to the next row (the first at the first call); false at the end.
  virtual bool Next() = 0;
  // A column of the current row as the driver prints it, NULL as the empty text.
  virtual const std::string& Value(int column) const = 0;
};

// An open connection. Every failure throws DbException with the driver's reason.
class DriverConnection {
 public:
  virtual ~DriverConnection() = default;
  virtual void Execute(const std::string& sql) = 0;
  virtual long long RowsChanged() const = 0;
  virtual std::unique_ptr<DriverRows> Query(const std::string& sql) = 0;
  virtual void BeginTrans() = 0;
  virtual void CommitTrans() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
};

struct DriverTimeouts {
  unsigned login = 0;  // seconds; zero means no limit
  unsigned query = 0;
};

// A connection through the drivers when this system reaches the file (nativePath, named by the
// connect string's DBQ=) that way; nullptr when the embedded engine is to open it.
std::unique_ptr<DriverConnection> ConnectThroughDriver(const std::string& connectString,
                                                       const std::string& nativePath,
                                                       const DriverTimeouts& timeouts);

// Repairs and compacts the existing file with the drivers' installer and returns true when this
// system treats the file that way; false when the embedded engine is to do it. Throws with the
// installer's reason when it fails.
bool RepairCompactThroughDriver(const std::string& nativePath, const std::string& password);

}  // namespace platform::db
