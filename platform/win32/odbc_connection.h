#pragma once
// A connection through ODBC (odbc32): the Access driver for Access files.
#include <memory>
#include <string>

#include "../src/db_driver.h"

namespace platform::db {

struct OdbcHandles;

class OdbcConnection final : public DriverConnection {
 public:
  // Connects with connectString as the driver manager takes it, without prompting anybody.
  // A failure throws with the driver's reason and the file (never the connect string, which
  // holds the password).
  OdbcConnection(const std::string& connectString, const std::string& file, const DriverTimeouts& timeouts);
  ~OdbcConnection() override;

  void Execute(const std::string& sql) override;
  long long RowsChanged() const override { return rowsChanged_; }
  std::unique_ptr<DriverRows> Query(const std::string& sql) override;
  void BeginTrans() override;
  void CommitTrans() override;
  void Rollback() override;
  bool InTransaction() const override { return inTransaction_; }

 private:
  void EndTransaction(short completion);

  // Shared with the rows of open queries, so the connection goes only when the last of them has.
  std::shared_ptr<OdbcHandles> handles_;
  unsigned queryTimeout_ = 0;
  long long rowsChanged_ = 0;
  bool inTransaction_ = false;
};

}  // namespace platform::db
